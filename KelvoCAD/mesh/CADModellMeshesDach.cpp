// Meshes of roofs, roof windows, dormers and gables.
#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADGaubenGeometrie.hpp"
#include "KelvoCAD/geometry/CADGiebelGeometrie.hpp"
#include "KelvoCAD/mesh/CADMeshBau.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad::CADModellMeshes {

namespace {

using namespace meshbau;

constexpr CADFarbe dachFarbe{0.55, 0.3, 0.26};
constexpr CADFarbe fensterFarbe{0.3, 0.55, 0.75};
constexpr CADFarbe gaubenFarbe{0.62, 0.4, 0.3};

// A roof whose storey is not found in the document is placed at height 0.
double hoehenlage(const CADDach& dach, const CADDocument& dokument) {
    const Geschoss* g = dokument.geschoss(dach.geschossId);
    return g ? g->hoehenlage : 0;
}

std::string ebenenName(const UUID& ebeneId, const CADDocument& dokument, std::string ersatz) {
    const Ebene* e = dokument.ebene(ebeneId);
    return e ? e->name : std::move(ersatz);
}

// Moves the position and normal lists out of `d`, so a caller that has to test leer() must do it
// before this call.
CADMesh neuesMesh(std::string name, std::string ebene, CADFarbe farbe, Dreiecke&& d) {
    return CADMesh{
        std::move(name), std::move(ebene), farbe, std::move(d.positionen), std::move(d.normalen), {},
        std::nullopt,    std::nullopt,     {}};
}

// Roof coordinates (u along the ridge, w across) and an absolute height.
struct DachRahmen {
    CADPoint mitte;
    double c = 1;
    double s = 0;
    // The direction comes from wirksam, as do the length and width in rechteckFlaechen, so the
    // axes and the sizes belong together.
    explicit DachRahmen(const CADDach& dach)
        : mitte(dach.mitte) {
        const double r = CADDachGeometrie::wirksam(dach).richtung * std::numbers::pi / 180;
        c = std::cos(r);
        s = std::sin(r);
    }
    // Turns by the direction, then shifts to the centre. At 90 degrees c is 0 and s is 1, so u =
    // 100, w = 0 lands 100 along +y from `mitte`.
    CADPoint3D P(double u, double w, double z) const {
        return {mitte.x + u * c - w * s, mitte.y + u * s + w * c, z};
    }
    // The inverse of P in plan: the transposed rotation gives u and w back, up to rounding.
    std::pair<double, double> uw(const CADPoint& g) const {
        const double dx = g.x - mitte.x, dy = g.y - mitte.y;
        return {dx * c + dy * s, -dx * s + dy * c};
    }
};

std::vector<Flaeche3D> rechteckFlaechen(const CADDach& dach, const CADDocument& dokument) {
    const auto [l, b, r] = CADDachGeometrie::wirksam(dach);
    const DachRahmen R(dach);
    const double t = CADDachKoordinaten::steigung(dach);
    const double ue = dach.ueberstandMm;
    const double e = hoehenlage(dach, dokument) + dach.traufhoeheMm;
    // The overhang continues the slope downwards, so its edge lies below the eaves height. With e
    // = 3000, ue = 500 and t = 1, zT is 2500; for a width of 8000 the ridge below comes to 3000 +
    // 4000 = 7000, which is also zT plus the full half width B of 4500.
    const double L = l / 2 + ue, B = b / 2 + ue, zT = e - ue * t;
    const Flaeche3D boden{R.P(-L, -B, zT), R.P(-L, B, zT), R.P(L, B, zT), R.P(L, -B, zT)};
    switch (dach.form) {
    // K is half the ridge length: 10000 by 8000 gives 1000, so the hipped ends run as far inwards
    // as the long sides and get the same pitch. For a length not above the width K is 0, the ridge
    // shrinks to a point and the two long faces repeat that corner.
    case CADDach::Form::walmdach: {
        const double zF = e + (b / 2) * t, K = std::max(l - b, 0.0) / 2;
        return {{R.P(-L, -B, zT), R.P(L, -B, zT), R.P(K, 0, zF), R.P(-K, 0, zF)},
                {R.P(L, B, zT), R.P(-L, B, zT), R.P(-K, 0, zF), R.P(K, 0, zF)},
                {R.P(-L, B, zT), R.P(-L, -B, zT), R.P(-K, 0, zF)},
                {R.P(L, -B, zT), R.P(L, B, zT), R.P(K, 0, zF)},
                boden};
    }
    // One slope rises from w = -B to w = B. With e = 3000, b = 8000, ue = 500 and t = 1 the low
    // edge is at 2500 and zH at 11500: a rise of 9000 over the full width of 9000.
    case CADDach::Form::pultdach: {
        const double zH = e + (b + ue) * t;
        return {{R.P(-L, -B, zT), R.P(L, -B, zT), R.P(L, B, zH), R.P(-L, B, zH)},
                {R.P(-L, -B, zT), R.P(-L, B, zT), R.P(-L, B, zH)},
                {R.P(L, -B, zT), R.P(L, B, zH), R.P(L, B, zT)},
                {R.P(-L, B, zT), R.P(L, B, zT), R.P(L, B, zH), R.P(-L, B, zH)},
                boden};
    }
    // dachFlaechen sends krueppelwalm elsewhere before calling this function, so the faces below
    // serve the satteldach.
    case CADDach::Form::satteldach:
    case CADDach::Form::krueppelwalm:
        break;
    }
    const double zF = e + (b / 2) * t;
    return {{R.P(-L, -B, zT), R.P(L, -B, zT), R.P(L, 0, zF), R.P(-L, 0, zF)},
            {R.P(-L, B, zT), R.P(-L, 0, zF), R.P(L, 0, zF), R.P(L, B, zT)},
            {R.P(-L, -B, zT), R.P(-L, 0, zF), R.P(-L, B, zT)},
            {R.P(L, -B, zT), R.P(L, B, zT), R.P(L, 0, zF)},
            boden};
}

// Even-odd test: counts the outline edges that a ray from q towards +x crosses. Comparing with >
// on both ends counts a corner shared by two edges once and leaves out horizontal edges, so the
// division cannot be by zero. For an empty outline j wraps around, but the loop does not run and
// the result is false.
bool innen(const CADPoint& q, const std::vector<CADPoint>& umriss) {
    bool drin = false;
    for (std::size_t i = 0, j = umriss.size() - 1; i < umriss.size(); j = i++) {
        const CADPoint& a = umriss[j];
        const CADPoint& b = umriss[i];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (q.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x) drin = !drin;
    }
    return drin;
}

} // namespace

