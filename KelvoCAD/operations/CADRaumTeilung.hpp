// A new wall that divides a room: the room gives way to the rooms of the new rings, so no two rooms
// of one ring overlap and no area is counted twice.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <vector>

namespace kelvo::cad::CADRaumTeilung {

// Puts the rooms made for new rings (`neu`, numbered after the document's rooms) into `d`. A room of
// the storey whose ring is gone and that holds most of a new room gives way: the largest of the new
// rooms it holds takes its place and keeps its id, name, number and every other value the user gave
// it (so records and photos that name the room stay with it), with the new outline, source walls and
// note; each cut-out goes with the part that holds its first point. The other new rooms are appended,
// renumbered when a room gave way. Returns the rooms that took a place, then the appended ones.
std::vector<Raum> setzeEin(CADDocument& d, std::vector<Raum> neu, const std::optional<UUID>& geschossId);

} // namespace kelvo::cad::CADRaumTeilung
