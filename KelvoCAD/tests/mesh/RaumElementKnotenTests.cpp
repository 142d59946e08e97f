// Room shells, nodes made from meshes, polyhedra and symbols, and the scene materials.
#include "KelvoCAD/mesh/CADSceneGraph.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/materials/CADMaterialTextur.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/mesh/CADSzeneMaterialAufloeser.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

using namespace kelvo;
using namespace kelvo::cad;
namespace SG = kelvo::cad::CADSceneGraph;

namespace {

// Builds single elements by hand, turns them into scene nodes and checks the vertices, normals,
// index lists, transforms and materials that come out. Rooms come from this helper with a height
// of 2500 and no holes or slope, and tests change those fields before building. The helpers spanne
// and wicklungPasst then read the finished geometry. The material tests go through the resolver
// with a counting or plain tile painter, and the last one walks the node tree of a whole document.
Raum raum(std::vector<CADPoint> umriss) {
    Raum r(UUID::generate(), {}, {}, std::move(umriss), "Raum", {}, 2500, {}, std::nullopt, std::nullopt,
           std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    return r;
}

const std::vector<CADPoint> rechteck{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};

// The range starts inverted, so the first vertex sets both ends on each axis. For geometry without
// vertices lo stays above hi.
struct Spanne {
    float lo[3] = {1e30f, 1e30f, 1e30f};
    float hi[3] = {-1e30f, -1e30f, -1e30f};
};

// Runs over the vertex list, not the index lists, and applies no node transform. The room tests
// can compare storey heights with it because those are already part of the vertex coordinates.
Spanne spanne(const CADSzenenGeometrie& g) {
    Spanne s;
    for (const auto& e : g.ecken) {
        const float v[3] = {e.x, e.y, e.z};
        for (int k = 0; k < 3; ++k) {
            s.lo[k] = std::min(s.lo[k], v[k]);
            s.hi[k] = std::max(s.hi[k], v[k]);
        }
    }
    return s;
}

// Every indexed triangle's winding agrees with its first vertex's normal.
bool wicklungPasst(const CADSzenenGeometrie& g) {
    for (const auto& el : g.elemente) {
        // Each index list holds triples; the bound i + 2 skips an incomplete rest and also copes
        // with an empty list.
        for (std::size_t i = 0; i + 2 < el.size(); i += 3) {
            const auto &a = g.ecken[el[i]], &b = g.ecken[el[i + 1]], &c = g.ecken[el[i + 2]];
            const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
            // Cross product of the two edges from a. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,1),
            // so a stored normal of (0,0,-1) gives -1 below and the check fails.
            const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                 u[0] * v[1] - u[1] * v[0]};
            // This needs one normal per vertex. The polyhedron nodes below carry none and cannot
            // be checked this way.
            const auto& m = g.normalen[el[i]];
            // Zero counts as a failure too, so a triangle without area is reported as well as a
            // reversed one.
            if (n[0] * m.x + n[1] * m.y + n[2] * m.z <= 0) return false;
        }
    }
    return true;
}

// Elevation 0 lets the tests read room heights directly as z values.
const Geschoss eg{UUID::generate(), "EG", 0, 2750};

} // namespace