// --- roofs ---

std::vector<Flaeche3D> dachFlaechen(const CADDach& dach, const CADDocument& dokument) {
    // A roof with polygon faces takes them whatever its form says; the form matters just when
    // there are none.
    if (auto f = CADDachGeometrie::polygonFlaechen3D(dach, dokument)) return *f;
    if (dach.form == CADDach::Form::krueppelwalm) return CADDachGeometrie::krueppelFlaechen3D(dach, dokument);
    return rechteckFlaechen(dach, dokument);
}

std::vector<Flaeche3D> dachAussparungen(const CADDach& dach, const CADDocument& dokument) {
    std::vector<Flaeche3D> loecher;
    const double h = hoehenlage(dach, dokument);
    for (const auto& o : dokument.dachOeffnungen(dach.id)) {
        if (!o.dachOeffnung) continue;
        const auto el = CADDachGeometrie::flaechenElement(dach, o.dachOeffnung->u, o.dachOeffnung->w);
        if (!el) continue;
        const double hb = o.breite / 2, hh = o.hoehe / 2;
        CADPoint3D P = el->punkt;
        // The element's point carries no storey height, so it is added here; gaubeFussEcken adds
        // it itself for the dormers below.
        P.z += h;
        // The corners go round the rectangle, (-,-), (+,-), (+,+), (-,+), as a hole outline must.
        // dachOeffnungsEcken builds the same four, so the window fits its hole.
        loecher.push_back({plus(P, plus(mal(el->tU, -hb), mal(el->tW, -hh))),
                           plus(P, plus(mal(el->tU, hb), mal(el->tW, -hh))),
                           plus(P, plus(mal(el->tU, hb), mal(el->tW, hh))),
                           plus(P, plus(mal(el->tU, -hb), mal(el->tW, hh)))});
    }
    for (const auto& g : dokument.gaubenZuDach(dach.id)) {
        // A dormer with a foot corner off the roof cuts no hole, while the other holes are kept.
        if (auto fuss = gaubeFussEcken(g, dach, dokument)) loecher.push_back(std::move(*fuss));
    }
    return loecher;
}

