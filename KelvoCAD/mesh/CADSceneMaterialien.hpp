// The seven shared scene materials: made once on first use (also under concurrent first use) and
// handed out as the same instance for the life of the process.
#pragma once

#include "KelvoCAD/mesh/CADSzenenKnoten.hpp"

namespace kelvo::cad::CADSceneMaterialien {

const CADSzenenMaterialZeiger& wand();     // walls without a resolved material
const CADSzenenMaterialZeiger& oeffnung(); // panes of doors and windows
const CADSzenenMaterialZeiger& boden();    // room floors without a resolvable material
const CADSzenenMaterialZeiger& decke();    // room ceilings only: the ceiling switch finds them by it
const CADSzenenMaterialZeiger& symbol();   // placeholder boxes of symbols
const CADSzenenMaterialZeiger& koerper();  // bodies, stairs, polyhedra and nodes made from meshes
const CADSzenenMaterialZeiger& referenz(); // mesh references

} // namespace kelvo::cad::CADSceneMaterialien