TEST(RaumKnoten, SchaleDesBeispiels) {
    const auto k = SG::raumKnoten(raum(rechteck), eg, CADSceneMaterialien::boden());
    ASSERT_TRUE(k);
    ASSERT_EQ(k->kinder.size(), 2u);
    const auto& boden = *k->kinder[0].geometrie;
    const auto& decke = *k->kinder[1].geometrie;
    EXPECT_EQ(boden.materialien[0], CADSceneMaterialien::boden());
    EXPECT_EQ(decke.materialien[0], CADSceneMaterialien::decke());
    const auto s = spanne(boden);
    // The shell is drawn in by 1 on each side: 0 becomes 1, 4000 becomes 3999 and 3000 becomes
    // 2999.
    EXPECT_EQ(s.lo[0], 1);
    EXPECT_EQ(s.hi[0], 3999);
    EXPECT_EQ(s.hi[1], 2999);
    EXPECT_EQ(s.lo[2], 0);
    // The floor's geometry also carries the side faces, which is why it reaches up to the room
    // height.
    EXPECT_EQ(s.hi[2], 2500);
    // 2 floor triangles (6 vertices) and 4 side quads
    ASSERT_EQ(boden.ecken.size(), 6u + 16u);
    // The floor vertices come first, so 0 to 5 belong to the floor and the sides start at 6. The
    // floor faces down, out of the room.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(boden.normalen[i], (CADSzenenVektor{0, 0, -1}));
    // The set folds the 16 side normals into their distinct directions. Exact float comparison
    // works here because the rectangle is parallel to the axes.
    std::set<std::pair<float, float>> seiten;
    for (std::size_t i = 6; i < boden.normalen.size(); ++i) {
        EXPECT_EQ(boden.normalen[i].z, 0);
        seiten.insert({boden.normalen[i].x, boden.normalen[i].y});
    }
    EXPECT_EQ(seiten, (std::set<std::pair<float, float>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}));
    EXPECT_TRUE(wicklungPasst(boden));
    for (const auto& n : decke.normalen)
        EXPECT_EQ(n, (CADSzenenVektor{0, 0, 1}));
    EXPECT_EQ(spanne(decke).lo[2], 2500);
    EXPECT_TRUE(wicklungPasst(decke));

    // Same ceiling instance across builds.
    const auto k2 = SG::raumKnoten(raum(rechteck), eg, CADSceneMaterialien::boden());
    // get() compares addresses, so an equal material built a second time would not pass.
    EXPECT_EQ(k2->kinder[1].geometrie->materialien[0].get(), decke.materialien[0].get());
}

TEST(RaumKnoten, HoehenGefaelleUndLoecher) {
    auto r = raum(rechteck);
    r.fussbodenVersatz = 50;
    const Geschoss og{UUID::generate(), "OG", 3000, 2750};
    auto k = SG::raumKnoten(r, og, CADSceneMaterialien::boden());
    // Storey elevation and floor offset add up: 3000 + 50. The ceiling is measured from the raised
    // floor, so it ends at 5550 and not at 5500.
    EXPECT_EQ(spanne(*k->kinder[0].geometrie).lo[2], 3050);
    EXPECT_EQ(spanne(*k->kinder[1].geometrie).lo[2], 3050 + 2500);

    r = raum(rechteck);
    r.gefaelle = CADGefaelle({1, 0}, 40);
    k = SG::raumKnoten(r, eg, CADSceneMaterialien::boden());
    // This reference points into the current k and must not be used after k is assigned again
    // further down.
    const auto& boden = *k->kinder[0].geometrie;
    for (std::size_t i = 0; i < 6; ++i) {
        // Each floor vertex has to lie on the height the room itself reports for that point. The
        // tolerance covers the step from double to the float vertices.
        EXPECT_NEAR(boden.ecken[i].z, r.bodenHoeheMm({boden.ecken[i].x, boden.ecken[i].y}), 1e-3);
        EXPECT_LT(boden.normalen[i].z, 0);
    }
    EXPECT_TRUE(wicklungPasst(boden));
    // The slope moves only the floor; the ceiling stays level at 2500.
    EXPECT_EQ(spanne(*k->kinder[1].geometrie).lo[2], 2500);

    r = raum(rechteck);
    // The second hole has just two points and encloses nothing. It adds no faces, otherwise the
    // last 16 vertices would not be those of the square hole.
    r.loecher = {{{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}, {{0, 0}, {1, 1}}};
    k = SG::raumKnoten(r, eg, CADSceneMaterialien::boden());
    const auto& mitLoch = *k->kinder[0].geometrie;
    // 4 outer and 4 hole side quads; the hole is widened to 1002 and its faces look into it.
    ASSERT_GE(mitLoch.ecken.size(), 32u);
    // The hole's four quads come last, 4 * 4 = 16 vertices.
    const std::size_t lochAnfang = mitLoch.ecken.size() - 16;
    float lo = 1e9f, hi = -1e9f;
    for (std::size_t i = lochAnfang; i < mitLoch.ecken.size(); ++i) {
        lo = std::min(lo, mitLoch.ecken[i].x);
        hi = std::max(hi, mitLoch.ecken[i].x);
        // Offset from the hole's centre (1500, 1500) times the normal: at x = 2001 with normal
        // (-1, 0) it is 501 * -1 = -501. A negative value means the face looks towards the centre.
        const double aussen = (mitLoch.ecken[i].x - 1500) * mitLoch.normalen[i].x +
                              (mitLoch.ecken[i].y - 1500) * mitLoch.normalen[i].y;
        EXPECT_LT(aussen, 0);
    }
    // The hole grows by 1 on each side, from 999 to 2001, just as the outer outline shrinks by 1.
    EXPECT_EQ(hi - lo, 1002);
    EXPECT_TRUE(wicklungPasst(mitLoch));

    // Two points span no area, so there is no node at all.
    EXPECT_FALSE(SG::raumKnoten(raum({{0, 0}, {1000, 0}}), eg, CADSceneMaterialien::boden()));
}

TEST(ElementKnoten, AusMeshUndReferenz) {
    CADMesh m{"Name",       "e",          {}, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {},
              std::nullopt, std::nullopt, {}};
    auto k = SG::knoten(m);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->name, "Name");
    EXPECT_EQ(k->geometrie->elemente, (std::vector<std::vector<std::int32_t>>{{0, 1, 2}}));
    EXPECT_EQ(k->geometrie->materialien[0], CADSceneMaterialien::koerper());
    // A tenth number begins a vertex that is never completed; it is dropped and the three full
    // ones remain.
    m.positionen.push_back(5);
    EXPECT_EQ(SG::knoten(m)->geometrie->ecken.size(), 3u);
    // Two numbers do not make a single vertex, so no node is made.
    m.positionen = {1, 2};
    EXPECT_FALSE(SG::knoten(m));

    CADMeshReferenz r(UUID::generate(), "Referenz", "", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, 1000, std::nullopt,
                      std::nullopt, std::nullopt);
    k = SG::referenzKnoten(r);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->name, r.id.uuidString());
    EXPECT_EQ(k->geometrie->materialien[0], CADSceneMaterialien::referenz());
    EXPECT_EQ(k->geometrie->ecken[1], (CADSzenenVektor{1, 0, 0}));
    // The reference was given no normals, so they follow from the corner order: (1,0,0) x (0,1,0)
    // = (0,0,1).
    for (const auto& n : k->geometrie->normalen)
        EXPECT_EQ(n, (CADSzenenVektor{0, 0, 1}));
}