// Works in a flat coordinate system laid into the face: the outline and the fitting holes are
// projected into it, triangulated there and lifted back. None is a normal answer, on which
// dachMesh and giebelMesh triangulate the face themselves without holes.
std::optional<std::vector<Dreieck3D>>
flaecheZerteilt(const Flaeche3D& flaeche, const std::vector<Flaeche3D>& loecher, bool nurAufwaerts) {
    const std::size_t n = flaeche.size();
    if (n < 3) return std::nullopt;
    // Newell's sum over the edges: it gives the normal of a concave face too and does not depend
    // on three chosen corners being far from a line. Its direction follows the corner order, so a
    // face listed the other way round points the other way.
    CADPoint3D nv{};
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = flaeche[i];
        const auto& q = flaeche[(i + 1) % n];
        nv.x += (p.y - q.y) * (p.z + q.z);
        nv.y += (p.z - q.z) * (p.x + q.x);
        nv.z += (p.x - q.x) * (p.y + q.y);
    }
    const double ln = laenge(nv);
    if (!(ln > 1e-9)) return std::nullopt;
    const CADPoint3D nh = mal(nv, 1 / ln);
    // The z of a unit normal is the cosine of the tilt, so 0.6 means about 53 degrees. The
    // underside of a rectangular roof is listed clockwise seen from above and therefore drops out
    // here.
    if (nurAufwaerts && nh.z <= 0.6) return std::nullopt;
    const CADPoint3D p0 = flaeche[0];
    const CADPoint3D k1 = minus(flaeche[1], p0);
    const double l1 = laenge(k1);
    if (!(l1 > 1e-9)) return std::nullopt;
    const CADPoint3D e1 = mal(k1, 1 / l1);
    // e1, e2 and the normal form a right-handed system, so the outline runs counterclockwise in
    // the flat coordinates whichever way the face points in space.
    CADPoint3D e2 = kreuz(nh, e1);
    const double l2 = laenge(e2);
    if (!(l2 > 1e-9)) return std::nullopt;
    e2 = mal(e2, 1 / l2);
    auto eben = [&](const CADPoint3D& p) {
        const CADPoint3D d = minus(p, p0);
        return CADPoint{skalar(d, e1), skalar(d, e2)};
    };
    std::vector<CADPoint> umriss;
    for (const auto& p : flaeche)
        umriss.push_back(eben(p));
    std::vector<std::vector<CADPoint>> behalten;
    for (const auto& loch : loecher) {
        if (loch.size() < 3) continue;
        // Every corner of the hole has to lie inside the outline and less than 5 from the plane.
        // This keeps a hole on the roof face it belongs to, as dachMesh offers the whole list to
        // each face.
        const bool passt = std::all_of(loch.begin(), loch.end(), [&](const CADPoint3D& p) {
            return innen(eben(p), umriss) && std::abs(skalar(minus(p, p0), nh)) < 5;
        });
        if (!passt) continue;
        std::vector<CADPoint> l;
        for (const auto& p : loch)
            l.push_back(eben(p));
        behalten.push_back(std::move(l));
    }
    if (behalten.empty()) return std::nullopt;
    const auto tri = CADGeometrie::trianguliereMitLoechern(umriss, behalten);
    if (!tri) return std::nullopt;
    // Reverses `eben` but drops the distance from the plane, so hole corners slightly off it come
    // back exactly on the face, up to rounding.
    auto raum = [&](const CADPoint& q) { return plus(p0, plus(mal(e1, q.x), mal(e2, q.y))); };
    std::vector<Dreieck3D> ergebnis;
    for (const auto& d : tri->dreiecke)
        ergebnis.push_back({raum(tri->punkte[d.a]), raum(tri->punkte[d.b]), raum(tri->punkte[d.c])});
    return ergebnis;
}

