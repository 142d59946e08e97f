// The built-in materials and their lookup.
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

namespace kelvo::cad::CADMaterialKatalog {

namespace {

using A = CADMaterial::MusterArt;

// The parse result is dereferenced untested, so id must be a text that UUID::parse accepts. The
// direction is 0 for every built-in material.
CADMaterial eingebaut(const char* id, const char* name, CADFarbe farbe, A art, double skalierung) {
    return CADMaterial::erstelle(*UUID::parse(id), name, farbe, art, skalierung, 0);
}

// Builds a new list on each call, with the built-in materials in the raw form that the controller
// hook delivers.
std::vector<CADRohElement> alsRoh() {
    std::vector<CADRohElement> out;
    for (const auto& m : alle())
        out.push_back(CADRohElement{zuJSON(m)});
    return out;
}

} // namespace

// Like the four below, created on first use and kept until the program ends, so the reference
// stays valid and does not depend on static initialisation order across files.
const CADMaterial& holz() {
    static const CADMaterial m =
        eingebaut("CADD0001-0000-4000-8000-000000000001", "Holz", {0.62, 0.42, 0.24}, A::holz, 500);
    return m;
}
const CADMaterial& putz() {
    static const CADMaterial m =
        eingebaut("CADD0002-0000-4000-8000-000000000002", "Putz", {0.93, 0.91, 0.87}, A::putz, 300);
    return m;
}
const CADMaterial& beton() {
    static const CADMaterial m =
        eingebaut("CADD0003-0000-4000-8000-000000000003", "Beton", {0.55, 0.55, 0.56}, A::beton, 800);
    return m;
}
const CADMaterial& metall() {
    static const CADMaterial m =
        eingebaut("CADD0004-0000-4000-8000-000000000004", "Metall", {0.70, 0.72, 0.76}, A::metall, 400);
    return m;
}
const CADMaterial& weiss() {
    static const CADMaterial m =
        eingebaut("CADD0005-0000-4000-8000-000000000005", "Uni weiß", {0.95, 0.95, 0.94}, A::ohne, 500);
    return m;
}

const std::vector<CADMaterial>& alle() {
    // The list holds copies, so compare its entries with holz() and the others by id, not by
    // address.
    static const std::vector<CADMaterial> liste{holz(), putz(), beton(), metall(), weiss()};
    return liste;
}

// The document is searched first, so its own entry with a built-in id takes precedence over the
// catalogue.
std::optional<CADMaterial> material(const UUID& id, const CADDocument& dokument) {
    for (const auto& eintrag : dokument.materialien) {
        if (listenzugriff::idVon(eintrag) != id) continue;
        // An entry that cannot be read as a material does not end the search; a later one with the
        // same id or the built-in one can still answer.
        if (auto m = listenzugriff::typisiert<CADMaterial>(eintrag)) return m;
    }
    for (const auto& m : alle()) {
        if (m.id == id) return m;
    }
    return std::nullopt;
}

void anbinden(CADWerkzeugController& controller) {
    // Sets the hook on this one controller and replaces whatever it held.
    controller.eingebauteMaterialien = &alsRoh;
}

void alsStandardAnbinden() {
    CADWerkzeugController::standardEingebauteMaterialien() = &alsRoh;
}

} // namespace kelvo::cad::CADMaterialKatalog
