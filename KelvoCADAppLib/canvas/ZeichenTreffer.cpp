/*
 * Finds what a pointer position hits by walking handles, dimensions and underlays in order and
 * returning the first match, not the nearest. The handle searches share one tolerance in model
 * millimetres, derived from the current scale, while underlays decide by their own hit test. A
 * dimension drag starts with bemassungsGriffAn naming the grabbed part; bemassungsZugLive then
 * turns the pointer's travel into new values without touching the document.
 */
#include "KelvoCADAppLib/canvas/ZeichenTreffer.hpp"

#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGeometrie.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::app::ZeichenTreffer {

using cad::CADPoint;

namespace {

// Degrees per radian: multiplying gives degrees, dividing gives radians.
constexpr double grad = 180.0 / std::numbers::pi;

double abstandZurStrecke(const CADPoint& p, const CADPoint& a, const CADPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (l2 <= 0) return p.abstand(a);
    // Clamping keeps the foot on the segment: from (0,0) to (10,0), the point (13,4) gives u =
    // 1.3, cut to 1, so the distance is 5 to the end point and not 4 to the endless line.
    const double u = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return p.abstand({a.x + u * dx, a.y + u * dy});
}

} // namespace

CADPoint verschiebe(const CADPoint& q, double dx, double dy) {
    return {q.x + dx, q.y + dy};
}

CADPoint drehe(const CADPoint& q, const CADPoint& um, double winkelGrad) {
    const double c = std::cos(winkelGrad / grad), s = std::sin(winkelGrad / grad);
    const double x = q.x - um.x, y = q.y - um.y;
    return {um.x + c * x - s * y, um.y + s * x + c * y};
}

CADPoint spiegle(const CADPoint& q, const CADPoint& a, const CADPoint& e) {
    // The floor keeps the divisions finite. With a equal to e the direction is (0,0), the foot
    // falls on a, and q lands at 2a - q.
    const double l = std::max(0.000000001, a.abstand(e));
    const double ux = (e.x - a.x) / l, uy = (e.y - a.y) / l;
    const double t = (q.x - a.x) * ux + (q.y - a.y) * uy;
    const CADPoint fuss{a.x + ux * t, a.y + uy * t};
    return {2 * fuss.x - q.x, 2 * fuss.y - q.y};
}

double gerasterterWinkel(const CADPoint& a, const CADPoint& p) {
    const double w = std::atan2(p.y - a.y, p.x - a.x) * grad;
    const double q = 15 * std::round(w / 15); // std::round takes halves away from zero
    // 52° rounds to 45°, 7° off, and snaps; 52.5° rounds to 60°, exactly 7.5° off, and stays.
    return std::abs(q - w) < 7.5 ? q : w;
}

double griffToleranz(const cad::CADWerkzeugController& controller, const ZeichenTransform& t) {
    // A tolerance of 8 points at 0.05 points per mm reaches 160 mm; at 10 points per mm it would
    // be 0.8 and is raised to 1. The inner floor keeps a zero or negative scale from spoiling the
    // division.
    return std::max(1.0, controller.fangToleranzPt() / std::max(0.000001, t.punkteProMM));
}

std::optional<cad::CADGriffArt> griffAn(const cad::CADWerkzeugController& controller, const CADPoint& p,
                                        const cad::CADAuswahl& auswahl, const ZeichenTransform& t) {
    const double toleranz = griffToleranz(controller, t);
    // The map's order is the order of the kinds: x axis, y axis, rotation.
    for (const auto& [griff, punkt] : controller.griffPunkte(auswahl)) {
        if (p.abstand(punkt) <= toleranz) return griff;
    }
    return std::nullopt;
}

std::optional<std::pair<UUID, CADBemassungsGriffArt>>
bemassungsGriffAn(const cad::CADWerkzeugController& controller, const CADPoint& p,
                  const std::optional<UUID>& bemassungId, const ZeichenTransform& t) {
    const double toleranz = griffToleranz(controller, t);
    const cad::CADDocument& dokument = controller.dokument();
    for (const auto& b : dokument.bemassungen) {
        if (bemassungId && b.id != *bemassungId) continue;
        if (!ZeichenGeometrie::ebeneZeigt(dokument, b.ebeneId)) continue;
        const auto d =
            cad::CADBemassungsFabrik::darstellung(b, dokument, std::nullopt, std::nullopt, std::nullopt);
        if (!d) continue;
        // Text goes before line only within one dimension: the line of an earlier dimension still
        // wins over the text of a later one.
        if (p.abstand(d->textPosition) <= toleranz) return std::pair{b.id, CADBemassungsGriffArt::text};
        // Starting at 1 pairs each point with its predecessor, so a line of fewer than two points
        // has nothing to hit.
        for (std::size_t i = 1; i < d->masslinie.size(); ++i) {
            if (abstandZurStrecke(p, d->masslinie[i - 1], d->masslinie[i]) <= toleranz)
                return std::pair{b.id, CADBemassungsGriffArt::masslinie};
        }
    }
    return std::nullopt;
}

std::optional<BemassungsLive> bemassungsZugLive(const cad::CADDocument& dokument, const BemassungsZug& zug,
                                                const CADPoint& p) {
    const auto b = std::find_if(dokument.bemassungen.begin(), dokument.bemassungen.end(),
                                [&](const cad::Bemassung& x) { return x.id == zug.id; });
    if (b == dokument.bemassungen.end()) return std::nullopt;
    const auto d =
        cad::CADBemassungsFabrik::darstellung(*b, dokument, std::nullopt, std::nullopt, std::nullopt);
    if (!d) return std::nullopt;
    // Travel is measured from the drag's start and added to the value held then, so repeated calls
    // do not add up.
    const double dx = p.x - zug.start.x, dy = p.y - zug.start.y;
    if (zug.griff == CADBemassungsGriffArt::text) {
        return BemassungsLive{std::nullopt,
                              CADPoint{zug.startTextVersatz.x + dx, zug.startTextVersatz.y + dy}};
    }
    if (d->masslinie.empty()) return std::nullopt;
    const CADPoint richtung{d->masslinie.back().x - d->masslinie.front().x,
                            d->masslinie.back().y - d->masslinie.front().y};
    const double l2 = richtung.x * richtung.x + richtung.y * richtung.y;
    // Written as a negation so that NaN is turned away along with zero length, before the division
    // by l.
    if (!(l2 > 0)) return std::nullopt;
    const double l = std::sqrt(l2);
    const double nx = -richtung.y / l, ny = richtung.x / l; // left of the measuring direction
    // Only travel across the line counts: for a line towards +x, a start offset of 500 and a drag
    // of (30, -200) give 300, and (30, -600) stops at 0.
    return BemassungsLive{std::max(0.0, zug.startVersatz + dx * nx + dy * ny), std::nullopt};
}

std::optional<UUID> unterlageTreffer(const cad::CADWerkzeugController& controller, const CADPoint& p) {
    const auto& unterlagen = controller.dokument().unterlagen;
    const auto& ausgeblendet = controller.ausgeblendeteGeschosse();
    // The test comes before the decrement, so index 0 is still visited and an empty list ends at
    // once without the unsigned index wrapping into use.
    for (std::size_t i = unterlagen.size(); i-- > 0;) {
        const auto& u = unterlagen[i];
        if (ausgeblendet.contains(u.geschossId)) continue;
        if (u.trifft(p)) return u.id;
    }
    return std::nullopt;
}

} // namespace kelvo::app::ZeichenTreffer