std::optional<CADMesh> dachMesh(const CADDach& dach, const CADDocument& dokument) {
    // The negated comparisons reject NaN as well.
    if (!(dach.laenge > 0) || !(dach.breite > 0) || !(dach.neigungGrad > 0 && dach.neigungGrad < 90)) {
        return std::nullopt;
    }
    const auto flaechen = dachFlaechen(dach, dokument);
    // Mean of the face corners, where a corner shared by several faces counts once for each. It
    // serves as a point inside the body for telling which side of a triangle is outside.
    CADPoint3D C{};
    std::size_t anzahl = 0;
    for (const auto& f : flaechen) {
        for (const auto& p : f)
            C = plus(C, p);
        anzahl += f.size();
    }
    if (anzahl == 0) return std::nullopt;
    C = mal(C, 1.0 / static_cast<double>(anzahl));
    // A polygon outline may be concave, and then a centre point does not tell the outside
    // reliably. Such roofs rely on the corner order of their faces instead, so that order must
    // survive the triangulation below.
    const bool polygonDach = dach.polygonUmriss && CADDachGeometrie::polygonKanten(dach);
    const auto loecher = dachAussparungen(dach, dokument);
    Dreiecke d;
    auto gib = [&](const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c) {
        if (polygonDach) {
            d.mitNormale(a, b, c);
        } else {
            d.vonMitteWeg(a, b, c, C);
        }
    };
    for (const auto& f : flaechen) {
        if (f.size() < 3) continue;
        if (!loecher.empty()) {
            if (auto teile = flaecheZerteilt(f, loecher)) {
                for (const auto& t : *teile)
                    gib(t.a, t.b, t.c);
                continue;
            }
        }
        // A fan from corner 0 fits convex faces. A horizontal face of a polygon roof, such as one
        // with the shape of the whole outline, may be concave and is triangulated in plan instead.
        const bool flach = std::all_of(f.begin(), f.end(),
                                       [&](const CADPoint3D& p) { return std::abs(p.z - f[0].z) < 1e-6; });
        if (f.size() == 3 || !polygonDach || !flach) {
            for (std::size_t k = 1; k + 1 < f.size(); ++k)
                gib(f[0], f[k], f[k + 1]);
            continue;
        }
        std::vector<CADPoint> plan;
        for (const auto& p : f)
            plan.push_back({p.x, p.y});
        // A negative signed area means the face runs the other way round in plan; swapping the
        // last two corners then turns the triangles, so that mitNormale sees the face's own
        // direction.
        const double s = CADGeometrie::polygonFlaecheVorzeichen(plan);
        for (const auto& t : CADGeometrie::trianguliere(plan)) {
            if (s >= 0) {
                gib(f[t.a], f[t.b], f[t.c]);
            } else {
                gib(f[t.a], f[t.c], f[t.b]);
            }
        }
    }
    if (d.leer()) return std::nullopt;
    return neuesMesh(dach.id.uuidString(), ebenenName(dach.ebeneId, dokument, "dach"), dachFarbe,
                     std::move(d));
}

std::vector<CADMesh> dachMeshes(const CADDocument& dokument) {
    std::vector<CADMesh> alle;
    for (const auto& dach : alleDaecher(dokument)) {
        if (auto m = dachMesh(dach, dokument)) alle.push_back(std::move(*m));
    }
    return alle;
}

// --- roof windows ---

std::optional<Flaeche3D> dachOeffnungsEcken(const Oeffnung& oeffnung, const CADDach& dach,
                                            const CADDocument& dokument) {
    // dachOeffnungMesh relies on this test: once it has corners, it reads oeffnung.dachOeffnung
    // without asking again.
    if (!oeffnung.dachOeffnung) return std::nullopt;
    const auto el =
        CADDachGeometrie::flaechenElement(dach, oeffnung.dachOeffnung->u, oeffnung.dachOeffnung->w);
    if (!el) return std::nullopt;
    CADPoint3D P = el->punkt;
    P.z += hoehenlage(dach, dokument);
    const double hb = oeffnung.breite / 2, hh = oeffnung.hoehe / 2;
    return Flaeche3D{
        plus(P, plus(mal(el->tU, -hb), mal(el->tW, -hh))), plus(P, plus(mal(el->tU, hb), mal(el->tW, -hh))),
        plus(P, plus(mal(el->tU, hb), mal(el->tW, hh))), plus(P, plus(mal(el->tU, -hb), mal(el->tW, hh)))};
}

