/*
 * Builds the scene nodes that help the viewer find their bearings, plus a flat cross for the plan
 * view. The plan extent of the document is measured first, and a single length L derived from it
 * scales the origin marker and the arrows, while the grid takes its reach from the same extent and
 * its spacing from the document. Small mesh helpers fill vertices and indices, and one closing
 * helper attaches a material and turns the mesh into a shared constant object. The nodes are then
 * hung under one named container.
 */
#include "KelvoCAD/scene/CADKSAnzeige.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad::CADKSAnzeige {

namespace {

// A standard platform palette's red, green, blue and grey.
constexpr CADFarbe rot{1.0, 0.231, 0.188};
constexpr CADFarbe gruen{0.204, 0.78, 0.349};
constexpr CADFarbe blau{0.0, 0.478, 1.0};
constexpr CADFarbe grau{0.557, 0.557, 0.576};

// Steps around the circumference of spheres, cylinders and cones; 24 steps are 15 degrees each.
constexpr int segmente = 24;

// Explicit narrowing, because a braced initialiser does not accept a computed double where a float
// is expected.
float f(double v) {
    return static_cast<float>(v);
}

CADSzenenMaterialZeiger material(const CADFarbe& farbe, double alpha = 1,
                                 std::optional<CADFarbe> emission = std::nullopt) {
    CADSzenenMaterial m;
    m.farbe = farbe;
    m.alpha = alpha;
    m.emission = emission;
    return std::make_shared<const CADSzenenMaterial>(std::move(m));
}

// The meshes built here have a single index list, so a single material is enough. The geometry is
// frozen behind a pointer to const and must be complete before this call.
CADSzenenGeometrieZeiger fertig(CADSzenenGeometrie g, CADSzenenMaterialZeiger m) {
    g.materialien = {std::move(m)};
    return std::make_shared<const CADSzenenGeometrie>(std::move(g));
}

// A sphere of radius r about the origin.
CADSzenenGeometrie kugel(double r) {
    CADSzenenGeometrie g;
    constexpr int ringe = 12;
    for (int i = 0; i <= ringe; ++i) {
        const double t = std::numbers::pi * i / ringe;
        // The end value is included, so the first column is repeated at the full turn. A ring thus
        // has 25 vertices, and 13 rings give 325.
        for (int j = 0; j <= segmente; ++j) {
            const double p = 2 * std::numbers::pi * j / segmente;
            const CADSzenenVektor n{f(std::sin(t) * std::cos(p)), f(std::sin(t) * std::sin(p)),
                                    f(std::cos(t))};
            // The unit normal is stored before scaling; the vertex is the same direction times r.
            g.normalen.push_back(n);
            g.ecken.push_back({f(r * n.x), f(r * n.y), f(r * n.z)});
        }
    }
    std::vector<std::int32_t> idx;
    for (int i = 0; i < ringe; ++i)
        for (int j = 0; j < segmente; ++j) {
            // a lies on ring i and b directly below it on the next ring. For i = 1 and j = 2 they
            // are 27 and 52, giving the triangles 27, 52, 28 and 28, 52, 53, both
            // counter-clockwise seen from outside.
            const std::int32_t a = i * (segmente + 1) + j, b = a + segmente + 1;
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    g.elemente = {std::move(idx)};
    return g;
}

// A cylinder or cone along +y, centred on the origin; side faces only plus the bottom disc.
CADSzenenGeometrie kegelstumpf(double rUnten, double rOben, double hoehe) {
    CADSzenenGeometrie g;
    std::vector<std::int32_t> idx;
    const double h = hoehe / 2;
    // Segments share no vertices: each adds four corners and its own disc centre, 120 vertices in
    // total. The index base must therefore be read before the corners are appended.
    for (int j = 0; j < segmente; ++j) {
        const double p0 = 2 * std::numbers::pi * j / segmente, p1 = 2 * std::numbers::pi * (j + 1) / segmente;
        const auto basis = static_cast<std::int32_t>(g.ecken.size());
        g.ecken.push_back({f(rUnten * std::cos(p0)), f(-h), f(rUnten * std::sin(p0))});
        g.ecken.push_back({f(rUnten * std::cos(p1)), f(-h), f(rUnten * std::sin(p1))});
        g.ecken.push_back({f(rOben * std::cos(p1)), f(h), f(rOben * std::sin(p1))});
        g.ecken.push_back({f(rOben * std::cos(p0)), f(h), f(rOben * std::sin(p0))});
        // Corners run bottom p0, bottom p1, top p1, top p0, and this order makes the faces point
        // outwards. With rOben = 0 the two top corners coincide, so the first triangle has no area
        // and the second forms the cone.
        idx.insert(idx.end(), {basis, basis + 3, basis + 2, basis, basis + 2, basis + 1});
        // Bottom disc.
        const auto mitte = static_cast<std::int32_t>(g.ecken.size());
        g.ecken.push_back({0, f(-h), 0});
        idx.insert(idx.end(), {mitte, basis, basis + 1});
    }
    g.elemente = {std::move(idx)};
    return g;
}

// Shaft and tip share one material. Both meshes are centred on their own origin, so the tip has to
// be shifted onto the shaft, and `lage` then places the pair in the scene.
CADSzenenKnoten pfeil(double L, const CADFarbe& farbe, const CADSzenenKnoten::Matrix& lage) {
    const double r = 0.015 * L;
    const auto m = material(farbe);
    CADSzenenKnoten schaft;
    schaft.geometrie = fertig(kegelstumpf(r, r, 0.82 * L), m);
    CADSzenenKnoten spitze;
    spitze.geometrie = fertig(kegelstumpf(3 * r, 0, 0.18 * L), m);
    // Element 13 is the shift along y. The shaft ends at 0.41 L and half the tip is 0.09 L, so the
    // tip's base meets the shaft's end; the arrow reaches from -0.41 L to 0.59 L.
    spitze.transform[13] = f(0.41 * L + 0.09 * L);
    CADSzenenKnoten k;
    k.transform = lage;
    k.kinder = {std::move(schaft), std::move(spitze)};
    return k;
}

double diagonale(const Ausdehnung& a) {
    return std::hypot(a.maxX - a.minX, a.maxY - a.minY);
}

// Largest number of grid lines per direction.
constexpr int maxRasterLinien = 250;

// Wall reference lines, room outlines and body positions, with the origin.
Ausdehnung modellAusdehnung(const CADDocument& d) {
    using Art = CADAuswahl::Art;
    // A model lying between (2000, 1000) and (6000, 4000) yields the extent (0, 0) to (6000,
    // 4000).
    CADGrenzen g;
    CADElementArten::nimmGrenzen(d, {Art::wand, Art::raum, Art::koerper}, g);
    // The origin is always inside.
    return {std::min(0.0, g.minX), std::min(0.0, g.minY), std::max(0.0, g.maxX), std::max(0.0, g.maxY)};
}

// max(600, diagonal / 10).
double symbolLaenge(const Ausdehnung& a) {
    // An extent of 6000 by 8000 has the diagonal 10000 and gives 1000; up to a diagonal of 6000
    // the lower bound of 600 holds.
    return std::max(600.0, diagonale(a) / 10);
}

// Lines in the plane z = 0, two vertices per line, first those parallel to y.
CADSzenenKnoten rasterKnoten(const CADDocument& dokument, const Ausdehnung& a) {
    // Without a document grid the spacing is 1000. The lower bound of 1 keeps the divisions by s
    // below away from zero.
    const double s = dokument.rasterMm ? std::max(1.0, *dokument.rasterMm) : 1000.0;
    // The grid overhangs the model by a fifth of the diagonal, at least 200, plus one cell:
    // diagonal 5000 and spacing 500 give 1500.
    const double rand = std::max(1000.0, diagonale(a)) * 0.2 + s;
    const double x0 = a.minX - rand, x1 = a.maxX + rand, y0 = a.minY - rand, y1 = a.maxY + rand;
    CADSzenenGeometrie g;
    g.art = CADSzenenGeometrie::Art::linien;
    // Counted steps from the first line, so a small spacing does not add up rounding errors.
    const double erstesX = std::ceil(x0 / s) * s, erstesY = std::ceil(y0 / s) * s;
    // The count limit bounds the mesh whatever the spacing: at most 250 lines per direction, 1000
    // vertices altogether.
    for (int i = 0; i < maxRasterLinien && erstesX + i * s <= x1; ++i) {
        const double x = erstesX + i * s;
        g.ecken.push_back({f(x), f(y0), 0});
        g.ecken.push_back({f(x), f(y1), 0});
    }
    for (int i = 0; i < maxRasterLinien && erstesY + i * s <= y1; ++i) {
        const double y = erstesY + i * s;
        g.ecken.push_back({f(x0), f(y), 0});
        g.ecken.push_back({f(x1), f(y), 0});
    }
    // Each line owns its two vertices, so the index list simply counts up.
    std::vector<std::int32_t> idx(g.ecken.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = static_cast<std::int32_t>(i);
    g.elemente = {std::move(idx)};
    CADSzenenKnoten k;
    k.name = rasterName;
    k.geometrie = fertig(std::move(g), material(grau, 0.35));
    return k;
}

} // namespace

CADSzenenKnoten knoten(const CADDocument& dokument) {
    const Ausdehnung a = modellAusdehnung(dokument);
    const double L = symbolLaenge(a);

    CADSzenenKnoten ursprung;
    ursprung.name = ursprungName;
    // A white sphere that also emits grey; its radius of 0.035 L stays clear of the arrows, which
    // begin at 0.09 L.
    ursprung.geometrie = fertig(kugel(0.035 * L), material({1, 1, 1}, 1, grau));

    CADSzenenKnoten gizmo;
    gizmo.name = gizmoName;
    const float h = f(0.5 * L);
    // Each arrow is built along its own +y and turned onto its axis.
    gizmo.kinder.push_back(pfeil(L, rot, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, h, 0, 0, 1}));
    // Green needs no turn, only the shift by h = 0.5 L. Translations sit in elements 12 to 14, and
    // elements 4 to 6 say where the arrow's own +y goes: to +x for red, to +z for blue.
    gizmo.kinder.push_back(pfeil(L, gruen, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, h, 0, 1}));
    gizmo.kinder.push_back(pfeil(L, blau, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, h, 1}));

    CADSzenenKnoten container;
    container.name = containerName;
    container.kinder = {std::move(ursprung), std::move(gizmo), rasterKnoten(dokument, a)};
    return container;
}

std::vector<CADPoint> ursprungsMarke2D(double laenge) {
    // A length of 50 still draws strokes reaching 100 to each side.
    const double l = std::max(100.0, laenge);
    return {{-l, 0}, {l, 0}, {0, -l}, {0, l}};
}

} // namespace kelvo::cad::CADKSAnzeige
