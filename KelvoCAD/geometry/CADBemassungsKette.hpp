// Automatic dimensions of a room: a chain through the room's extent and the opening jambs on one side,
// and an overall dimension further out, along x and along y, on the side free of neighbouring rooms.
#pragma once

#include "KelvoCAD/model/Bemassung.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <vector>

namespace kelvo::cad::CADBemassungsKette {

inline constexpr double kettenAbstand = 600;
inline constexpr double gesamtAbstand = 1200;

// New dimensions (x direction first, then y), fixed-point anchored, style modern; on ebeneId or the
// room's layer. Empty for an outline below 3 points or without width or height. Changes nothing.
std::vector<Bemassung> fuerRaum(const Raum& raum, const CADDocument& in,
                                const std::optional<UUID>& ebeneId = std::nullopt);

} // namespace kelvo::cad::CADBemassungsKette