std::optional<CADMesh> dachOeffnungMesh(const Oeffnung& oeffnung, const CADDach& dach,
                                        const CADDocument& dokument) {
    const auto O = dachOeffnungsEcken(oeffnung, dach, dokument);
    if (!O) return std::nullopt;
    const auto el =
        CADDachGeometrie::flaechenElement(dach, oeffnung.dachOeffnung->u, oeffnung.dachOeffnung->w);
    if (!el) return std::nullopt;
    CADPoint3D P = el->punkt;
    P.z += hoehenlage(dach, dokument);
    const CADPoint3D N = el->normale;
    // The frame is a quarter of the smaller side, held between 15 and 60. A 780 by 1180 window
    // gets 60, leaving half sizes of 330 and 530 for the glass. At a width of 20 the frame of 15
    // exceeds the half width of 10, and the lower limit of 1 keeps the glass from turning inside
    // out.
    const double f = std::max(15.0, std::min({60.0, oeffnung.breite / 4, oeffnung.hoehe / 4}));
    const double ib = std::max(1.0, oeffnung.breite / 2 - f), ih = std::max(1.0, oeffnung.hoehe / 2 - f);
    const CADPoint3D tief = plus(P, mal(N, -80));
    // Same corner order as O, so equal indices face each other and the loop can join the two
    // rectangles edge by edge.
    const CADPoint3D I[4] = {plus(tief, plus(mal(el->tU, -ib), mal(el->tW, -ih))),
                             plus(tief, plus(mal(el->tU, ib), mal(el->tW, -ih))),
                             plus(tief, plus(mal(el->tU, ib), mal(el->tW, ih))),
                             plus(tief, plus(mal(el->tU, -ib), mal(el->tW, ih)))};
    Dreiecke d;
    // Each side is a quad of two triangles, 8 in all; the glass adds 2, which makes the 30
    // vertices.
    for (int k = 0; k < 4; ++k) {
        const int k2 = (k + 1) % 4;
        d.dreieck((*O)[k], (*O)[k2], I[k2], N);
        d.dreieck((*O)[k], I[k2], I[k], N);
    }
    d.dreieck(I[0], I[1], I[2], N);
    d.dreieck(I[0], I[2], I[3], N);
    return neuesMesh(oeffnung.id.uuidString(), ebenenName(oeffnung.ebeneId, dokument, "dachfenster"),
                     fensterFarbe, std::move(d));
}

std::vector<CADMesh> dachOeffnungMeshes(const CADDocument& dokument) {
    std::vector<CADMesh> alle;
    for (const auto& dach : alleDaecher(dokument)) {
        for (const auto& o : dokument.dachOeffnungen(dach.id)) {
            if (auto m = dachOeffnungMesh(o, dach, dokument)) alle.push_back(std::move(*m));
        }
    }
    return alle;
}

// --- dormers ---

std::optional<Flaeche3D> gaubeFussEcken(const CADGaube& gaube, const CADDach& dach,
                                        const CADDocument& dokument) {
    const double h = hoehenlage(dach, dokument);
    const DachRahmen R(dach);
    Flaeche3D ecken;
    for (const auto& g : CADGaubenGeometrie::grundriss(gaube, dach)) {
        // The plan corners are turned back into roof coordinates because oberflaechenPunkt looks
        // up the surface by u and w.
        const auto [u, w] = R.uw(g);
        const auto p = CADDachGeometrie::oberflaechenPunkt(dach, u, w);
        if (!p) return std::nullopt;
        ecken.push_back({p->x, p->y, p->z + h});
    }
    return ecken;
}

