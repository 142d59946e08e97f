// The five built-in materials every document can refer to without storing them, and the lookup that
// prefers the document's own materials.
#pragma once

#include "KelvoCAD/materials/CADMaterial.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <optional>
#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::cad::CADMaterialKatalog {

// Built once on first use (thread-safe), immutable afterwards.
const CADMaterial& holz();
const CADMaterial& putz();
const CADMaterial& beton();
const CADMaterial& metall();
const CADMaterial& weiss();

// holz, putz, beton, metall, weiss.
const std::vector<CADMaterial>& alle();

// The document's first material with the id (undecodable entries skipped), else the built-in, else
// none; a document material hides the built-in of the same id.
std::optional<CADMaterial> material(const UUID& id, const CADDocument& dokument);

// Gives the controller the built-ins, so editing one adds the document's own copy.
void anbinden(CADWerkzeugController& controller);
// Makes every controller created from now on start with the built-ins (called once at program start).
void alsStandardAnbinden();

} // namespace kelvo::cad::CADMaterialKatalog
