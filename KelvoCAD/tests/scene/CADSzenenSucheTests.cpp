// The scene layer's round primitives, bounding spheres, projection to view coordinates and hit tests
// at a view point.
#include "KelvoCAD/mesh/CADSzenenGrundkoerper.hpp"
#include "KelvoCAD/scene/CADSzenenSuche.hpp"
#include "KelvoCAD/scene/CADSzenenTreffer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

using namespace kelvo::cad;
namespace SZ = kelvo::cad::CADSzenenSuche;
namespace GK = kelvo::cad::CADSzenenGrundkoerper;

namespace {

// Checks the geometry helpers of the scene layer on small hand-built node trees whose results can
// be worked out on paper. The helpers here build a node with its own translation, a box and a
// camera looking along positive y; the tests feed them to the mesh builder, the bounding sphere,
// the name search, the projection and the hit test. Paths are child indices counted from the root,
// and the prebuilt index is held against the plain search on the same tree.
CADSzenenKnoten mit(std::string name, CADSzenenGeometrie g, CADPoint3D an = {}) {
    CADSzenenKnoten k;
    k.name = std::move(name);
    k.geometrie = std::make_shared<const CADSzenenGeometrie>(std::move(g));
    k.transform[12] = static_cast<float>(an.x);
    k.transform[13] = static_cast<float>(an.y);
    k.transform[14] = static_cast<float>(an.z);
    return k;
}

CADSzenenGeometrie quader(double b, double h, double l) {
    CADSzenenGeometrie g;
    g.art = CADSzenenGeometrie::Art::quader;
    g.breite = b;
    g.hoehe = h;
    g.laenge = l;
    return g;
}

CADSzenenKamera vonVorn() {
    CADSzenenKamera k;
    k.position = {0, -5000, 0};
    k.ziel = {0, 0, 0};
    return k;
}

} // namespace

TEST(SzenenGrundkoerper, RoundShapesRunAlongOwnY) {
    struct Fall {
        CADSzenenGeometrie g;
        double rUnten, rOben, halbeHoehe;
    };
    // The expected half heights show that a shape is centred on its origin: a cylinder of height
    // 100 runs from -50 to 50, a cone of height 60 from -30 to 30. The cone takes its top radius
    // first, so 0 and 30 give a point above and the wide end below.
    const std::vector<Fall> faelle{{GK::zylinder(10, 100, nullptr), 10, 10, 50},
                                   {GK::kegel(0, 30, 60, nullptr), 30, 0, 30},
                                   {GK::kugel(30, nullptr), 30, 30, 30}};
    for (const auto& f : faelle) {
        const auto n = GK::netz(f.g);
        ASSERT_FALSE(n.indizes.empty());
        EXPECT_EQ(n.normalen.size(), n.ecken.size());
        float yMin = 1e9f, yMax = -1e9f, rMax = 0;
        for (const auto& e : n.ecken) {
            yMin = std::min(yMin, e.y);
            yMax = std::max(yMax, e.y);
            rMax = std::max(rMax, std::hypot(e.x, e.z));
        }
        EXPECT_NEAR(yMin, -f.halbeHoehe, 1e-3);
        EXPECT_NEAR(yMax, f.halbeHoehe, 1e-3);
        EXPECT_NEAR(rMax, std::max(f.rUnten, f.rOben), 1e-3);
    }
    // The cone narrows to a point at the top.
    for (const auto& e : GK::netz(GK::kegel(0, 30, 60, nullptr)).ecken)
        if (e.y > 29.9f) {
            // The filter picks the vertices at the top, y = 30; the tolerance of 0.1 allows for
            // float rounding.
            EXPECT_NEAR(std::hypot(e.x, e.z), 0, 1e-4);
        }
    // Sizes that are not positive give no surface.
    EXPECT_TRUE(GK::netz(GK::kugel(0, nullptr)).ecken.empty());
    // One bad measure is enough to empty the mesh. A cone may have one radius of 0, as above, but
    // not both.
    EXPECT_TRUE(GK::netz(GK::zylinder(10, -1, nullptr)).ecken.empty());
    EXPECT_TRUE(GK::netz(GK::kegel(0, 0, 10, nullptr)).ecken.empty());
}