TEST(ElementKnoten, KoerperUndTreppeAusIhrenMeshes) {
    CADKoerper k(UUID::generate(), UUID::generate(), UUID::generate(), "Körper", CADKoerper::Art::quader,
                 CADPoint3D{}, 0, 1000, 500, 2500, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    k.materialId = UUID::generate(); // the scene shows bodies in the shared body material whatever they name
    const auto kn = SG::koerperKnoten(k);
    ASSERT_TRUE(kn);
    EXPECT_EQ(kn->name, k.id.uuidString());
    // Six faces of two triangles with three corners of their own each: 6 * 2 * 3 = 36.
    EXPECT_EQ(kn->geometrie->ecken.size(), 36u);
    EXPECT_EQ(kn->geometrie->materialien[0], CADSceneMaterialien::koerper());
    k.hoehe = 0;
    EXPECT_FALSE(SG::koerperKnoten(k));

    CADDocument d = CADDocument::neu("Unbenannt");
    const CADTreppe t{UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, "T", {0, 0}, 0, 1000, 16, 2800,
                      std::nullopt};
    const auto tn = SG::treppeKnoten(t, d);
    ASSERT_TRUE(tn);
    EXPECT_EQ(tn->name, t.id.uuidString());
    EXPECT_EQ(tn->geometrie->ecken.size(), CADModellMeshes::treppenMesh(t, d)->eckenAnzahl());
    auto eine = t;
    // A single riser gives no stair mesh, and without a mesh there is no node.
    eine.steigungen = 1;
    EXPECT_FALSE(SG::treppeKnoten(eine, d));
}

TEST(ElementKnoten, PolyederEinElementJeFacette) {
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    p.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    p.facetten = {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}},
                  {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}};
    const auto k = SG::polyederKnoten(p);
    ASSERT_TRUE(k);
    // The corners stay shared between the facets here, unlike in the polyhedron's mesh, where each
    // triangle has its own three.
    EXPECT_EQ(k->geometrie->ecken.size(), 8u);
    EXPECT_TRUE(k->geometrie->normalen.empty());
    ASSERT_EQ(k->geometrie->elemente.size(), 6u);
    for (const auto& e : k->geometrie->elemente)
        EXPECT_EQ(e.size(), 6u);
    // A polyhedron without facets gets no node, although polyederMeshes still returns an empty
    // mesh for it.
    EXPECT_FALSE(SG::polyederKnoten(
        CADPolyeder(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {})));
}

