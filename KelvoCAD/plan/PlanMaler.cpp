/*
 * Supplies the default drawing of batches and of bordered areas for painters that do not override
 * them. A batch is broken into single linieStrich or flaecheFuellen calls in list order, and
 * pixelgenau has no effect here. An area with holes is turned into one closed polygon whose
 * winding, measured by umlaufFlaeche, keeps the holes out of the fill.
 */
#include "KelvoCAD/plan/PlanMaler.hpp"

#include <algorithm>
#include <cstddef>

namespace kelvo::cad {

namespace plan_maler {

// Signed area by the shoelace formula: positive when the points run counter-clockwise with y up,
// negative when clockwise, 0 for an empty list. The unit square (0,0), (1,0), (1,1), (0,1) sums to
// 2 and gives 1.
double umlaufFlaeche(const std::vector<PlanPunkt>& punkte) {
    double a = 0;
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        const auto& p = punkte[i];
        const auto& q = punkte[(i + 1) % punkte.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

} // namespace plan_maler

void PlanMaler::streckenStrich(const std::vector<PlanStrecke>& strecken, const PlanFarbe& farbe,
                               double breitePt) {
    for (const auto& s : strecken)
        linieStrich(s.von, s.bis, farbe, breitePt);
}

void PlanMaler::viereckFuellen(const std::array<PlanPunkt, 4>& ecken, const PlanFarbe& farbe) {
    flaecheFuellen({ecken.begin(), ecken.end()}, farbe);
}

void PlanMaler::flaechenFuellen(const std::vector<std::vector<PlanPunkt>>& polygone, const PlanFarbe& farbe,
                                bool /*pixelgenau*/) {
    for (const auto& p : polygone)
        flaecheFuellen(p, farbe);
}

void PlanMaler::viereckeFuellen(const std::vector<std::array<PlanPunkt, 4>>& vierecke, const PlanFarbe& farbe,
                                bool /*pixelgenau*/) {
    for (const auto& v : vierecke)
        flaecheFuellen({v.begin(), v.end()}, farbe);
}

void PlanMaler::flaecheMitRand(const std::vector<PlanPunkt>& umriss,
                               const std::vector<std::vector<PlanPunkt>>& loecher, const PlanFarbe& fuellung,
                               const PlanFarbe& rand, double breitePt) {
    if (umriss.size() < 3) return;
    // Under the non-zero rule a hole running against the outline cancels it; the bridges there and
    // back enclose nothing.
    std::vector<PlanPunkt> punkte = umriss;
    const bool links = plan_maler::umlaufFlaeche(umriss) > 0;
    for (const auto& loch : loecher) {
        if (loch.size() < 3) continue;
        punkte.push_back(umriss.front());
        // Kept as an index because the insert below may reallocate and invalidate iterators.
        const std::size_t anfang = punkte.size();
        punkte.insert(punkte.end(), loch.begin(), loch.end());
        // Equal signs mean the hole runs the same way as the outline and would be filled, so its
        // points are reversed in place.
        if ((plan_maler::umlaufFlaeche(loch) > 0) == links)
            std::reverse(punkte.begin() + static_cast<std::ptrdiff_t>(anfang), punkte.end());
        // Closes the hole at the point it was entered by; after a reversal that is loch.back(),
        // not loch.front().
        punkte.push_back(punkte[anfang]);
        punkte.push_back(umriss.front());
    }
    flaecheFuellen(punkte, fuellung);
    // Strokes the plain outline, since stroking punkte would make the bridges visible.
    pfadStrich(umriss, true, rand, breitePt);
}

} // namespace kelvo::cad