std::optional<CADMesh> gaubeKoerper(const CADGaube& gaube, const CADDach& dach, const CADDocument& dokument) {
    if (!(gaube.breite > 0) || !(gaube.tiefe > 0) || !(gaube.hoehe > 0)) return std::nullopt;
    if (!CADDachGeometrie::oberflaechenPunkt(dach, gaube.uMitte, gaube.wMitte)) return std::nullopt;
    const double T = CADDachKoordinaten::steigung(dach);
    const double h = hoehenlage(dach, dokument);
    const auto profil = CADGaubenGeometrie::querschnitt(gaube, T);
    const std::size_t n = profil.size();
    if (n < 3) return std::nullopt;
    // sigma points from the ridge line to the dormer's side of the roof, so the front edge lies
    // further out and the profile runs back inwards. With wMitte = 2000 and tiefe = 1500 wV is
    // 2750, and s = 1500 leads to 1250; at wMitte = -2000 both change sign.
    const double sigma = gaube.wMitte >= 0 ? 1 : -1;
    const double wV = gaube.wMitte + sigma * gaube.tiefe / 2;
    const auto vorne = CADDachGeometrie::oberflaechenPunkt(dach, gaube.uMitte, wV);
    if (!vorne) return std::nullopt;
    const DachRahmen R(dach);
    // Places profile corner k on one flank, `seite` being -1 or 1. The width is asked for at each
    // s, so it may change with depth; heights count from the roof surface at the middle of the
    // front edge.
    auto Q = [&](std::size_t k, double seite) {
        const auto [s, z] = profil[k];
        return R.P(gaube.uMitte + seite * CADGaubenGeometrie::breiteAn(gaube, s) / 2, wV - sigma * s,
                   z + vorne->z + h);
    };
    std::vector<Dreieck3D> dreiecke;
    // Each profile edge spans a quad between the two flanks, and the loop after it closes the
    // flanks with fans from corner 0. A profile of 4 corners gives 8 + 4 = 12 triangles.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        dreiecke.push_back({Q(i, -1), Q(j, -1), Q(j, 1)});
        dreiecke.push_back({Q(i, -1), Q(j, 1), Q(i, 1)});
    }
    for (const double seite : {-1.0, 1.0}) {
        for (std::size_t m = 1; m + 1 < n; ++m)
            dreiecke.push_back({Q(0, seite), Q(m, seite), Q(m + 1, seite)});
    }
    // The two flanks are listed in the same corner order although they face opposite ways, so the
    // triangles are turned by this centre and not by their winding. The divisor cannot be zero,
    // since n is at least 3.
    CADPoint3D C{};
    for (const auto& t : dreiecke)
        C = plus(C, plus(t.a, plus(t.b, t.c)));
    C = mal(C, 1.0 / static_cast<double>(3 * dreiecke.size()));
    Dreiecke d;
    for (const auto& t : dreiecke)
        d.vonMitteWeg(t.a, t.b, t.c, C);
    if (d.leer()) return std::nullopt;
    return neuesMesh(gaube.id.uuidString(), ebenenName(gaube.ebeneId, dokument, "gauben"), gaubenFarbe,
                     std::move(d));
}

std::vector<CADMesh> gaubenMeshes(const CADDocument& dokument) {
    std::vector<CADMesh> alle;
    for (const auto& dach : alleDaecher(dokument)) {
        for (const auto& g : dokument.gaubenZuDach(dach.id)) {
            if (auto m = gaubeKoerper(g, dach, dokument)) alle.push_back(std::move(*m));
        }
    }
    return alle;
}

// --- gables ---

