// Walls: plan outline and measures, and the layer boundaries of the wall's type.
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADWandTyp.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelvo::cad::CADWandGeometrie {

namespace {
// Area (and, times dicke, volume) that the hosted openings take from the side face.
double wandAbzugFlaeche(const Wand& w, std::span<const Oeffnung> abzug) {
    const double laenge = w.achsenlaenge();
    double summe = 0;
    for (const auto& o : abzug) {
        // Openings without a host or in another wall are skipped, so callers may pass a mixed
        // list.
        if (!o.wandId || *o.wandId != w.id) continue;
        // Each opening is cut down to the wall: one of 5000 × 2700 in a wall 4000 long and 2500
        // high takes 4000 × 2500.
        summe += std::min(w.hoehe, o.hoehe) * std::min(laenge, o.breite);
    }
    return summe;
}
} // namespace

Seiten seiten(const Wand& w) {
    switch (w.ausrichtung) {
    case WandAusrichtung::links:
        return {w.dicke, 0};
    case WandAusrichtung::mittig:
        return {w.dicke / 2, w.dicke / 2};
    case WandAusrichtung::rechts:
        return {0, w.dicke};
    }
    // Reached only for a value outside the enum; both distances are then 0 and the outline
    // collapses onto the axis.
    return {};
}

std::vector<CADPoint> grundrissUmriss(const Wand& w) {
    const CADPoint a = w.achseStart, b = w.achseEnde;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // Guards the division by the length below; a NaN coordinate also ends here.
    if (!(l2 > 0)) return {};
    const double l = std::sqrt(l2);
    // Unit normal to the left of the axis direction: an axis along +x gives (0, 1).
    const CADPoint n{-dy / l, dx / l};
    const auto [f, h] = seiten(w);
    // A centred wall 200 thick from (0, 0) to (4000, 0) has y = 100, 100, -100, -100.
    // schichtGrenzen relies on this order, pairing point 0 with 3 at the start and 1 with 2 at the
    // end.
    return {{a.x + f * n.x, a.y + f * n.y},
            {b.x + f * n.x, b.y + f * n.y},
            {b.x - h * n.x, b.y - h * n.y},
            {a.x - h * n.x, a.y - h * n.y}};
}

CADPoint achsenPunkt(const Wand& w, double abstand) {
    const double l = w.achsenlaenge();
    if (!(l > 0)) return w.achseStart;
    return {w.achseStart.x + (w.achseEnde.x - w.achseStart.x) * abstand / l,
            w.achseStart.y + (w.achseEnde.y - w.achseStart.y) * abstand / l};
}

double grundflaeche(const Wand& w) {
    const auto p = grundrissUmriss(w);
    if (p.size() < 3) return 0;
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    // The outline runs clockwise, which makes the shoelace sum negative, hence the absolute value.
    return std::abs(s / 2);
}

double seitenflaecheOhneAbzug(const Wand& w) {
    return w.achsenlaenge() * w.hoehe;
}

double seitenflaeche(const Wand& w, std::span<const Oeffnung> abzug) {
    const double r = w.achsenlaenge() * w.hoehe - wandAbzugFlaeche(w, abzug);
    return r > 0 ? r : 0;
}

double volumen(const Wand& w, std::span<const Oeffnung> abzug) {
    // The openings are deducted as face area times dicke, so each is taken through the full
    // thickness.
    const double r = grundflaeche(w) * w.hoehe - wandAbzugFlaeche(w, abzug) * w.dicke;
    return r > 0 ? r : 0;
}

const CADWandTyp* typ(const Wand& w, const CADDocument& in) {
    if (!w.wandtypId) return nullptr;
    return in.wandtyp(*w.wandtypId);
}

std::vector<std::pair<CADPoint, CADPoint>> schichtGrenzen(const Wand& w, const CADDocument& in) {
    const CADWandTyp* t = typ(w, in);
    if (!t || t->schichten.size() < 2) return {};
    const auto u = grundrissUmriss(w);
    // The thickness needs its own test, since a wall of thickness 0 still has four outline points.
    if (u.size() != 4 || !(w.dicke > 0)) return {};
    const double gesamt = t->gesamtdickeMm();
    // Without a positive layer the proportions are undefined: no lines.
    if (!(gesamt > 0)) return {};
    std::vector<std::pair<CADPoint, CADPoint>> linien;
    double summe = 0;
    // The last layer is left out because its far side is the wall's right face.
    for (std::size_t i = 0; i + 1 < t->schichten.size(); ++i) {
        summe += t->schichten[i].dickeMm;
        // Layers are placed by proportion, so they fill the wall even if its thickness differs
        // from the type's. Layers of 15, 170 and 15 give 0.075 and 0.925, which in a wall 400
        // thick lie 30 and 370 from the left face.
        const double f = std::clamp(summe / gesamt, 0.0, 1.0);
        linien.push_back({{u[0].x + (u[3].x - u[0].x) * f, u[0].y + (u[3].y - u[0].y) * f},
                          {u[1].x + (u[2].x - u[1].x) * f, u[1].y + (u[2].y - u[1].y) * f}});
    }
    return linien;
}

} // namespace kelvo::cad::CADWandGeometrie
