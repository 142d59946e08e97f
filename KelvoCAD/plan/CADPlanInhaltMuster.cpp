// Cell hatches and the insulation symbol of cut walls.
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoCAD/patterns/CADSchnittstilAufloesung.hpp"
#include "KelvoCAD/plan/CADPlanInhalt.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad::CADPlanInhalt {

namespace {

CADPoint plus(const CADPoint& a, const CADPoint& b) {
    return {a.x + b.x, a.y + b.y};
}
CADPoint minus(const CADPoint& a, const CADPoint& b) {
    return {a.x - b.x, a.y - b.y};
}
CADPoint mal(const CADPoint& a, double f) {
    return {a.x * f, a.y * f};
}
double laenge(const CADPoint& a) {
    return std::hypot(a.x, a.y);
}

} // namespace

// The strokes are computed in model coordinates and mapped through pp one by one, so their spacing
// follows the drawing scale, while breitePt is handed on unscaled.
void zeichneMuster(const CADMuster& muster, const std::vector<CADPoint>& polygon, PlanMaler& maler,
                   const Punktabbildung& pp, double breitePt, const PlanFarbe& farbe) {
    for (const auto& s : CADMusterFuellung::segmenteImBudget(muster, polygon, 1, fuellBudget).striche)
        maler.linieStrich(pp(s.von), pp(s.bis), farbe, breitePt);
}

// Works only on four-cornered shapes: one line is set in from each of the two long edges, and
// slanted connectors run between them. No value means the shape does not suit the symbol, and
// zeichneDaemmung then hatches it.
std::optional<DaemmungGeometrie> daemmungGeometrie(const std::vector<CADPoint>& p) {
    if (p.size() != 4) return std::nullopt;
    const auto kante = [&](std::size_t i) { return p[i].abstand(p[(i + 1) % 4]); };
    std::size_t r = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (kante(i) > kante(r)) r = i;
    const CADPoint w = p[r], a = p[(r + 1) % 4];
    const double C = w.abstand(a);
    if (!(C > 90)) return std::nullopt;
    // Flipping bit 1 yields the opposite edge: 0 pairs with 2, and 1 with 3. Its length must match
    // the longest edge to within 1.
    const std::size_t o = r ^ 2;
    const CADPoint d = p[o], e = p[(o + 1) % 4];
    if (!(std::abs(d.abstand(e) - C) < 1)) return std::nullopt;
    const CADPoint m = mal(plus(plus(p[0], p[1]), plus(p[2], p[3])), 0.25);
    const CADPoint g = minus(m, mal(plus(w, a), 0.5));
    const CADPoint h = minus(m, mal(plus(d, e), 0.5));
    // g and h reach from each long edge's midpoint to the centre. Both must exceed the inset of
    // 45, or the two lines would meet or cross. The negated form also refuses NaN.
    if (!(laenge(g) > 46) || !(laenge(h) > 46)) return std::nullopt;
    const CADPoint u = mal(minus(a, w), 1 / C);
    // The corners run around the shape, so v points against u; the same plus and minus therefore
    // shorten both lines at both ends.
    const CADPoint v = mal(minus(e, d), 1 / C);
    const CADPoint gi = mal(g, 45 / laenge(g));
    const CADPoint hi = mal(h, 45 / laenge(h));
    const CADPoint w2 = plus(plus(w, gi), mal(u, 50));
    const CADPoint a2 = minus(plus(a, gi), mal(u, 50));
    const CADPoint d2 = plus(plus(d, hi), mal(v, 50));
    const CADPoint e2 = minus(plus(e, hi), mal(v, 50));
    const CADPoint l = minus(mal(plus(d2, e2), 0.5), mal(plus(w2, a2), 0.5));
    const double M = laenge(l);
    if (!(M > 1)) return std::nullopt;
    DaemmungGeometrie ergebnis{{w2, a2}, {d2, e2}, {}};
    const double n = std::floor(C / 100);
    if (n < 1) return ergebnis;
    const CADPoint P = mal(minus(a2, w2), 1 / laenge(minus(a2, w2)));
    const CADPoint summe = plus(mal(l, 1 / M), P);
    // The sum of two unit vectors points halfway between across and along, and is stretched to M
    // times root two. For a 1000 by 200 rectangle M is 200 - 2 * 45 = 110, so q goes 110 along and
    // 110 across, just reaching the other line.
    const CADPoint q = mal(summe, M * std::numbers::sqrt2 / laenge(summe));
    for (int k = 0; k < static_cast<int>(n); ++k) {
        // With C = 1000 there are ten connectors, starting 0, 100, up to 900 along line A.
        const CADPoint von = plus(w2, mal(P, 100.0 * k));
        ergebnis.verbinder.push_back({von, plus(von, q)});
    }
    return ergebnis;
}

void zeichneDaemmung(const std::vector<CADPoint>& polygon, PlanMaler& maler, const Punktabbildung& pp) {
    const auto g = daemmungGeometrie(polygon);
    if (!g) {
        zeichneMuster(CADMusterKatalog::daemmung(), polygon, maler, pp, 0.4, PlanFarbe::schwarz());
        return;
    }
    maler.linieStrich(pp(g->linieA.von), pp(g->linieA.bis), PlanFarbe::schwarz(), 0.5);
    maler.linieStrich(pp(g->linieB.von), pp(g->linieB.bis), PlanFarbe::schwarz(), 0.5);
    for (const auto& s : g->verbinder)
        maler.linieStrich(pp(s.von), pp(s.bis), PlanFarbe::schwarz(), 0.4);
}

// White keeps layer boundaries visible on a solidly filled wall. Walls without a fixed style get
// black, like the other styles.
PlanFarbe schichtGrenzenFarbe(const Wand& wand, const CADDocument& dokument) {
    const auto stil = CADSchnittstilAufloesung::aufloesen(wand, dokument);
    const CADSchnittstil* fest = stil.festerStil();
    return fest && *fest == CADSchnittstil::vollwand ? PlanFarbe::weiss() : PlanFarbe::schwarz();
}

} // namespace kelvo::cad::CADPlanInhalt