std::optional<CADMesh> giebelMesh(const CADGiebel& giebel, const CADDach& dach, const CADDocument& dokument) {
    const auto umriss = CADGiebelGeometrie::wandPolygon(dach);
    if (!umriss) return std::nullopt;
    const DachRahmen R(dach);
    // Any value below 0 picks the negative end of the ridge axis, 0 and above the positive one.
    const double seite = giebel.seite < 0 ? -1 : 1;
    // For a length of 10000 the wall stands at ±5002. The 2 keeps it out of the plane of the
    // roof's own end face, which lies at ±5000 when there is no overhang.
    const double uG = seite * (CADDachGeometrie::wirksam(dach).l / 2 + 2);
    const double h = hoehenlage(dach, dokument);
    // Wall points hold the position across the roof in x and the height above the storey in y.
    auto G = [&](const CADPoint& p, double u) { return R.P(u, p.x, p.y + h); };
    Flaeche3D wand;
    for (const auto& p : *umriss)
        wand.push_back(G(p, uG));
    std::vector<Flaeche3D> loecher;
    for (const auto& rechteck : CADGiebelGeometrie::oeffnungsRechtecke(giebel, dach)) {
        Flaeche3D loch;
        for (const auto& p : rechteck)
            loch.push_back(G(p, uG));
        loecher.push_back(std::move(loch));
    }
    std::optional<std::vector<Dreieck3D>> dreiecke;
    // The wall is vertical and its normal has z = 0, so with the upwards test left on no hole
    // would be cut.
    if (!loecher.empty()) dreiecke = flaecheZerteilt(wand, loecher, false);
    // Without openings, or when none could be cut, the wall is a plain fan over its outline.
    if (!dreiecke) {
        dreiecke.emplace();
        for (std::size_t k = 1; k + 1 < wand.size(); ++k)
            dreiecke->push_back({wand[0], wand[k], wand[k + 1]});
    }
    // The wall faces away from the building like the strips in front of it; a centre point in the
    // wall's own plane cannot decide its side.
    const CADPoint3D aussen{seite * R.c, seite * R.s, 0};
    Dreiecke d;
    // Degenerate triangles are dropped, since their normal has no direction. One facing inwards
    // has b and c swapped and its normal negated together, so winding and normal keep agreeing.
    auto gib = [&](const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c) {
        const CADPoint3D n = flaechenNormale(a, b, c);
        const double l = laenge(n);
        if (!(l > 1e-12)) return;
        const CADPoint3D e = mal(n, 1 / l);
        if (skalar(e, aussen) >= 0) {
            d.dreieck(a, b, c, e);
        } else {
            d.dreieck(a, c, b, mal(e, -1));
        }
    };
    for (const auto& t : *dreiecke)
        gib(t.a, t.b, t.c);
    if (giebel.stil == CADGiebel::Stil::fachwerk) {
        // One further out than the wall on either end, so the strips do not share its plane.
        const double uS = uG + seite;
        for (const auto& [p, q] : CADGiebelGeometrie::fachwerkLinien(giebel, dach)) {
            const double dw = q.x - p.x, dz = q.y - p.y, l = std::hypot(dw, dz);
            // Skipping short lines also protects the divisions by l below.
            if (!(l > 1)) continue;
            // A vector of length 40 at right angles to the line, added on one side and subtracted
            // on the other, which makes a strip 80 wide. A horizontal line of 1000 gives (0, 40).
            const CADPoint o{40 * (-dz / l), 40 * (dw / l)};
            const CADPoint3D S1 = G({p.x + o.x, p.y + o.y}, uS), S2 = G({q.x + o.x, q.y + o.y}, uS),
                             S3 = G({q.x - o.x, q.y - o.y}, uS), S4 = G({p.x - o.x, p.y - o.y}, uS);
            gib(S1, S2, S3);
            gib(S1, S3, S4);
        }
    }
    if (d.leer()) return std::nullopt;
    CADFarbe farbe{0.86, 0.84, 0.79};
    if (giebel.stil == CADGiebel::Stil::schalung) farbe = {0.55, 0.4, 0.28};
    if (giebel.stil == CADGiebel::Stil::fachwerk) farbe = {0.45, 0.32, 0.2};
    return neuesMesh(giebel.id.uuidString(), ebenenName(giebel.ebeneId, dokument, "giebel"), farbe,
                     std::move(d));
}

std::vector<CADMesh> giebelMeshes(const CADDocument& dokument) {
    std::vector<CADMesh> alle;
    for (const auto& g : alleGiebel(dokument)) {
        const auto d = dach(dokument, g.dachId);
        // A gable whose roof is not in the document is left out without an error.
        if (!d) continue;
        if (auto m = giebelMesh(g, *d, dokument)) alle.push_back(std::move(*m));
    }
    return alle;
}

} // namespace kelvo::cad::CADModellMeshes
