// Decoded underlay images, kept per underlay for as long as its bytes stay the same, so a frame does
// not decode every image again.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <QByteArray>
#include <QImage>

#include <map>
#include <optional>

namespace kelvo::app {

class UnterlagenBildCache {
public:
    // The image of these bytes; none when they do not decode. Decodes only when the bytes differ from
    // those last seen for the underlay.
    std::optional<QImage> bild(const UUID& unterlage, const QByteArray& bytes);
    // The kept image of these bytes, decoding nothing; none when they were not decoded or did not decode.
    // Only reads, so threads may share it while no one calls bild().
    const QImage* gespeichert(const UUID& unterlage, const QByteArray& bytes) const;
    // Drops images of underlays not in the list.
    template <typename Ids> void behalteNur(const Ids& ids) {
        for (auto it = eintraege_.begin(); it != eintraege_.end();) {
            it = ids.contains(it->first) ? std::next(it) : eintraege_.erase(it);
        }
    }
    int anzahlDekodiert() const { return dekodiert_; }

private:
    struct Eintrag {
        QByteArray bytes;
        std::optional<QImage> bild;
    };
    std::map<UUID, Eintrag> eintraege_;
    int dekodiert_ = 0;
};

} // namespace kelvo::app
