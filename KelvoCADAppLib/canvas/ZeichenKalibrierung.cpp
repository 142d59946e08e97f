/*
 * Turns the typed length into a new scale for the underlay named in the pending entry, or drops
 * that entry; both paths clear the entry and the controller's request together.
 */
#include "KelvoCADAppLib/canvas/ZeichenKalibrierung.hpp"

#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"

#include <algorithm>
#include <variant>

namespace kelvo::app::ZeichenKalibrierung {

std::optional<double> strecke(const std::string& text) {
    std::string t = text;
    // A comma is never a thousands separator: "1,000" reads as 1 mm.
    std::replace(t.begin(), t.end(), ',', '.');
    const auto s = ui::leseDezimal(t);
    // The negated comparison also refuses NaN.
    if (!s || !(*s > 0)) return std::nullopt;
    return s;
}

bool uebernehmen(cad::CADWerkzeugController& c, ZeichenZustand& z) {
    const auto eingabe = z.kalibrierungEingabe;
    if (!eingabe) return false;
    const auto s = strecke(z.kalibrierungText);
    if (!s) return false;
    const auto& unterlagen = c.dokument().unterlagen;
    const auto u = std::find_if(unterlagen.begin(), unterlagen.end(),
                                [&](const cad::CADUnterlage& x) { return x.id == eingabe->id; });
    if (u == unterlagen.end()) return false;
    const double m = std::max(u->massstabMmProPx, 1e-9);
    // The points are in millimetres at the present scale, so dividing by it recovers image pixels:
    // 500 mm at 10 mm/px is 50 px, and a typed 1000 then gives 20 mm/px.
    const double pixel = eingabe->von.abstand(eingabe->bis) / m;
    const auto r = cad::CADUnterlageKalibrierung::massstabMmProPx({0, 0}, {pixel, 0}, *s);
    const double* massstab = std::get_if<double>(&r);
    if (!massstab) return false; // both points coincide
    c.unterlageAktualisieren(eingabe->id, *massstab);
    z.kalibrierungEingabe.reset();
    c.unterlageKalibrierungAngefragt.setze(std::nullopt);
    z.kalibrierungText.clear();
    return true;
}

void abbrechen(cad::CADWerkzeugController& c, ZeichenZustand& z) {
    z.kalibrierungEingabe.reset();
    // A first point already set is dropped too.
    z.kalibrierungVon.reset();
    c.unterlageKalibrierungAngefragt.setze(std::nullopt);
}

} // namespace kelvo::app::ZeichenKalibrierung