TEST(ElementKnoten, SymbolePlatzhalterUndGeometrie) {
    CADSymbol s(UUID::generate(), "X", {}, {}, {1000, 2000, 0}, 90, 1.5, std::nullopt, std::nullopt,
                std::nullopt);
    const Geschoss og{UUID::generate(), "OG", 3000, 2750};
    // Without geometry of its own the symbol is shown as a box.
    const auto platz = SG::symbolKnoten(s, og, nullptr);
    EXPECT_EQ(platz.name, s.id.uuidString());
    const auto& g = *platz.geometrie;
    EXPECT_EQ(g.art, CADSzenenGeometrie::Art::quader);
    EXPECT_EQ(g.breite, 900);
    EXPECT_EQ(g.hoehe, 800);
    EXPECT_EQ(g.laenge, 900);
    EXPECT_EQ(g.materialien[0], CADSceneMaterialien::symbol());
    // The box is placed by its centre: storey 3000 plus half its height of 800 gives 3400.
    EXPECT_EQ(platz.inEltern({0, 0, 0}), (CADSzenenVektor{1000, 2000, 3400}));
    EXPECT_NEAR(platz.transform[0], 0, 1e-6); // own x along +y
    EXPECT_NEAR(platz.transform[1], 1, 1e-6);
    // The symbol's factor 1.5 does not act on the box: 400 above the centre is 3800, where scaling
    // would give 4000.
    const auto oben = platz.inEltern({0, 400, 0});
    EXPECT_NEAR(oben.z, 3800, 1e-3); // own y is up

    // Empty geometry is enough, since only the pointer and the transform are checked.
    auto eigene = std::make_shared<const CADSzenenGeometrie>();
    const auto mit = SG::symbolKnoten(s, og, eigene);
    EXPECT_EQ(mit.geometrie, eigene);
    // Turned a quarter about the vertical axis and scaled 1.5: own x lands on +y, own z stays up.
    const auto x = mit.inEltern({1, 0, 0});
    EXPECT_NEAR(x.x, 1000, 1e-3);
    EXPECT_NEAR(x.y, 2001.5, 1e-3);
    // Own geometry keeps its origin at storey height, without the half-height lift the box gets.
    EXPECT_NEAR(x.z, 3000, 1e-3);
    EXPECT_NEAR(mit.inEltern({0, 0, 1}).z, 3001.5, 1e-3);
}