TEST(SzenenSuche, BoundingSphereIsBoxCentreAndHalfDiagonal) {
    CADSzenenKnoten gruppe;
    gruppe.name = "g";
    // The boxes span x from 900 to 1100 and from 1300 to 1500, together 900 to 1500: centre 1200,
    // width 600. With 200 in y and z, half the diagonal is about 331.7.
    gruppe.kinder = {mit("a", quader(200, 200, 200), {1000, 0, 0}),
                     mit("b", quader(200, 200, 200), {1400, 0, 0})};
    const auto k = SZ::huellkugel(gruppe);
    EXPECT_DOUBLE_EQ(k.zentrum.x, 1200);
    EXPECT_DOUBLE_EQ(k.zentrum.y, 0);
    EXPECT_NEAR(k.radius, std::sqrt(600.0 * 600 + 200 * 200 + 200 * 200) / 2, 1e-9);
    // The node's own translation is not part of its own frame; a lone sphere of radius 30.
    const auto kugel = SZ::huellkugel(mit("k", GK::kugel(30, nullptr), {5, 5, 5}));
    // The translation by 5 is left out, so the centre stays 0. The radius is that of the sphere's
    // 60 wide bounding cube, about 52, and not 30.
    EXPECT_DOUBLE_EQ(kugel.zentrum.x, 0);
    EXPECT_NEAR(kugel.radius, 30 * std::sqrt(3.0), 1e-9);
    // Nothing to measure: centre at the origin, radius 0.
    EXPECT_EQ(SZ::huellkugel(CADSzenenKnoten{}).radius, 0);
}

TEST(SzenenSuche, FindsNodesByNameAndTheirWorldFrame) {
    CADSzenenKnoten wurzel;
    CADSzenenKnoten geschoss;
    geschoss.transform[14] = 3000;
    geschoss.kinder = {mit("wand", quader(1, 1, 1), {100, 0, 0}), mit("ziel", quader(1, 1, 1), {0, 200, 0})};
    wurzel.kinder = {mit("vorher", quader(1, 1, 1)), std::move(geschoss)};
    const auto p = SZ::pfad(wurzel, "ziel");
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (SZ::Pfad{1, 1}));
    EXPECT_EQ(SZ::knoten(wurzel, *p)->name, "ziel");
    // The matrix carries a point from the node's own frame through its parents to the root. Here y
    // becomes 2 + 200 from the node itself and z becomes 3 + 3000 from its storey.
    const auto w = SZ::anwenden(SZ::weltMatrix(wurzel, *p), {1, 2, 3});
    EXPECT_DOUBLE_EQ(w.x, 1);
    EXPECT_DOUBLE_EQ(w.y, 202);
    EXPECT_DOUBLE_EQ(w.z, 3003);
    EXPECT_FALSE(SZ::pfad(wurzel, "fehlt"));
    // A path that leads past the last child gives null instead of reading outside the list.
    EXPECT_EQ(SZ::knoten(wurzel, {1, 7}), nullptr);
}

TEST(SzenenSuche, TheIndexFindsTheFirstNodeInTheSearchsOrder) {
    const std::string a = kelvo::UUID::generate().uuidString(), b = kelvo::UUID::generate().uuidString();
    // The same id in lower case is a different name: search and index compare the spelling, not
    // the id's value.
    std::string klein = a;
    std::transform(klein.begin(), klein.end(), klein.begin(), [](char c) { return std::tolower(c); });
    // An id twice (deeper first, then shallower), a name that is also the id of another spelling,
    // a plain name twice, unnamed nodes, and names only below a left-out child of the root.
    CADSzenenKnoten w;
    w.name = "wurzel";
    CADSzenenKnoten modell;
    modell.name = "modell";
    CADSzenenKnoten gruppe;
    gruppe.name = "gruppe";
    CADSzenenKnoten tief;
    tief.name = a;
    tief.kinder.resize(2);
    tief.kinder[1].name = "licht";
    // The unnamed node in front puts the deep one at index 1. An index that passed over unnamed
    // nodes while counting would return wrong paths for everything after them.
    gruppe.kinder = {CADSzenenKnoten{}, tief};
    CADSzenenKnoten flach;
    flach.name = a;
    CADSzenenKnoten kleinGeschrieben;
    kleinGeschrieben.name = klein;
    CADSzenenKnoten zweites;
    zweites.name = b;
    modell.kinder = {gruppe, flach, kleinGeschrieben, zweites};
    CADSzenenKnoten hilfen;
    hilfen.name = "hilfen";
    CADSzenenKnoten arm;
    arm.name = "arm";
    CADSzenenKnoten nurHier;
    nurHier.name = kelvo::UUID::generate().uuidString();
    hilfen.kinder = {arm, nurHier, CADSzenenKnoten{}};
    CADSzenenKnoten licht;
    licht.name = "licht";
    w.kinder = {modell, hilfen, licht};

    const std::vector<std::string> namen{"wurzel",
                                         "modell",
                                         "gruppe",
                                         a,
                                         klein,
                                         b,
                                         "licht",
                                         "",
                                         "arm",
                                         nurHier.name,
                                         "hilfen",
                                         "fehlt",
                                         kelvo::UUID::generate().uuidString()};
    const SZ::Verzeichnis ganz(w);
    for (const auto& n : namen)
        EXPECT_EQ(ganz.pfad(n), SZ::pfad(w, n)) << n;
    EXPECT_EQ(ganz.pfad(a), (SZ::Pfad{0, 0, 1}));
    // Depth comes before breadth: the light under the deep node is reached before the root's own
    // child of that name, although that one lies higher up.
    EXPECT_EQ(ganz.pfad("licht"), (SZ::Pfad{0, 0, 1, 1}));
    EXPECT_EQ(ganz.pfad(klein), (SZ::Pfad{0, 2}));

    // Without the left-out child: the root's children are counted without it, and nothing of it is
    // found.
    CADSzenenKnoten ohneHilfen = w;
    ohneHilfen.kinder.erase(ohneHilfen.kinder.begin() + 1);
    const SZ::Verzeichnis teil(w, "hilfen");
    for (const auto& n : namen)
        EXPECT_EQ(teil.pfad(n), SZ::pfad(ohneHilfen, n)) << n;
    // With the helper child left out, the root's own light moves from index 2 to 1, yet the deep
    // one is still the first found.
    EXPECT_EQ(teil.pfad("licht"), (SZ::Pfad{0, 0, 1, 1}));
    EXPECT_EQ(teil.pfad(arm.name), std::nullopt);

    // One walk over the tree, however many names are asked afterwards.
    const auto vorher = SZ::besuchteKnoten();
    const SZ::Verzeichnis nochmal(w);
    // The counter is shared and keeps running, so only the difference counts. The tree has 15
    // nodes: the root, 9 from the model downwards, 4 from the helpers downwards and the last
    // light.
    EXPECT_EQ(SZ::besuchteKnoten() - vorher, 15u);
    for (int i = 0; i < 100; ++i)
        for (const auto& n : namen)
            (void)nochmal.pfad(n);
    EXPECT_EQ(SZ::besuchteKnoten() - vorher, 15u);
}

