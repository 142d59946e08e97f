// Nodes of elements that come as triangle meshes, of polyhedra and of placed symbols.
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad::CADSceneGraph {

namespace {

float f(double v) {
    return static_cast<float>(v);
}

// Consecutive vertex triples as triangles; a normal list that is too short is filled with (0, 0, 1)
// component by component.
std::optional<CADSzenenKnoten> eingewickelt(const std::vector<double>& pos, const std::vector<double>& nor,
                                            const CADSzenenMaterialZeiger& material, std::string name) {
    // Fewer than three numbers do not make a vertex, so there is no node at all. Above that, the
    // division by three drops a remainder: 10 numbers give n = 3 and the last number is never
    // read.
    if (pos.size() <= 2) return std::nullopt;
    const std::size_t n = pos.size() / 3;
    CADSzenenGeometrie g;
    g.ecken.reserve(n);
    g.normalen.reserve(n);
    std::vector<std::int32_t> indizes(n);
    for (std::size_t k = 0; k < n; ++k) {
        g.ecken.push_back({f(pos[3 * k]), f(pos[3 * k + 1]), f(pos[3 * k + 2])});
        // The index counts single components, so a normal list that breaks off inside a vertex
        // keeps what it has: with four values, the second vertex gets (nor[3], 0, 1).
        auto teil = [&](std::size_t i, double vorgabe) { return i < nor.size() ? nor[i] : vorgabe; };
        g.normalen.push_back({f(teil(3 * k, 0)), f(teil(3 * k + 1, 0)), f(teil(3 * k + 2, 1))});
        // Corners are not shared between triangles. Index k points at vertex k, so neighbouring
        // triangles can carry different normals at the same place.
        indizes[k] = static_cast<std::int32_t>(k);
    }
    g.elemente = {std::move(indizes)};
    g.materialien = {material};
    CADSzenenKnoten k;
    k.name = std::move(name);
    k.geometrie = std::make_shared<const CADSzenenGeometrie>(std::move(g));
    return k;
}

} // namespace

// The node takes the mesh's own name here, while the element builders below use the element's id.
std::optional<CADSzenenKnoten> knoten(const CADMesh& mesh) {
    return eingewickelt(mesh.positionen, mesh.normalen, CADSceneMaterialien::koerper(), mesh.name);
}

std::optional<CADSzenenKnoten> treppeKnoten(const CADTreppe& treppe, const CADDocument& dokument) {
    const auto m = CADModellMeshes::treppenMesh(treppe, dokument);
    if (!m) return std::nullopt;
    return eingewickelt(m->positionen, m->normalen, CADSceneMaterialien::koerper(), treppe.id.uuidString());
}

std::optional<CADSzenenKnoten> koerperKnoten(const CADKoerper& koerper) {
    const auto m = CADModellMeshes::mesh(koerper, CADDruckPreset::standard);
    if (!m) return std::nullopt;
    return eingewickelt(m->positionen, m->normalen, CADSceneMaterialien::koerper(), koerper.id.uuidString());
}

std::optional<CADSzenenKnoten> referenzKnoten(const CADMeshReferenz& referenz) {
    return eingewickelt(referenz.positionen, referenz.normalen, CADSceneMaterialien::referenz(),
                        referenz.id.uuidString());
}

// The vertices are copied once and in the polyhedron's order, so the triangle indices can be used
// unchanged as indices into `ecken`. No normals are written, unlike in `eingewickelt`, and the
// facets get separate index lists.
std::optional<CADSzenenKnoten> polyederKnoten(const CADPolyeder& polyeder) {
    const auto T = CADPolyederGeometrie::dreiecke(polyeder);
    if (T.empty()) return std::nullopt;
    CADSzenenGeometrie g;
    for (const auto& p : polyeder.vertices)
        g.ecken.push_back({f(p.x), f(p.y), f(p.z)});
    // Runs on through T across all facets. This relies on `dreiecke` listing the triangles facet
    // by facet in the order of `facetten`: with counts 2 and 1, facet 0 takes T[0] and T[1], and
    // facet 1 takes T[2].
    std::size_t naechstes = 0;
    for (int i = 0; i < static_cast<int>(polyeder.facetten.size()); ++i) {
        const std::size_t m = CADPolyederGeometrie::dreieckeDerFlaeche(polyeder, i).size();
        std::vector<std::int32_t> element;
        // The second condition ends the reading at the end of T if the counts per facet add up to
        // more than T holds.
        for (std::size_t k = 0; k < m && naechstes < T.size(); ++k, ++naechstes) {
            element.insert(element.end(), {T[naechstes].a, T[naechstes].b, T[naechstes].c});
        }
        // A facet without triangles still adds an empty list, so a position in `elemente` remains
        // the facet's index.
        g.elemente.push_back(std::move(element));
    }
    g.materialien = {CADSceneMaterialien::koerper()};
    CADSzenenKnoten k;
    k.name = polyeder.id.uuidString();
    k.geometrie = std::make_shared<const CADSzenenGeometrie>(std::move(g));
    return k;
}

CADSzenenKnoten symbolKnoten(const CADSymbol& symbol, const Geschoss& geschoss,
                             const CADSzenenGeometrieZeiger& geometrie) {
    const double r = symbol.drehungGrad * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    const auto& p = symbol.einfuegepunkt;
    CADSzenenKnoten k;
    k.name = symbol.id.uuidString();
    if (geometrie) {
        // Turned about the vertical axis: the model frame and the symbols' models are z-up, so a
        // turn about the node's own y axis would tip a turned symbol over onto its side.
        const double m = symbol.skalierung;
        // The model is shared through the pointer; position, turn and scale are held by the
        // transform alone.
        k.geometrie = geometrie;
        // Stored column by column: the images of x, y and z, then the position. With 90 degrees
        // and scale 2, x goes to (0, 2, 0), y to (-2, 0, 0) and z to (0, 0, 2).
        k.transform = {f(m * c), f(m * s), 0,      0,      f(-m * s),
                       f(m * c), 0,        0,      0,      0,
                       f(m),     0,        f(p.x), f(p.y), f(geschoss.hoehenlage + p.z),
                       1};
        return k;
    }
    // The scale acts on the footprint but not on the height: scale 2 without a stored height gives
    // a box 1200 wide, 800 high and 1200 long.
    const double w = 600 * symbol.skalierung, h = symbol.hoehe.value_or(800);
    auto g = std::make_shared<CADSzenenGeometrie>();
    g->art = CADSzenenGeometrie::Art::quader;
    g->breite = w;
    g->hoehe = h;
    g->laenge = w;
    g->materialien = {CADSceneMaterialien::symbol()};
    k.geometrie = std::move(g);
    // Unlike the models, the box has its height along its own y axis, so the second column sends y
    // to the vertical. The third column (s, -c, 0) is the cross product of the first two, which
    // keeps the box from being mirrored. Adding h / 2 puts its underside at the insertion height.
    k.transform = {
        f(c), f(s), 0, 0, 0, 0, 1, 0, f(s), f(-c), 0, 0, f(p.x), f(p.y), f(geschoss.hoehenlage + p.z + h / 2),
        1};
    return k;
}

} // namespace kelvo::cad::CADSceneGraph
