/*
 * Turns walls, openings, stairs, roofs, section lines, symbols, dimensions and room labels into
 * points and figures for plan drawings. No state is kept: results are computed afresh from the
 * element and, where needed, its document. Wall outlines, dimensions and symbols are handed on to
 * other geometry modules, while openings, section marks and label anchors are worked out here, the
 * first two with unit vectors along and across a line. Openings and section lines without a usable
 * length, and rooms without an outline, give an empty result, which callers must expect.
 */
#include "KelvoCAD/plan/CADElementGeometrie.hpp"

#include "KelvoCAD/basis/CADAchsenMathe.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADGaubenGeometrie.hpp"
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad::CADElementGeometrie {

std::vector<CADPoint> wandUmriss(const Wand& w) {
    return CADWandGeometrie::grundrissUmriss(w);
}

std::vector<Strecke> wandSchichtGrenzen(const Wand& w, const CADDocument& d) {
    return CADWandGeometrie::schichtGrenzen(w, d);
}

// Runs from the closed jamb to the open leaf the short way round. Angles of 170 and -100 degrees
// differ by -270, which becomes +90, so the arc does not take the long way where atan2 jumps from
// 180 to -180.
std::vector<CADPoint> Fluegel::schwung(int schritte) const {
    const double a0 = std::atan2(gegen.y - scharnier.y, gegen.x - scharnier.x);
    const double a1 = std::atan2(blattEnde.y - scharnier.y, blattEnde.x - scharnier.x);
    double sweep = a1 - a0;
    if (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
    if (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
    // At least one step avoids dividing by zero, and 0 or a negative count still gives the two end
    // points.
    const int n = std::max(1, schritte);
    std::vector<CADPoint> punkte(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double theta = a0 + sweep * k / n;
        punkte[static_cast<std::size_t>(k)] = {scharnier.x + radius * std::cos(theta),
                                               scharnier.y + radius * std::sin(theta)};
    }
    return punkte;
}

std::optional<OeffnungsGeometrie> oeffnung(const Oeffnung& o, const Wand& w) {
    namespace AM = achsen_mathe;
    const double len = AM::hypot(w.achseEnde.x - w.achseStart.x, w.achseEnde.y - w.achseStart.y);
    // Written as a negation so that a NaN length is refused as well, before the division by len.
    if (!(len > 0)) return std::nullopt;
    const CADPoint A = w.achseStart;
    const CADPoint u{(w.achseEnde.x - A.x) / len, (w.achseEnde.y - A.y) / len};
    const CADPoint n{-u.y, u.x};
    const double mitte = CADWandGeometrie::seiten(w).mitte();
    // Converts a distance along the axis and one across it, positive to the left, into a model
    // point. Adding mitte to the second keeps a point on the body rather than on the axis.
    const auto an = [&](double entlang, double quer) {
        return CADPoint{A.x + entlang * u.x + quer * n.x, A.y + entlang * u.y + quer * n.y};
    };
    const double a = o.abstandAufAchse, b = o.breite, h = b / 2, q = w.dicke / 2;
    OeffnungsGeometrie g;
    g.mitte = an(a, mitte);
    g.richtung = u;
    g.normale = n;
    // For a wall running along +x from the origin with mitte 0, thickness 240, distance 1000 and
    // width 800, the corners are (600, 120), (1400, 120), (1400, -120) and (600, -120).
    g.rechteck = {an(a - h, mitte + q), an(a + h, mitte + q), an(a + h, mitte - q), an(a - h, mitte - q)};
    for (std::size_t i = 0; i < 2; ++i) {
        const double quer = i == 0 ? w.dicke / 4 : -w.dicke / 4;
        g.fensterLinien[i] = {an(a - b / 2, mitte + quer), an(a + b / 2, mitte + quer)};
    }
    // Panes and leaf are both filled in whatever the kind of opening, so the caller picks which to
    // draw.
    Fluegel& f = g.fluegel;
    const double s = o.anschlag == AnschlagSeite::rechts ? b / 2 : -b / 2;
    f.scharnier = an(a + s, mitte);
    f.gegen = an(a - s, mitte);
    // Opening inwards means towards the left normal of the axis, so reversing the wall's direction
    // also swaps the side.
    const double J = o.oeffnetNachInnen ? 1 : -1;
    const CADPoint v{J * n.x, J * n.y};
    f.blattEnde = {f.scharnier.x + b * v.x, f.scharnier.y + b * v.y};
    f.radius = b;
    const double alpha = AM::atan2(v.y, v.x);
    const double beta = AM::atan2(f.gegen.y - f.scharnier.y, f.gegen.x - f.scharnier.x);
    // The arc has to be given counter-clockwise, so the ends are swapped when leaf to jamb would
    // take more than half a turn. On a wall along +x, opening inwards, a hinge at the end side
    // gives 90 to 180 degrees. At the start side the sweep is 270, and the swap gives 0 to 90.
    double sweep = AM::restDerDrehung(beta - alpha);
    if (sweep < 0) sweep += 2 * std::numbers::pi;
    f.vonRad = sweep <= std::numbers::pi ? alpha : beta;
    f.bisRad = sweep <= std::numbers::pi ? beta : alpha;
    return g;
}

TreppenGeometrie treppe(const CADTreppe& t, const CADDocument& d) {
    namespace T = CADTreppenGeometrie;
    TreppenGeometrie g;
    g.umriss = T::laufUmriss(t, d);
    const auto kanten = T::stufenKanten(t, d);
    const double auftritt = T::auftritt(t, d), schnitt = T::schnittLaufposition(t, d);
    // The index times the tread depth is the edge's position along the run. The small margin keeps
    // an edge exactly at the cut below it: with a tread of 280 and a cut at 1120, edge 4 is not
    // above and edge 5 is.
    for (std::size_t i = 1; i < kanten.size(); ++i)
        g.stufen.push_back({kanten[i], static_cast<double>(i) * auftritt > schnitt + 0.000001});
    const double L = T::lauflaenge(t, d);
    g.lauflinie = {T::lauflinienPunkt(t, 0), T::lauflinienPunkt(t, L)};
    g.pfeil = {T::lauflinienPunkt(t, L), T::punkt(t, L - 250, 90), T::punkt(t, L - 250, -90)};
    const double h = t.laufbreite / 2;
    // The line steps from 100 before the cut to 100 behind it while crossing the run. For a width
    // of 1000 the offsets across are -650, -75, 75 and 650.
    g.schnittZeichen = {T::punkt(t, schnitt - 100, -h - 150), T::punkt(t, schnitt - 100, -0.15 * h),
                        T::punkt(t, schnitt + 100, 0.15 * h), T::punkt(t, schnitt + 100, h + 150)};
    return g;
}

// The filter applies to the windows and dormers, not to the roof's own layer. It must hold a
// callable, since calling an empty std::function throws.
DachGeometrie dach(const CADDach& dach, const CADDocument& d, const std::function<bool(const UUID&)>& zeigt) {
    namespace D = CADDachGeometrie;
    DachGeometrie g;
    g.traufe = D::umrissMitUeberstand(dach);
    g.grundriss = D::grundriss(dach);
    g.firstUndGrate = D::firstUndGrate(dach);
    for (const Oeffnung& o : d.dachOeffnungen(dach.id)) {
        if (!zeigt(o.ebeneId)) continue;
        const auto ecken = CADModellMeshes::dachOeffnungsEcken(o, dach, d);
        // The result has room for exactly four corners, so a window without them is left out while
        // the rest of the roof is still drawn.
        if (!ecken || ecken->size() != 4) continue;
        std::array<CADPoint, 4> plan;
        for (std::size_t k = 0; k < 4; ++k)
            plan[k] = {(*ecken)[k].x, (*ecken)[k].y};
        g.fenster.push_back(plan);
    }
    for (const CADGaube& gaube : d.gaubenZuDach(dach.id)) {
        if (!zeigt(gaube.ebeneId)) continue;
        const auto fuss = CADGaubenGeometrie::grundriss(gaube, dach);
        if (fuss.size() != 4) continue;
        g.gauben.push_back({fuss[0], fuss[1], fuss[2], fuss[3]});
    }
    g.neigungsPunkt = dach.mitte;
    return g;
}

std::vector<SchnittMarke> schnittMarken(const CADSchnitt& s, double namensAbstand) {
    const double laenge = s.start.abstand(s.ende);
    // Guards the division below, and the negated test refuses a NaN length too.
    if (!(laenge > 1e-6)) return {};
    const CADPoint d{(s.ende.x - s.start.x) / laenge, (s.ende.y - s.start.y) / laenge};
    // Both ends use the same n, so their arrows point the same way. For a line along +x looking
    // left, n is (0, 1) and the mark at the origin has its tip at (0, 650).
    const CADPoint n = s.blickLinks ? CADPoint{-d.y, d.x} : CADPoint{d.y, -d.x};
    const auto weg = [](const CADPoint& p, const CADPoint& r, double l) {
        return CADPoint{p.x + l * r.x, p.y + l * r.y};
    };
    std::vector<SchnittMarke> marken;
    for (const CADPoint& p : {s.start, s.ende}) {
        const CADPoint strich = weg(p, n, 500);
        marken.push_back({p,
                          strich,
                          {weg(strich, n, 150), weg(strich, d, -100), weg(strich, d, 100)},
                          weg(p, n, namensAbstand)});
    }
    return marken;
}

CADSymbolGrafik::Symbolzeichnung symbol(const CADSymbol& s, double massstab,
                                        const std::function<PlanPunkt(const CADPoint&)>& abbildung) {
    return CADSymbolGrafik::zeichnung(CADSymbolGrafik::grafik(s.symbolId),
                                      {s.einfuegepunkt.x, s.einfuegepunkt.y}, s.drehungGrad, s.skalierung,
                                      massstab, abbildung);
}

CADPoint symbolNamensPunkt(const CADSymbol& s) {
    // The distance grows with the symbol, so at a scale of 2 the name stands 640 below.
    return {s.einfuegepunkt.x, s.einfuegepunkt.y - 320 * s.skalierung};
}

std::optional<CADBemassungsDarstellung> bemassung(const Bemassung& b, const CADDocument& d,
                                                  double massstabNenner) {
    return CADBemassungsFabrik::darstellung(b, d, CADBemassungsFabrik::wirksamerVersatz(b, 500.0),
                                            std::nullopt, massstabNenner);
}

// Each vertex has equal weight, so an additional one on a straight edge moves the label. A
// rectangle of 4000 by 3000 from the origin gives (2000, 1500), and with a further vertex at
// (2000, 0) it gives (2000, 1200).
std::optional<CADPoint> raumEtikettAnker(const Raum& r) {
    if (r.umriss.empty()) return std::nullopt;
    double x = 0, y = 0;
    for (const auto& p : r.umriss) {
        x += p.x;
        y += p.y;
    }
    const auto n = static_cast<double>(r.umriss.size());
    return CADPoint{x / n, y / n};
}

// The clear area comes from the room alone, while the other figure also depends on the document,
// so the two can differ for the same room.
double raumFlaecheQuadratmeter(const Raum& r, const CADDocument& d, CADRaumEtikettFlaeche wahl) {
    if (wahl == CADRaumEtikettFlaeche::licht) return r.flaecheQuadratmeter();
    return CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, d);
}

} // namespace kelvo::cad::CADElementGeometrie
