#include "KelvoCAD/controller/CADZeigerFang.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <algorithm>
#include <vector>

namespace kelvo::cad::CADZeigerFang {

namespace {

double toleranzMm(const CADWerkzeugController& c) {
    return std::max(1e-6, c.fangToleranzPt() / std::max(1e-6, c.punkteProMM()));
}

} // namespace

CADFang::Ergebnis objektFang(const CADWerkzeugController& c, const CADPoint& p,
                             std::optional<CADPoint> segmentStart) {
    const CADDocument& d = c.dokument();
    const std::vector<CADMeshReferenz> refs(d.meshReferenzen.begin(), d.meshReferenzen.end());
    const auto g = c.aktivesGeschoss();
    const CADFang::Parameter par(segmentStart, toleranzMm(c), 15.0, true,
                                 c.fangAktiv() ? std::optional<double>(c.rasterSchrittMm()) : std::nullopt,
                                 std::nullopt, std::nullopt, refs, g ? g->hoehenlage : 0.0, c.fangZiele());
    return CADFang::fang(p, d, par);
}

CADFang::Ergebnis fang(const CADWerkzeugController& c, const CADPoint& p,
                       std::optional<CADPoint> segmentStart) {
    const CADFang::Ergebnis e = objektFang(c, p, segmentStart);
    // Without a scale there is no radius on screen to find the origin in.
    if (!(c.punkteProMM() > 1e-6)) return e;
    const CADPoint ursprung{0, 0};
    const double abstand = p.abstand(ursprung);
    if (abstand > toleranzMm(c)) return e;
    switch (e.regel) {
    case CADFang::Regel::endpunkt:
    case CADFang::Regel::mitte:
    case CADFang::Regel::schnitt:
    case CADFang::Regel::bogenzentrum:
    case CADFang::Regel::quadrant:
    case CADFang::Regel::raumecke:
    case CADFang::Regel::oeffnungsmitte:
        if (p.abstand(e.punkt) <= abstand) return e;
        break;
    default:
        break;
    }
    return {ursprung, CADFang::Regel::endpunkt};
}

} // namespace kelvo::cad::CADZeigerFang
