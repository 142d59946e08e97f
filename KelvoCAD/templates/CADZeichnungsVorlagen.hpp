// The full values of the drawing templates (unit, grid, sheet format of new sheets, dimension style)
// and when the start assistant shows. Documents store only the template's name; the values always
// come from this table, so they cannot drift from it.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <functional>
#include <optional>

namespace kelvo::cad {

struct CADVorlagenWerteVoll {
    CADVorlagenWerte::Einheiten einheiten = CADVorlagenWerte::Einheiten::mm;
    std::optional<double> rasterMm;                                 // none: no grid
    Blattformat blattformat = Blattformat::a4;                      // of new plan sheets
    std::optional<CADVorlagenWerte::Bemassungsstil> bemassungsstil; // none: new dimensions are modern
    bool operator==(const CADVorlagenWerteVoll&) const = default;
};

// Remembers whether the start assistant was shown; both operations may be called from any thread.
struct CADAssistentGedaechtnis {
    std::function<bool()> gesehen;
    std::function<void()> merken;
};

namespace CADZeichnungsVorlagen {

CADVorlagenWerteVoll werte(CADZeichnungsVorlage fuer);
// The values of leeresBlatt.
CADVorlagenWerteVoll standardWerte();
// The document's template (leeresBlatt for an absent or unknown name, compared exactly).
CADVorlagenWerteVoll vorlagenWerte(const CADDocument& dokument);
double mmFaktor(CADVorlagenWerte::Einheiten e);

// At start only when never shown before (an unset memory counts as never shown); on "new" always.
bool zeigenBeimStart(const CADAssistentGedaechtnis& gedaechtnis);
inline bool zeigenBeiNeu() {
    return true;
}

} // namespace CADZeichnungsVorlagen
} // namespace kelvo::cad
