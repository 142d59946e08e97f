// Wall nodes: axis-aligned boxes in the wall's own frame around its openings.
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad::CADSceneGraph {

namespace {

// The axis stretches the openings take, clipped to the axis, sorted stably by `von`.
std::vector<Intervall> achsIntervalle(const Wand& wand, const std::vector<Oeffnung>& oeffnungen) {
    const double L = wand.achsenlaenge();
    std::vector<Intervall> iv;
    for (const auto& o : oeffnungen) {
        // On an axis of 5000, an opening 1000 wide at 300 covers -200 to 800 and is clipped to 0
        // to 800. One that lies wholly beyond an end gets bis <= von and is dropped.
        const Intervall i{std::max(o.abstandAufAchse - o.breite / 2, 0.0),
                          std::min(L, o.abstandAufAchse + o.breite / 2)};
        if (i.bis > i.von) iv.push_back(i);
    }
    std::stable_sort(iv.begin(), iv.end(),
                     [](const Intervall& a, const Intervall& b) { return a.von < b.von; });
    return iv;
}

// `belegt` sorted by von.
std::vector<Intervall> freieIntervalle(const Intervall& bereich, const std::vector<Intervall>& belegt) {
    // The cursor marks how far the stretch is dealt with. For 0 to 5000 with 1000 to 2000 and 1500
    // to 2500 taken, the gaps are 0 to 1000 and 2500 to 5000.
    double cursor = bereich.von;
    std::vector<Intervall> frei;
    for (const auto& [v, b] : belegt) {
        if (cursor < v) frei.push_back({cursor, std::min(bereich.bis, v)});
        // The maximum matters for openings that overlap or contain each other: a short one inside
        // a long one would otherwise pull the cursor back and fill part of the long one with wall.
        cursor = std::max(cursor, b);
    }
    if (bereich.bis > cursor) frei.push_back({cursor, bereich.bis});
    std::erase_if(frei, [](const Intervall& i) { return !(i.bis > i.von); });
    return frei;
}

constexpr double toleranz = 1e-9;
// Half the depth of a pane, which is thus at most 30 deep around the wall's middle plane.
constexpr double scheibeHalb = 15;

// A is the start of the axis and (ux, uy) its unit direction. m and H are the lower and upper edge
// of the wall, both measured from z0: m = 200 and H = 2800 give a wall body 2600 high.
struct WandRahmen {
    CADPoint A;
    double ux = 0, uy = 0, L = 0;
    double z0 = 0, m = 0, H = 0;
    CADSzenenMaterialZeiger material;
};

// One block of wall: its stretch along the axis, its range across, and the part of that range a
// pane may fill. Across values count from the axis, positive to the right when looking from start
// to end.
struct Abschnitt {
    Intervall achse, quer, scheibe;
};

// t, c and zc give the centre of the box: along the axis, across it, and as an absolute height.
void kasten(CADSzenenKnoten& wand, const WandRahmen& r, double breite, double hoehe, double laenge, double t,
            double c, double zc, const CADSzenenMaterialZeiger& material, std::string name = {}) {
    // A box without positive size would turn inside out in consumers that mesh it.
    if (!(breite > 0) || !(hoehe > 0) || !(laenge > 0)) return;
    auto g = std::make_shared<CADSzenenGeometrie>();
    g->art = CADSzenenGeometrie::Art::quader;
    g->breite = breite;
    g->hoehe = hoehe;
    g->laenge = laenge;
    g->materialien = {material};
    CADSzenenKnoten k;
    k.name = std::move(name);
    const auto f = [](double v) { return static_cast<float>(v); };
    // The box's x runs along the wall, its y goes up and its z points to the right of the axis,
    // matching `breite`, `hoehe` and `laenge`. For a wall from (0, 0) along x, t = 1000 and c = 50
    // put the centre at (1000, -50).
    k.transform = {f(r.ux),
                   f(r.uy),
                   0,
                   0,
                   0,
                   0,
                   1,
                   0,
                   f(r.uy),
                   f(-r.ux),
                   0,
                   0,
                   f(r.A.x + t * r.ux + c * r.uy),
                   f(r.A.y + t * r.uy - c * r.ux),
                   f(zc),
                   1};
    k.geometrie = std::move(g);
    wand.kinder.push_back(std::move(k));
}

// Clipping to one range keeps the order by `von`, which `freieIntervalle` needs.
std::vector<Intervall> geclippt(std::vector<Intervall> iv, const Intervall& auf) {
    std::vector<Intervall> aus;
    for (auto& i : iv) {
        i.von = std::max(i.von, auf.von);
        i.bis = std::min(i.bis, auf.bis);
        if (i.bis > i.von) aus.push_back(i);
    }
    return aus;
}

// Fills the block in two passes: boxes of full wall height where no opening lies, then for each
// opening the wall below it, the wall above it and the pane. Clipping to the block lets an opening
// run across the border between two blocks.
void abschnitt(CADSzenenKnoten& wand, const WandRahmen& r, const Wand& w,
               const std::vector<Oeffnung>& oeffnungen, const Abschnitt& a) {
    const auto& [s, q, p] = a;
    const double qc = (q.von + q.bis) / 2, ql = q.bis - q.von;
    const auto belegt = geclippt(achsIntervalle(w, oeffnungen), s);
    for (const auto& f : freieIntervalle(s, belegt)) {
        kasten(wand, r, f.bis - f.von, r.H - r.m, ql, (f.von + f.bis) / 2, qc, r.z0 + (r.m + r.H) / 2,
               r.material);
    }
    for (const auto& o : oeffnungen) {
        // With sill 900, height 1200, m = 0 and H = 2800, the wall below spans 0 to 900, the pane
        // 900 to 2100 and the wall above 2100 to 2800.
        const double unten = o.bruestung > 0 ? o.bruestung : 0;
        const double oben = std::min(r.H, o.bruestung + o.hoehe);
        if (oben <= unten) continue;
        // Asked for this opening alone, so there is at most one interval and `stueck[0]` is all of
        // it.
        const auto stueck = geclippt(achsIntervalle(w, {o}), s);
        if (stueck.empty()) continue;
        const double o0 = stueck[0].von, o1 = stueck[0].bis, t = (o0 + o1) / 2;
        if (unten > r.m)
            kasten(wand, r, o1 - o0, unten - r.m, ql, t, qc, r.z0 + (r.m + unten) / 2, r.material);
        if (r.H > oben) kasten(wand, r, o1 - o0, r.H - oben, ql, t, qc, r.z0 + (oben + r.H) / 2, r.material);
        // A passage stays open. The second test leaves out the pane where the block does not reach
        // the wall's middle strip.
        if (o.art != OeffnungsArt::durchgang && p.bis > p.von + toleranz) {
            kasten(wand, r, o1 - o0, oben - unten, p.bis - p.von, t, (p.von + p.bis) / 2,
                   r.z0 + (unten + oben) / 2, CADSceneMaterialien::oeffnung(), o.id.uuidString());
        }
    }
}

} // namespace

// An id that leads to no layer counts as visible, so such elements still appear.
bool ebeneSichtbar(const CADDocument& dokument, const UUID& ebeneId) {
    const Ebene* e = dokument.ebene(ebeneId);
    return !e || e->sichtbar;
}

std::optional<AchsenAusrichtung> achsenAusrichtung(const Wand& wand) {
    const double dx = wand.achseEnde.x - wand.achseStart.x, dy = wand.achseEnde.y - wand.achseStart.y;
    if (!(dx * dx + dy * dy > 0)) return std::nullopt;
    const auto umriss = CADWandGeometrie::grundrissUmriss(wand);
    if (umriss.empty()) return std::nullopt;
    const double L = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / L, uy = dy / L;
    CADPoint C{};
    for (const auto& p : umriss) {
        C.x += p.x;
        C.y += p.y;
    }
    C.x /= static_cast<double>(umriss.size());
    C.y /= static_cast<double>(umriss.size());
    const CADPoint M{(wand.achseStart.x + wand.achseEnde.x) / 2, (wand.achseStart.y + wand.achseEnde.y) / 2};
    // The signed distance of the outline's mean corner from the axis midpoint, positive to the
    // right. A wall along x whose outline lies between y = 0 and y = 300 gives -150.
    return AchsenAusrichtung{ux, uy, (C.x - M.x) * uy - (C.y - M.y) * ux};
}

std::optional<CADSzenenKnoten> wandKnoten(const Wand& wand, const std::vector<Oeffnung>& oeffnungen,
                                          const Geschoss& geschoss, const CADSzenenMaterialZeiger& material,
                                          const std::optional<EckPaar>& eck) {
    const double dx = wand.achseEnde.x - wand.achseStart.x, dy = wand.achseEnde.y - wand.achseStart.y;
    // Written as negated comparisons so that NaN is turned away together with zero and negative
    // sizes.
    if (!(dx * dx + dy * dy > 0) || !(wand.hoehe > 0) || !(wand.dicke > 0)) return std::nullopt;
    const auto ausrichtung = achsenAusrichtung(wand);
    if (!ausrichtung) return std::nullopt;
    const double L = std::sqrt(dx * dx + dy * dy), D = ausrichtung->versatzQuer;
    // Filled by position, so the order must match the fields of `WandRahmen`.
    const WandRahmen r{wand.achseStart,     ausrichtung->ux, ausrichtung->uy, L,
                       geschoss.hoehenlage, wand.basis(),    wand.hoehe,      material};
    CADSzenenKnoten knoten;
    knoten.name = wand.id.uuidString();
    const std::optional<EckStumpf> anfang = eck ? eck->anfang : std::nullopt;
    const std::optional<EckStumpf> ende = eck ? eck->ende : std::nullopt;
    // The length cut back at each end. Without corner data both are 0 and the wall is a single
    // block from 0 to L.
    const double a = anfang ? anfang->rueckbau : 0, e = ende ? ende->rueckbau : 0;
    const double q0 = D - wand.dicke / 2, q1 = D + wand.dicke / 2;
    // With D = 0, a range of -150 to 150 gives -15 to 15. A range of 50 to 150 gives 50 to 15,
    // which is empty, and `abschnitt` then makes no pane.
    auto scheibe = [&](const Intervall& q) {
        return Intervall{std::max(q.von, D - scheibeHalb), std::min(D + scheibeHalb, q.bis)};
    };
    // The middle block has the full thickness: L = 5000 with 300 cut back at both ends leaves 300
    // to 4700.
    if (L - e > a + toleranz && q1 > q0 + toleranz) {
        abschnitt(knoten, r, wand, oeffnungen, {{a, L - e}, {q0, q1}, scheibe({q0, q1})});
    }
    if (anfang) {
        // The piece cut back at the start is filled again by the stump's ranges, which may cover
        // just part of the thickness. The end is handled the same way over L - e to L.
        for (const auto& q : anfang->stumpf) {
            if (a > toleranz && q.bis > q.von + toleranz)
                abschnitt(knoten, r, wand, oeffnungen, {{0, a}, q, scheibe(q)});
        }
    }
    if (ende) {
        for (const auto& q : ende->stumpf) {
            if (L > (L - e) + toleranz && q.bis > q.von + toleranz) {
                abschnitt(knoten, r, wand, oeffnungen, {{L - e, L}, q, scheibe(q)});
            }
        }
    }
    return knoten;
}

} // namespace kelvo::cad::CADSceneGraph
