// Gables: wall outline, opening rectangles and timber-frame lines.
#include "KelvoCAD/geometry/CADGiebelGeometrie.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/CADDach.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad::CADGiebelGeometrie {

std::optional<std::vector<CADPoint>> wandPolygon(const CADDach& dach) {
    if (dach.polygonUmriss) return std::nullopt;
    const bool sattel = dach.form == CADDach::Form::satteldach;
    if (!sattel && dach.form != CADDach::Form::pultdach) return std::nullopt;
    const double b = CADDachKoordinaten::wirksam(dach).b;
    const double t = dach.traufhoeheMm;
    const double tanP = CADDachKoordinaten::steigung(dach);
    const double halb = dach.breite / 2;
    std::vector<CADPoint> paare{{-b / 2, t}};
    for (int i = 0; i <= 4; ++i) {
        const double w = -b / 2 + i * b / 4;
        const double d = sattel ? halb - std::abs(w) : halb + w;
        double z = t + tanP * d;
        if (!(z > t)) z = t;
        paare.push_back({w, z});
    }
    paare.push_back({b / 2, t});
    std::vector<CADPoint> umriss;
    for (const CADPoint& p : paare) {
        if (!umriss.empty() && std::abs(p.x - umriss.back().x) <= 1e-9 &&
            std::abs(p.y - umriss.back().y) <= 1e-9)
            continue;
        umriss.push_back(p);
    }
    if (umriss.size() < 3) return std::nullopt;
    if (std::none_of(umriss.begin(), umriss.end(), [t](const CADPoint& p) { return p.y > t + 1; }))
        return std::nullopt;
    return umriss;
}

std::vector<std::vector<CADPoint>> oeffnungsRechtecke(const CADGiebel& g, const CADDach& dach) {
    const auto wand = wandPolygon(dach);
    if (!wand) return {};
    std::vector<std::vector<CADPoint>> out;
    for (const CADGiebel::Oeffnung& o : g.oeffnungen) {
        const double h = std::max(o.breite, 200.0) / 2;
        const double H = std::max(o.hoehe, 200.0);
        std::vector<CADPoint> r{{o.wMitte - h, o.bruestung},
                                {o.wMitte + h, o.bruestung},
                                {o.wMitte + h, o.bruestung + H},
                                {o.wMitte - h, o.bruestung + H}};
        // Exact comparison: an unclipped rectangle comes back with the identical points.
        const double geclippt = CADGeometrie::polygonFlaeche(CADGeometrie::polygonBeschneiden(r, *wand));
        if (geclippt == CADGeometrie::polygonFlaeche(r)) out.push_back(std::move(r));
    }
    return out;
}

std::vector<std::pair<CADPoint, CADPoint>> fachwerkLinien(const CADGiebel& g, const CADDach& dach) {
    if (g.stil != CADGiebel::Stil::fachwerk) return {};
    const auto wand = wandPolygon(dach);
    if (!wand) return {};
    const CADPoint F = wand->front(), L = wand->back();
    CADPoint A = F;
    for (const CADPoint& p : *wand)
        if (p.y > A.y) A = p;
    const double m = F.y + (A.y - F.y) / 2;
    return {{{A.x, F.y}, A}, {F, A}, {L, A}, {{F.x, m}, {L.x, m}}};
}

} // namespace kelvo::cad::CADGiebelGeometrie