TEST(SzenenSuche, ProjectionIsYDownFromTheTopLeft) {
    const auto k = vonVorn();
    const auto mitte = SZ::projiziere(k, {0, 0, 0}, 800, 600);
    ASSERT_TRUE(mitte);
    EXPECT_NEAR(mitte->x, 400, 1e-9);
    EXPECT_NEAR(mitte->y, 300, 1e-9);
    EXPECT_NEAR(mitte->tiefe, 5000, 1e-9);
    // Up in the world is up on screen (smaller y), right is right.
    const auto oben = SZ::projiziere(k, {500, 0, 500}, 800, 600);
    EXPECT_LT(oben->y, 300);
    EXPECT_GT(oben->x, 400);
    // The projected point lies on the hit-test ray through the same view point.
    const auto s = CADSzenenTrefferpruefung::strahlDurch(k, oben->x, oben->y, 800, 600);
    // The camera stands at y = -5000 and the point at y = 0, so this factor brings the ray exactly
    // to the point's depth.
    const double t = 5000 / s.richtung.y;
    EXPECT_NEAR(s.ursprung.x + t * s.richtung.x, 500, 1e-6);
    EXPECT_NEAR(s.ursprung.z + t * s.richtung.z, 500, 1e-6);
    // Behind the camera: nothing.
    EXPECT_FALSE(SZ::projiziere(k, {0, -6000, 0}, 800, 600));
}

TEST(SzenenSuche, HitsAtViewPointNearestFirstHiddenSkipped) {
    CADSzene szene;
    szene.kamera = vonVorn();
    szene.wurzel.kinder = {mit("hinten", quader(1000, 1000, 1000), {0, 2000, 0}),
                           mit("kugel", GK::kugel(100, nullptr), {0, -1000, 0}),
                           mit("versteckt", GK::zylinder(300, 300, nullptr), {0, -2000, 0})};
    szene.wurzel.kinder[2].verborgen = true;
    auto t = CADSzenenTrefferpruefung::trefferAn(szene, szene.kamera, 400, 300, 800, 600);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].name, "kugel");
    // The sphere's near side lies at -1000 - 100 = -1100.
    EXPECT_NEAR(t[0].punkt.y, -1100, 1);
    EXPECT_EQ(t[1].name, "hinten");
    szene.wurzel.kinder[2].verborgen = false;
    t = CADSzenenTrefferpruefung::trefferAn(szene, szene.kamera, 400, 300, 800, 600);
    ASSERT_EQ(t.size(), 3u);
    // The cylinder runs along y from -2150 to -1850, so once shown it is met before the sphere.
    // Its place as the last child has no influence, because hits are ordered by distance.
    EXPECT_EQ(t[0].name, "versteckt");
    // Beside everything, or a view without area: nothing.
    EXPECT_TRUE(CADSzenenTrefferpruefung::trefferAn(szene, szene.kamera, 5, 5, 800, 600).empty());
    // A width of 0 must be caught before the view point is turned into a ray.
    EXPECT_TRUE(CADSzenenTrefferpruefung::trefferAn(szene, szene.kamera, 0, 0, 0, 600).empty());
}
