// Text lines of the canvas laid out once and kept from frame to frame: shaping a line costs far more
// than drawing it, and a large plan shows the same labels again in every frame. Lines are keyed by font
// and text, so an edited label is laid out anew and can never show its old text.
#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kelvo::app {

class ZeichenTextCache {
public:
    struct Zeile {
        QStaticText text;
        double breite = 0; // horizontal advance in points
    };

    // The line in this font, laid out on first use; the reference holds until the next frameEnde().
    const Zeile& zeile(const QFont& font, const QString& text);
    // Ends a frame: lines not used since the previous end are dropped, so the cache holds what the
    // view shows and no more.
    void frameEnde();

    std::size_t anzahl() const;
    // Lines laid out since the cache was made.
    std::uint64_t anzahlGesetzt() const { return gesetzt_; }

private:
    struct Eintrag {
        Zeile zeile;
        std::uint64_t frame = 0;
    };
    struct Tabelle {
        QFont font;
        std::unordered_map<QString, Eintrag> zeilen; // node-based: a line stays put while others join
    };
    std::vector<Tabelle> tabellen_; // one per font, few per frame
    std::uint64_t frame_ = 0;
    std::uint64_t gesetzt_ = 0;
};

} // namespace kelvo::app
