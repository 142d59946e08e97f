// A pending question of a mesh import: in which unit the file's numbers are meant. Present in the
// window state means the question's sheet shows.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <optional>
#include <utility>

namespace kelvo::app {

struct CADMassstabAnfrage {
    CADMassstabAnfrage(UUID id, std::filesystem::path url, double vorgabe, std::optional<UUID> sitzung)
        : id(id)
        , url(std::move(url))
        , vorgabe(vorgabe)
        , sitzung(sitzung) {}

    UUID id;
    std::filesystem::path url;
    // The suggested factor from the file's units to millimetres.
    double vorgabe;
    // The tab that asked: the file is read into it even when another is active by then, so a mesh meant
    // for one document never lands in another the user switched to while Blender read it.
    std::optional<UUID> sitzung;
    // The asking tab is where the answer goes, not part of what is asked.
    bool operator==(const CADMassstabAnfrage& o) const {
        return id == o.id && url == o.url && vorgabe == o.vorgabe;
    }
};

} // namespace kelvo::app
