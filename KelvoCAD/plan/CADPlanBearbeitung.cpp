/*
 * Changes a document's raw sheet and sheet-set lists in place and keeps the active sheet's id in
 * step when sheets are appended or deleted. Typed values are encoded to JSON on the way in; most
 * matching reads just the stored id.
 */
#include "KelvoCAD/plan/CADPlanBearbeitung.hpp"

#include <algorithm>
#include <string>

namespace kelvo::cad::CADPlanBearbeitung {

Blattformat vorlagenFormat(const CADDocument& d) {
    return d.vorlagenWerte().blattformat;
}

std::optional<std::size_t> index(const CADDocument& d, const UUID& id) {
    for (std::size_t i = 0; i < d.plaene.size(); ++i)
        if (d.plaene[i].uuidFeld("id") == id) return i;
    return std::nullopt;
}

void anhaengen(CADDocument& d, const CADPlan& plan) {
    d.plaene.push_back(CADRohElement{zuJSON(plan)});
    d.aktiverPlanId = plan.id;
}

void ersetze(CADDocument& d, std::size_t i, const CADPlan& plan) {
    // An index past the end changes nothing.
    if (i < d.plaene.size()) d.plaene.bearbeiten(i) = CADRohElement{zuJSON(plan)};
}

void loesche(CADDocument& d, const UUID& id) {
    // Has to come before the search for a new active sheet, or the deleted one could be picked
    // again.
    d.plaene.entferneWenn([&](const CADRohElement& p) { return p.uuidFeld("id") == id; });
    for (std::size_t i = 0; i < d.blattsaetze.size(); ++i) {
        auto satz = ausJSON<CADBlattsatz>(d.blattsaetze[i].json);
        // Only sets that mentioned the sheet are written back; the others keep their raw JSON
        // untouched.
        if (std::erase(satz.planIds, id) > 0) d.blattsaetze.bearbeiten(i) = CADRohElement{zuJSON(satz)};
    }
    if (d.aktiverPlanId == id) {
        d.aktiverPlanId.reset();
        for (const auto& p : d.plaene)
            if (const auto erste = p.uuidFeld("id")) {
                d.aktiverPlanId = erste;
                break;
            }
    }
}

CADBlattsatz neuerBlattsatz(CADDocument& d) {
    CADBlattsatz satz(UUID::generate(), "Blattsatz " + std::to_string(d.blattsaetze.size() + 1), {});
    for (const auto& p : d.plaene)
        if (const auto id = p.uuidFeld("id")) satz.planIds.push_back(*id);
    d.blattsaetze.push_back(CADRohElement{zuJSON(satz)});
    return satz;
}

void loescheBlattsatz(CADDocument& d, const UUID& id) {
    d.blattsaetze.entferneWenn([&](const CADRohElement& b) { return b.uuidFeld("id") == id; });
}

} // namespace kelvo::cad::CADPlanBearbeitung