TEST(SzeneMaterial, AufloesenCacheUndSkalierung) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const UUID rot = UUID::generate();
    const UUID holz = UUID::generate();
    d.materialien.push_back(CADRohElement{
        json::JSONValue::parse(R"({"id":")" + rot.uuidString() +
                               R"(","farbe":{"r":1,"g":0,"b":0},"musterArt":"ohne","skalierung":500})")});
    // This entry leaves out the repeat length on purpose of the default case checked below, where
    // it is read as 500.
    d.materialien.push_back(CADRohElement{json::JSONValue::parse(
        R"({"id":")" + holz.uuidString() + R"(","farbe":{"r":0.5,"g":0.4,"b":0.3},"musterArt":"holz"})")});
    int gemalt = 0;
    // The painter captures gemalt by reference and counts its calls. It expects wood only, because
    // a material without a pattern must not ask for a tile.
    CADSzeneMaterialAufloeser a(
        d, {}, [&](const CADSzenenMaterialQuelle& q, int px) -> std::optional<CADDruckTextur> {
            ++gemalt;
            EXPECT_EQ(q.musterArt, "holz");
            return CADDruckTextur::ausBild(
                px, px, std::vector<std::uint8_t>(static_cast<std::size_t>(px * px * 4), 255));
        });

    Wand w1(UUID(), UUID(), UUID(), {}, {}, 200, 2800, WandAusrichtung::mittig, "", "vollwand", std::nullopt,
            rot);
    const Wand w2(UUID(), UUID(), UUID(), {}, {}, 200, 2800, WandAusrichtung::mittig, "", "vollwand",
                  std::nullopt, rot);
    const Wand ohne(UUID(), UUID(), UUID(), {}, {}, 200, 2800, WandAusrichtung::mittig, "", "vollwand",
                    std::nullopt, UUID::generate());
    // An id that is not found gives the shared wall material and leaves the cache empty.
    EXPECT_EQ(a.wandMaterial(ohne), CADSceneMaterialien::wand());
    EXPECT_EQ(a.cacheGroesse(), 0u);
    const auto m1 = a.wandMaterial(w1);
    // Two walls naming the same material get the same cached result.
    EXPECT_EQ(m1, a.wandMaterial(w2));
    EXPECT_EQ(m1->farbe, (CADFarbe{1, 0, 0}));
    EXPECT_FALSE(m1->bild);
    // Without an image the factor stays 1, whatever the stored repeat length says.
    EXPECT_EQ(m1->texturSkalierung, 1);
    EXPECT_TRUE(m1->doppelseitig);

    w1.materialId = holz;
    const auto h = a.wandMaterial(w1);
    ASSERT_TRUE(h->bild);
    EXPECT_EQ(h->bild->breite, 128);
    EXPECT_EQ(h->texturSkalierung, 1); // 500 mm read as the default repeat
    EXPECT_TRUE(h->wiederholen);
    a.wandMaterial(w1);
    // The wood was resolved twice but painted once; the second call came from the cache.
    EXPECT_EQ(gemalt, 1);

    // The factor is 500 divided by the repeat length, so 250 gives 2. Lengths below 1 and NaN act
    // like a length of 1 and give 500.
    const std::pair<double, float> faelle[] = {{0, 500},   {-3, 500}, {0.5, 500},
                                               {NAN, 500}, {500, 1},  {250, 2}};
    for (const auto& [skalierung, s] : faelle) {
        CADSzeneMaterialAufloeser b(
            d, {}, [](const CADSzenenMaterialQuelle&, int px) -> std::optional<CADDruckTextur> {
                return CADDruckTextur::ausBild(
                    px, px, std::vector<std::uint8_t>(static_cast<std::size_t>(px * px * 4), 0));
            });
        EXPECT_EQ(b.szeneMaterial({UUID::generate(), {}, "beton", skalierung})->texturSkalierung, s)
            << skalierung;
    }
    // No tile painter: the grey tile colour, cached like any other.
    CADSzeneMaterialAufloeser grau(d);
    const auto g = grau.szeneMaterial({UUID::generate(), {1, 1, 1}, "putz", 300});
    // The white passed in is not used; a pattern that cannot be painted shows the grey.
    EXPECT_EQ(g->farbe, (CADFarbe{0.8, 0.8, 0.8}));
    EXPECT_EQ(grau.cacheGroesse(), 1u);
}

TEST(SzeneMaterial, ModellbauZeigtDieKachelEinesKatalogmaterials) {
    // The built-in wood is not stored in the document; the model's node tree still finds it and
    // paints its own tile, repeated at its repeat length.
    CADDocument d = CADDocument::neu("Unbenannt");
    Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {4000, 0}, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand", std::nullopt, CADMaterialKatalog::holz().id);
    d.waende.push_back(w);

    const auto baum = SG::knoten(d, {});
    std::vector<CADSzenenMaterialZeiger> gefunden;
    // std::function gives the lambda a name it can call itself by; a plain auto lambda could not
    // recurse like this.
    const std::function<void(const CADSzenenKnoten&)> sammle = [&](const CADSzenenKnoten& k) {
        // Nodes that only group others have no geometry, and a material may be empty or have no
        // image.
        if (k.geometrie)
            for (const auto& m : k.geometrie->materialien)
                if (m && m->bild) gefunden.push_back(m);
        for (const auto& c : k.kinder)
            sammle(c);
    };
    sammle(baum);
    // Stops the test here, as the checks below read the first entry.
    ASSERT_FALSE(gefunden.empty());
    const auto& holz = CADMaterialKatalog::holz();
    const auto kachel = CADMaterialTextur::kachelBytes(holz, 128);
    ASSERT_TRUE(kachel);
    EXPECT_EQ(gefunden[0]->bild->breite, 128);
    EXPECT_EQ(gefunden[0]->bild->rgba, kachel->rgba); // opaque: premultiplying changes nothing
    // The same rule as in the resolver cases: 500 divided by the material's repeat length.
    EXPECT_FLOAT_EQ(gefunden[0]->texturSkalierung, static_cast<float>(500 / holz.skalierung));
    EXPECT_TRUE(gefunden[0]->wiederholen);

    // An unknown pattern kind paints nothing: the grey stand-in.
    EXPECT_FALSE(CADSzeneMaterialAufloeser::materialKachel({UUID::generate(), {}, "kork", 500}, 128));
}
