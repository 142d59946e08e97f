// Room tint rule: open finding, then open task, then all done.
#include "KelvoCAD/records/CADAktePlanFarbe.hpp"

#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"

#include <algorithm>

namespace kelvo::cad::CADAktePlanFarbe {

// Fetches the room's entries once and tests them in falling urgency, so the first rule that
// matches decides the colour. A room with one open task and one open finding gives rotHex, because
// findings are tested first. The empty list is turned away early, since std::all_of holds for an
// empty range and would tint a room without entries green.
std::optional<std::string> farbeHex(const UUID& raumId, const CADDocument& dokument) {
    const auto liste = CADAktenVerzeichnis::eintraege(dokument, raumId);
    if (liste.empty()) return std::nullopt;
    auto offen = [](CADAktenTyp typ) {
        return [typ](const CADAktenEintrag& e) { return e.status == CADAktenStatus::offen && e.typ == typ; };
    };
    if (std::any_of(liste.begin(), liste.end(), offen(CADAktenTyp::befund))) return std::string(rotHex);
    if (std::any_of(liste.begin(), liste.end(), offen(CADAktenTyp::aufgabe))) return std::string(gelbHex);
    const bool alleErledigt = std::all_of(liste.begin(), liste.end(), [](const CADAktenEintrag& e) {
        return e.status == CADAktenStatus::erledigt;
    });
    if (alleErledigt) return std::string(gruenHex);
    return std::nullopt;
}

} // namespace kelvo::cad::CADAktePlanFarbe
