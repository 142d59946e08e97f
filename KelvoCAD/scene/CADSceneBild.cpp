/*
 * Assembles the renderable scene of a document with its lights and a camera that frames the model.
 * Framing gathers the visible vertices in scene coordinates, projects them onto the axes of the
 * chosen view and iterates towards a target point and distance. The same calculation refits an
 * existing camera later, which relies on the model being the first child of the root. Orientation
 * aids are attached after framing and so have no influence on the view.
 */
#include "KelvoCAD/scene/CADSceneBild.hpp"

#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/scene/CADKSAnzeige.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kelvo::cad::CADSceneBild {

namespace {

using P = CADPoint3D;

P plus(P a, P b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
P minus(P a, P b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
P mal(P a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double punkt(P a, P b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
P kreuz(P a, P b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector is returned unchanged instead of being divided by its length.
P einheit(P a) {
    const double l = std::sqrt(punkt(a, a));
    return l > 0 ? mal(a, 1 / l) : a;
}

using Matrix = std::array<double, 16>;
constexpr Matrix einheitsMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Points are row vectors, so a node's own matrix stands on the left and its parent's on the right;
// swapped, the parent's placement would be applied first.
Matrix mal(const CADSzenenKnoten::Matrix& eigen, const Matrix& eltern) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += static_cast<double>(eigen[4 * i + k]) * eltern[4 * k + j];
            r[4 * i + j] = s;
        }
    return r;
}

P anwenden(const Matrix& m, double x, double y, double z) {
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14]};
}

// Every vertex of every node that has geometry and is not hidden itself, in the scene's frame. A
// hidden node's children still count unless they are hidden themselves.
void punkteSammeln(const CADSzenenKnoten& k, const Matrix& eltern, std::vector<P>& punkte) {
    const Matrix welt = mal(k.transform, eltern);
    if (k.geometrie && !k.verborgen) {
        const auto& g = *k.geometrie;
        if (g.art == CADSzenenGeometrie::Art::quader) {
            // A box is described by its dimensions alone, so its eight corners are derived here,
            // centred on the node's origin.
            const double x = g.breite / 2, y = g.hoehe / 2, z = g.laenge / 2;
            for (double sx : {-x, x})
                for (double sy : {-y, y})
                    for (double sz : {-z, z})
                        punkte.push_back(anwenden(welt, sx, sy, sz));
        } else {
            for (const auto& e : g.ecken)
                punkte.push_back(anwenden(welt, e.x, e.y, e.z));
        }
    }
    for (const auto& kind : k.kinder)
        punkteSammeln(kind, welt, punkte);
}

void deckenVerbergen(CADSzenenKnoten& k) {
    // The first material is compared with the shared ceiling material by pointer, so a separate
    // material of the same colour does not match.
    const auto& decke = CADSceneMaterialien::decke();
    if (k.geometrie && !k.geometrie->materialien.empty() && k.geometrie->materialien.front() == decke)
        k.verborgen = true;
    for (auto& kind : k.kinder)
        deckenVerbergen(kind);
}

// The far plane grows with the distance, so large models are not cut off behind the target; the
// near plane stays at 1.
CADSzenenKamera kameraFuer(const Betrachtung& b, Kamera preset) {
    CADSzenenKamera k;
    k.sichtfeldGrad = sichtfeldGrad;
    k.nah = 1;
    k.fern = 20 * b.distanz;
    k.ziel = b.zentrum;
    k.position = plus(b.zentrum, mal(richtung(preset), b.distanz));
    k.oben = oben(preset);
    return k;
}

} // namespace

std::string_view text(Kamera k) {
    switch (k) {
    case Kamera::iso:
        return "iso";
    case Kamera::vogel:
        return "vogel";
    case Kamera::frontal:
        return "frontal";
    }
    return "iso";
}

std::optional<Kamera> kameraAusText(std::string_view t) {
    // Reverses text() by trying each preset listed here; a new preset has to be added to this list
    // to be recognised.
    for (Kamera k : {Kamera::iso, Kamera::vogel, Kamera::frontal})
        if (t == text(k)) return k;
    return std::nullopt;
}

// Unit vector from the target towards the camera, so the line of sight is its negative. For iso,
// (0.8, -1, 0.8) becomes about (0.53, -0.66, 0.53).
CADPoint3D richtung(Kamera k) {
    switch (k) {
    case Kamera::vogel:
        return einheit({0, -0.12, 1});
    case Kamera::frontal:
        return einheit({0, -1, 0.12});
    case Kamera::iso:
        break;
    }
    return einheit({0.8, -1, 0.8});
}

CADPoint3D oben(Kamera k) {
    // The bird's-eye view looks almost straight down z, so z would hardly tell which way is up in
    // the picture; +y takes its place.
    return k == Kamera::vogel ? CADPoint3D{0, 1, 0} : CADPoint3D{0, 0, 1};
}

namespace {

// Where to look and from how far so that every shown vertex under `knoten` fills the view of the
// given aspect ratio (width / height); the default view when there is nothing to measure.
Betrachtung betrachtung(const CADSzenenKnoten& knoten, Kamera kamera, double seitenverhaeltnis) {
    const Betrachtung standard{standardZentrum, standardDistanz};
    if (knoten.kinder.empty()) return standard;
    std::vector<P> punkte;
    // The node's own transform places it in the scene (it hangs under the identity root).
    punkteSammeln(knoten, einheitsMatrix, punkte);
    // Reached when the nodes are all hidden or hold no vertices.
    if (punkte.empty()) return standard;

    P lo = punkte.front(), hi = punkte.front();
    for (const auto& p : punkte) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Projections are measured from the centre of the bounding box, which serves as origin until
    // the result is turned back into scene coordinates.
    const P c = mal(plus(lo, hi), 0.5);
    const P f = mal(richtung(kamera), -1);
    const P up0 = kamera == Kamera::vogel ? P{0, 1, 0} : P{0, 0, 1};
    // r points right and u up in the picture. f and r are perpendicular unit vectors, so u needs
    // no normalising.
    const P r = einheit(kreuz(f, up0));
    const P u = kreuz(r, f);

    struct Sicht {
        double pr, pu, pf;
    };
    std::vector<Sicht> s;
    s.reserve(punkte.size());
    // Starting at opposite infinities lets the first point set all four limits.
    double prMin = std::numeric_limits<double>::infinity(), prMax = -prMin, puMin = prMin, puMax = -prMin;
    for (const auto& p : punkte) {
        const P d = minus(p, c);
        s.push_back({punkt(d, r), punkt(d, u), punkt(d, f)});
        prMin = std::min(prMin, s.back().pr);
        prMax = std::max(prMax, s.back().pr);
        puMin = std::min(puMin, s.back().pu);
        puMax = std::max(puMax, s.back().pu);
    }
    const double ar = (prMin + prMax) / 2, au = (puMin + puMax) / 2;
    // An aspect ratio that is not a positive number would make every distance infinite or NaN.
    if (!(seitenverhaeltnis > 0) || !std::isfinite(seitenverhaeltnis)) seitenverhaeltnis = 1;
    // Half the visible width and height per unit of distance; the vertical angle is fixed and the
    // width follows the aspect ratio.
    const double tx = seitenverhaeltnis * tanHalbeSicht, ty = tanHalbeSicht;

    // Smallest distance that shows each point from the middle position. A point with depth pf fits
    // when its offset is at most (D + pf) times the tangent: offset 500, tx 0.5 and pf -200 need
    // 1000 + 200 = 1200.
    double D = minDistanz;
    for (const auto& q : s)
        D = std::max({D, std::abs(q.pr - ar) / tx - q.pf, std::abs(q.pu - au) / ty - q.pf});
    // Starts with some slack. Perspective changes with the distance, so a single correction would
    // not be exact and the loop repeats shift and distance twelve times.
    double S = 1.3 * D;
    double vr = ar, vu = au;
    for (int i = 0; i < 12; ++i) {
        double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yMin = xMin, yMax = -xMin;
        for (const auto& q : s) {
            // Keeps the depth positive for points level with or behind the camera, which would
            // otherwise divide by zero or flip sides.
            const double e = std::max(1.0, q.pf + S);
            // Normalised picture coordinates: -1 and 1 are the edges of the view.
            const double x = (q.pr - vr) / (e * tx), y = (q.pu - vu) / (e * ty);
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
        // Moves the target by the middle of the occupied range, converted back to model units at
        // the target's depth.
        vr += S * tx * (xMin + xMax) / 2;
        vu += S * ty * (yMin + yMax) / 2;
        // Scales the distance so that the larger half extent fills 0.9 of the view. A half extent
        // of 0.45 at S = 8000 gives 4000, but never less than minDistanz.
        S = std::max(minDistanz, std::max((xMax - xMin) / 2, (yMax - yMin) / 2) * S / 0.9);
    }
    return {plus(c, plus(mal(r, vr), mal(u, vu))), S};
}

} // namespace

CADSzene szene(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse, Kamera kamera,
               double seitenverhaeltnis, bool deckenAusblenden,
               const CADSceneGraph::SymbolGeometrien& symbolGeometrien) {
    CADSzene s;
    s.hintergrund = hintergrund;
    // The model has to be added first, because kameraEinpassen measures the root's first child.
    s.wurzel.kinder.push_back(CADSceneGraph::knoten(dokument, ausgeblendeteGeschosse, symbolGeometrien));
    auto& modell = s.wurzel.kinder.front();
    // Ceilings are hidden before framing, so their own vertices do not count towards the view.
    if (deckenAusblenden) deckenVerbergen(modell);
    const Betrachtung b = betrachtung(modell, kamera, seitenverhaeltnis);

    const P c = b.zentrum, d = richtung(kamera);
    s.lichter.push_back({CADSzenenLicht::Art::umgebung, 350, {}, {}});
    // The main light stands on the camera's side, shifted sideways along the horizontal
    // perpendicular (-d.y, d.x). The lower bound of 0.4 keeps it at least 2400 above the centre,
    // even in the nearly level frontal view.
    s.lichter.push_back(
        {CADSzenenLicht::Art::gerichtet,
         700,
         {c.x + 5000 * d.x - 3000 * d.y, c.y + 5000 * d.y + 3000 * d.x, c.z + 6000 * std::max(0.4, d.z)},
         c});
    // A weaker light from the opposite side brightens faces turned away from the main one.
    s.lichter.push_back({CADSzenenLicht::Art::gerichtet,
                         250,
                         {c.x - 5000 * d.x + 2000 * d.y, c.y - 5000 * d.y - 2000 * d.x, c.z + 4000},
                         c});
    s.kamera = kameraFuer(b, kamera);
    // Appending may reallocate the children and invalidate `modell`, so this must stay behind its
    // last use.
    s.wurzel.kinder.push_back(CADKSAnzeige::knoten(dokument));
    return s;
}

void kameraEinpassen(CADSzenenKamera& kamera, const CADSzene& szene, Kamera preset,
                     double seitenverhaeltnis) {
    // The camera stays untouched for an empty scene and for a ratio that is zero, negative or NaN;
    // an infinite ratio passes and is measured as 1.
    if (szene.wurzel.kinder.empty() || !(seitenverhaeltnis > 0)) return;
    const Betrachtung b = betrachtung(szene.wurzel.kinder.front(), preset, seitenverhaeltnis);
    // Just position, far plane, target and up direction are replaced; the field of view and near
    // plane keep the caller's values.
    kamera.position = plus(b.zentrum, mal(richtung(preset), b.distanz));
    kamera.fern = 20 * b.distanz;
    kamera.ziel = b.zentrum;
    kamera.oben = oben(preset);
}

} // namespace kelvo::cad::CADSceneBild
