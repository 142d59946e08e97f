// Room nodes: the shell of the clear volume (sloped floor, side faces, flat ceiling), every face
// wound and lit facing out of the room.
#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"

#include <cmath>

namespace kelvo::cad::CADSceneGraph {

namespace {

// The triangle indices refer to `punkte` of this same value, not to the caller's polygon: with
// holes, the triangulation brings its own point list.
struct Flaechenzerlegung {
    std::vector<CADPoint> punkte;
    std::vector<CADGeometrie::Dreieck> dreiecke; // counter-clockwise seen from above
};

std::optional<Flaechenzerlegung> zerlege(const std::vector<CADPoint>& polygon,
                                         const std::vector<std::vector<CADPoint>>& loecher) {
    // A simple outline of n corners splits into exactly n - 2 triangles, 2 for a rectangle.
    // Another count means that the triangulation did not cover the outline, and the result is
    // dropped as a whole.
    if (loecher.empty()) {
        auto d = CADGeometrie::trianguliere(polygon);
        // The size is tested first because `size() - 2` is unsigned and would wrap round for fewer
        // than two corners.
        if (polygon.size() < 3 || d.size() != polygon.size() - 2) return std::nullopt;
        return Flaechenzerlegung{polygon, std::move(d)};
    }
    auto t = CADGeometrie::trianguliereMitLoechern(polygon, loecher);
    if (!t) return std::nullopt;
    return Flaechenzerlegung{std::move(t->punkte), std::move(t->dreiecke)};
}

CADSzenenVektor v(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

CADSzenenKnoten mitGeometrie(CADSzenenGeometrie g, const CADSzenenMaterialZeiger& material) {
    g.materialien = {material};
    CADSzenenKnoten k;
    k.geometrie = std::make_shared<const CADSzenenGeometrie>(std::move(g));
    return k;
}

} // namespace

// Floor and side faces become one geometry with one index list, hence one material; the ceiling is
// left to `polygonFlaeche`. z0 and z1 are absolute heights, while `bodenHoehe` gives the floor's
// height above z0 at a point.
std::optional<CADSzenenGeometrie> raumBoden(const std::vector<CADPoint>& polygon,
                                            const std::vector<std::vector<CADPoint>>& loecher, double z0,
                                            double z1,
                                            const std::function<double(const CADPoint&)>& bodenHoehe) {
    if (polygon.size() <= 2) return std::nullopt;
    const auto z = zerlege(polygon, loecher);
    if (!z) return std::nullopt;
    const auto& P = z->punkte;
    const CADPoint p0 = P[0], p1 = P.size() > 1 ? P[1] : P[0];
    const double h0 = bodenHoehe(p0), h1 = bodenHoehe(p1);
    const double ex = p1.x - p0.x, ey = p1.y - p0.y, f = std::hypot(ex, ey);
    CADSzenenVektor N{0, 0, -1};
    if (f > 1e-9) {
        const double s = (h1 - h0) / f, wx = ex / f, wy = ey / f, g = std::sqrt(s * s + 1);
        N = v(-s * wx / g, -s * wy / g, -1 / g);
    }
    CADSzenenGeometrie geo;
    std::vector<std::int32_t> indizes;
    auto ecke = [&](const CADSzenenVektor& p, const CADSzenenVektor& n) {
        geo.ecken.push_back(p);
        geo.normalen.push_back(n);
    };
    // The triangles face up as triangulated; the floor faces down, out of the room. Wound as
    // triangulated, the floor would face up against its own normal, and the exporters and the print
    // check, which read the winding, would see the room's shell inside out.
    for (const auto& t : z->dreiecke) {
        for (const std::size_t i : {t.a, t.c, t.b}) {
            // Taken before `ecke` appends, so the size is the index of the corner about to be
            // added.
            indizes.push_back(static_cast<std::int32_t>(geo.ecken.size()));
            ecke(v(P[i].x, P[i].y, z0 + bodenHoehe(P[i])), N);
        }
    }
    // Ring 0 is the outline and the later ones are holes; the choice of side below depends on this
    // order.
    std::vector<const std::vector<CADPoint>*> ringe{&polygon};
    for (const auto& l : loecher)
        ringe.push_back(&l);
    for (std::size_t r = 0; r < ringe.size(); ++r) {
        const auto& ring = *ringe[r];
        const std::size_t k = ring.size();
        // Out of the room: to the right of a counter-clockwise outline, into the hole for a hole. A
        // zero normal would reach the exported meshes as (0, 0, 1): every side face lit as if it
        // faced up.
        const bool gegenUhr = CADGeometrie::polygonFlaecheVorzeichen(ring) >= 0;
        // True for a counter-clockwise outline and a clockwise hole, false for the other two
        // cases. The rings may therefore come in either direction.
        const bool rechts = (r == 0) == gegenUhr;
        for (std::size_t j = 0; j < k; ++j) {
            const CADPoint& a = ring[j];
            const CADPoint& b = ring[(j + 1) % k];
            const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
            // A repeated point gives an edge of length zero, which has no direction and would
            // divide by zero below.
            if (!(l > 0)) continue;
            // For the edge from (0, 0) to (4, 0) of a counter-clockwise outline, l is 4 and the
            // normal is (0, -1, 0), pointing away from the room above the edge.
            const CADSzenenVektor n = rechts ? v(dy / l, -dx / l, 0) : v(-dy / l, dx / l, 0);
            // t is the first of four new corners: a and b on the floor, then b and a at the
            // ceiling. Edges do not share corners, since neighbouring faces need different normals
            // at the same point. The lower corners follow the floor height, so the side face
            // closes against a sloped floor.
            const auto t = static_cast<std::int32_t>(geo.ecken.size());
            ecke(v(a.x, a.y, z0 + bodenHoehe(a)), n);
            ecke(v(b.x, b.y, z0 + bodenHoehe(b)), n);
            ecke(v(b.x, b.y, z1), n);
            ecke(v(a.x, a.y, z1), n);
            // The winding has to agree with the normal. In the example above, t, t + 1, t + 3 runs
            // along x and then up, which faces (0, -1, 0); the other branch reverses the turn for
            // a normal on the left.
            if (rechts) {
                indizes.insert(indizes.end(), {t, t + 1, t + 3, t + 1, t + 2, t + 3});
            } else {
                indizes.insert(indizes.end(), {t, t + 3, t + 1, t + 1, t + 3, t + 2});
            }
        }
    }
    if (geo.ecken.empty()) return std::nullopt;
    geo.elemente = {std::move(indizes)};
    return geo;
}

std::optional<CADSzenenGeometrie> polygonFlaeche(const std::vector<CADPoint>& polygon,
                                                 const std::vector<std::vector<CADPoint>>& loecher, double z,
                                                 bool normaleNachOben) {
    if (polygon.size() < 3) return std::nullopt;
    const auto zl = zerlege(polygon, loecher);
    if (!zl) return std::nullopt;
    CADSzenenGeometrie geo;
    const CADSzenenVektor n{0, 0, normaleNachOben ? 1.0f : -1.0f};
    // The whole face is flat with one normal, so triangles share their corners here and the
    // indices from `zerlege` can be used directly.
    for (const auto& p : zl->punkte) {
        geo.ecken.push_back(v(p.x, p.y, z));
        geo.normalen.push_back(n);
    }
    std::vector<std::int32_t> indizes;
    for (const auto& t : zl->dreiecke) {
        const auto a = static_cast<std::int32_t>(t.a), b = static_cast<std::int32_t>(t.b),
                   c = static_cast<std::int32_t>(t.c);
        // A face whose normal points down is wound to match it, as the floor is.
        if (normaleNachOben) {
            indizes.insert(indizes.end(), {a, b, c});
        } else {
            indizes.insert(indizes.end(), {a, c, b});
        }
    }
    geo.elemente = {std::move(indizes)};
    return geo;
}

std::optional<CADSzenenKnoten> raumKnoten(const Raum& raum, const Geschoss& geschoss,
                                          const CADSzenenMaterialZeiger& bodenMaterial) {
    if (raum.umriss.size() <= 2) return std::nullopt;
    // The shell is built on an outline offset by 1 at every edge, not on the room's outline
    // itself. The holes below are offset with the opposite sign.
    const auto innen =
        CADGeometrie::polygonInnenOffset(raum.umriss, std::vector<double>(raum.umriss.size(), 1.0));
    // An outline that the offset leaves with too few corners, or that no longer triangulates
    // fully, gives no node. The size test comes first to keep the unsigned subtraction from
    // wrapping.
    if (innen.size() <= 2 || CADGeometrie::trianguliere(innen).size() != innen.size() - 2)
        return std::nullopt;
    std::vector<std::vector<CADPoint>> loecher;
    for (const auto& l : raum.loecher) {
        if (l.size() >= 3)
            loecher.push_back(CADGeometrie::polygonInnenOffset(l, std::vector<double>(l.size(), -1.0)));
    }
    // The clear height counts from the shifted floor base: level 3000, offset 50 and clear height
    // 2500 give z0 = 3050 and z1 = 5550.
    const double z0 = geschoss.hoehenlage + raum.fussbodenVersatz, z1 = z0 + raum.lichteHoehe;
    CADSzenenKnoten knoten;
    knoten.name = raum.id.uuidString();
    // Floor and ceiling are added independently. If the outline with its holes cannot be
    // triangulated, both are missing and the room's node is returned without children.
    if (auto boden =
            raumBoden(innen, loecher, z0, z1, [&](const CADPoint& p) { return raum.bodenHoeheMm(p); })) {
        knoten.kinder.push_back(mitGeometrie(std::move(*boden), bodenMaterial));
    }
    // The ceiling is a child of its own because it has its own material. Its normal points up,
    // which is out of the room.
    if (auto decke = polygonFlaeche(innen, loecher, z1, true)) {
        knoten.kinder.push_back(mitGeometrie(std::move(*decke), CADSceneMaterialien::decke()));
    }
    return knoten;
}

} // namespace kelvo::cad::CADSceneGraph
