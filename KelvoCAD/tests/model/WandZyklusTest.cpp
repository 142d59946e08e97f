// Wall cycles, axis polygons, clear room outlines and rooms from walls.
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad {

namespace wand_zyklus_test {
namespace {

using namespace WandZyklus;

// An edge is made from its wall and both ends.
static_assert(!std::is_constructible_v<ZyklusKante, Wand>);
static_assert(!std::is_constructible_v<ZyklusKante, Wand, CADPoint>);

struct Plan {
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID eg = d.geschosse[0].id;

    UUID wand(CADPoint a, CADPoint b, double dicke = 240, WandAusrichtung ausr = WandAusrichtung::mittig,
              std::optional<UUID> geschoss = std::nullopt) {
        auto w = test::wand(a, b, dicke, ausr);
        w.geschossId = geschoss.value_or(eg);
        w.ebeneId = d.ebenen[0].id;
        d.waende.push_back(w);
        return w.id;
    }
    // Axis rectangle from (x0, y0) to (x1, y1), counter-clockwise unless `cw`.
    std::vector<UUID> rechteck(double x0, double y0, double x1, double y1, bool cw = false,
                               double dicke = 240, WandAusrichtung ausr = WandAusrichtung::mittig,
                               std::optional<UUID> geschoss = std::nullopt) {
        std::vector<CADPoint> p{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        if (cw) std::reverse(p.begin(), p.end());
        std::vector<UUID> ids;
        for (std::size_t i = 0; i < 4; ++i)
            ids.push_back(wand(p[i], p[(i + 1) % 4], dicke, ausr, geschoss));
        return ids;
    }
};

// Axis-parallel extent of a polygon.
struct Box {
    double x0, y0, x1, y1;
    bool operator==(const Box&) const = default;
};
Box box(const std::vector<CADPoint>& p) {
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& q : p) {
        b.x0 = std::min(b.x0, q.x);
        b.y0 = std::min(b.y0, q.y);
        b.x1 = std::max(b.x1, q.x);
        b.y1 = std::max(b.y1, q.y);
    }
    return b;
}

TEST(WandZyklus, RechteckInBeidenRichtungen) {
    for (const bool cw : {false, true}) {
        Plan p;
        p.rechteck(0, 0, 5000, 4000, cw);
        const auto z = zyklen(p.d);
        ASSERT_EQ(z.size(), 1u) << cw;
        EXPECT_EQ(z[0].size(), 4u);
        const auto poly = polygon(z[0]);
        ASSERT_EQ(poly.size(), 4u);
        EXPECT_EQ(box(poly), (Box{0, 0, 5000, 4000}));
        for (const auto& k : z[0]) {
            EXPECT_EQ(k.von, k.wand.achseStart); // edges run along their wall's axis
            EXPECT_EQ(k.bis, k.wand.achseEnde);
        }
        // The clear outline: 4760 × 3760, no warning, whichever way the walls were drawn.
        const auto licht = lichtesMass(z[0]);
        EXPECT_FALSE(licht.hinweis);
        const Box b = box(licht.polygon);
        EXPECT_NEAR(b.x0, 120, 1e-9);
        EXPECT_NEAR(b.x1, 4880, 1e-9);
        EXPECT_NEAR(b.y0, 120, 1e-9);
        EXPECT_NEAR(b.y1, 3880, 1e-9);
        EXPECT_NEAR(CADGeometrie::polygonFlaeche(licht.polygon) / 1e6, 17.8976, 1e-9);
    }
}

TEST(WandZyklus, ZweiRaeumeMitGemeinsamerWand) {
    Plan p;
    const auto gross = p.rechteck(0, 0, 4000, 3000);
    p.wand({4000, 0}, {6000, 0});
    p.wand({6000, 0}, {6000, 3000});
    p.wand({6000, 3000}, {4000, 3000});
    const auto z = zyklen(p.d);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_NEAR(CADGeometrie::polygonFlaeche(polygon(z[0])), 6e6, 1e-6); // smaller first
    EXPECT_NEAR(CADGeometrie::polygonFlaeche(polygon(z[1])), 12e6, 1e-6);
    for (const auto& zyk : z) {
        EXPECT_TRUE(
            std::any_of(zyk.begin(), zyk.end(), [&](const ZyklusKante& k) { return k.wand.id == gross[1]; }));
    }
}

TEST(WandZyklus, TeilungAnEndenUndStummel) {
    // An end on the middle of another wall cuts it: two rooms.
    Plan t;
    t.rechteck(0, 0, 6000, 3000);
    t.wand({3000, 0}, {3000, 3000});
    const auto z = zyklen(t.d);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].size(), 4u);
    EXPECT_EQ(z[1].size(), 4u);

    // A stub standing inwards: the walks run into its free end; no cycle.
    Plan s;
    s.rechteck(0, 0, 6000, 3000);
    s.wand({3000, 0}, {3000, 1000});
    EXPECT_TRUE(zyklen(s.d).empty());

    // A wall running off to infinity is a stub like any other, one with a NaN end never leads anywhere.
    const double inf = std::numeric_limits<double>::infinity();
    Plan u;
    u.rechteck(0, 0, 6000, 3000);
    u.wand({0, 0}, {inf, inf});
    EXPECT_TRUE(zyklen(u.d).empty());
    Plan nan;
    nan.rechteck(0, 0, 6000, 3000);
    nan.wand({0, 0}, {std::numeric_limits<double>::quiet_NaN(), 1000});
    EXPECT_EQ(zyklen(nan.d).size(), 1u);

    // Crossing axes without an end at the crossing do not form rings through it.
    Plan x;
    x.wand({0, 1000}, {4000, 1000});
    x.wand({1000, 0}, {1000, 4000});
    x.wand({0, 3000}, {4000, 3000});
    x.wand({3000, 0}, {3000, 4000});
    EXPECT_TRUE(zyklen(x.d).empty());

    // An end within 1 mm of another end joins it.
    Plan n;
    n.wand({0, 0}, {5000, 0});
    n.wand({5000.6, 0.4}, {5000, 4000});
    n.wand({5000, 4000}, {0, 4000});
    n.wand({0, 4000}, {0, 0});
    EXPECT_EQ(zyklen(n.d).size(), 1u);
}

TEST(WandZyklus, VersteckteEbeneUndGeschossReihenfolge) {
    Plan p;
    p.rechteck(0, 0, 5000, 4000);
    Ebene aus(UUID::generate(), "aus", false, false, std::nullopt, std::nullopt, std::nullopt);
    p.d.ebenen.push_back(aus);
    p.d.waende.bearbeiten(2).ebeneId = aus.id;
    EXPECT_TRUE(zyklen(p.d).empty());

    // 8 walls on one storey (two rooms), 12 on another (three rooms): the 12-wall storey comes first.
    Plan g;
    const UUID klein = UUID::generate(), gross = UUID::generate();
    g.rechteck(0, 0, 1000, 1000, false, 240, WandAusrichtung::mittig, klein);
    g.rechteck(2000, 0, 3000, 1000, false, 240, WandAusrichtung::mittig, klein);
    for (int i = 0; i < 3; ++i)
        g.rechteck(5000 * i, 10000, 5000 * i + 4000, 14000, false, 240, WandAusrichtung::mittig, gross);
    const auto z = zyklen(g.d);
    ASSERT_EQ(z.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(z[i][0].wand.geschossId, gross) << i;
    EXPECT_EQ(z[3][0].wand.geschossId, klein);
}

TEST(WandZyklus, PolygonVonKetten) {
    const auto w = test::wand({0, 0}, {1000, 0});
    // Three edges forming an open path: the chain of their four points.
    const Zyklus pfad{{w, {0, 0}, {1000, 0}}, {w, {1000, 0}, {1000, 1000}}, {w, {1000, 1000}, {0, 1000}}};
    EXPECT_EQ(polygon(pfad), (std::vector<CADPoint>{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    // Two edges closing on each other: no polygon.
    const Zyklus zwei{{w, {0, 0}, {1000, 0}}, {w, {0, 0}, {1000, 0}}};
    EXPECT_TRUE(polygon(zwei).empty());
    EXPECT_TRUE(polygon({}).empty());
    EXPECT_EQ(lichtesMass(zwei), (LichtesErgebnis{{}, std::string(hinweisNichtBerechenbar)}));
}

TEST(WandZyklus, LichtesMassNachAusrichtung) {
    // One 365 wall on a 5000 side moves only that edge, by 182.5.
    Plan p;
    const auto ids = p.rechteck(0, 0, 5000, 4000);
    p.d.waende.bearbeiten(0).dicke = 365;
    auto licht = lichtesMass(zyklen(p.d)[0]);
    EXPECT_EQ(box(licht.polygon), (Box{120, 182.5, 4880, 3880}));
    EXPECT_NEAR(CADGeometrie::polygonFlaeche(licht.polygon) / 1e6, 17.6001, 1e-9);
    (void)ids;

    const struct {
        WandAusrichtung ausr;
        bool cw;
        double einzug;
    } faelle[] = {{WandAusrichtung::links, false, 240},
                  {WandAusrichtung::links, true, 0},
                  {WandAusrichtung::rechts, false, 0},
                  {WandAusrichtung::rechts, true, 240}};
    for (const auto& f : faelle) {
        Plan q;
        q.rechteck(0, 0, 5000, 4000, f.cw, 240, f.ausr);
        const auto l = lichtesMass(zyklen(q.d)[0]);
        EXPECT_FALSE(l.hinweis);
        EXPECT_EQ(box(l.polygon), (Box{f.einzug, f.einzug, 5000 - f.einzug, 4000 - f.einzug}))
            << text(f.ausr) << f.cw;
    }
}

TEST(WandZyklus, WandstummelWarnung) {
    // A 100 mm jog between centred 240 walls: that edge is too short.
    Plan p;
    const std::vector<CADPoint> ring{{0, 0}, {5000, 0}, {5000, 2000}, {5100, 2000}, {5100, 4000}, {0, 4000}};
    for (std::size_t i = 0; i < ring.size(); ++i)
        p.wand(ring[i], ring[(i + 1) % ring.size()]);
    const auto l = lichtesMass(zyklen(p.d)[0]);
    EXPECT_EQ(l.polygon.size(), 6u);
    EXPECT_EQ(l.hinweis,
              "Wandstummel: 1 Kante(n) zu kurz für eine lichte Raumkante — Maß markiert, ggf. Achsmaß");
    EXPECT_EQ(hinweisWandstummel(12),
              "Wandstummel: 12 Kante(n) zu kurz für eine lichte Raumkante — Maß markiert, ggf. Achsmaß");
}

TEST(WandZyklus, LichtesPolygonAusAchsumriss) {
    const std::vector<CADPoint> quadrat{{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
    EXPECT_EQ(box(lichtesPolygon(quadrat, 200)), (Box{100, 100, 3900, 3900}));
    EXPECT_EQ(lichtesPolygon(quadrat, 0), quadrat);
    EXPECT_EQ(lichtesPolygon(quadrat, -5), quadrat);
    const std::vector<CADPoint> zwei{{0, 0}, {4000, 0}};
    EXPECT_EQ(lichtesPolygon(zwei, 200), zwei);
    auto doppelt = quadrat;
    doppelt.push_back({0, 0}); // repeats the first point: a zero-length edge
    EXPECT_EQ(lichtesPolygon(doppelt, 200), doppelt);
}

TEST(WandZyklus, RaumAusWaenden) {
    Plan p;
    const auto ids = p.rechteck(0, 0, 5000, 4000);
    EXPECT_FALSE(raumAusWaenden(p.d, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(raumAusWaenden(p.d, CADPoint{6000, 100}, std::nullopt, std::nullopt));
    const auto r = raumAusWaenden(p.d, CADPoint{2500, 2000}, std::nullopt, std::nullopt);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->quellWandIds, ids);
    EXPECT_EQ(r->geschossId, p.eg);
    EXPECT_EQ(r->ebeneId, p.d.ebenen[0].id);
    EXPECT_EQ(box(r->licht.polygon), (Box{120, 120, 4880, 3880}));

    // The ring already carries a room (same walls in any order): refused; after deleting it, given.
    Raum raum(UUID::generate(), {}, {}, {}, "Raum", {}, 2500, {ids[2], ids[0], ids[3], ids[1]}, std::nullopt,
              std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
              std::nullopt);
    p.d.raeume.push_back(raum);
    EXPECT_FALSE(raumAusWaenden(p.d, CADPoint{2500, 2000}, std::nullopt, std::nullopt));
    p.d.raeume.clear();
    EXPECT_TRUE(raumAusWaenden(p.d, CADPoint{2500, 2000}, std::nullopt, std::nullopt));

    // By axis outline: matching corners and area; three corners of the ring give nothing.
    const std::vector<CADPoint> achsen{{0.5, 0}, {5000, 0}, {5000, 4000}, {0, 4000}};
    EXPECT_TRUE(raumAusWaenden(p.d, std::nullopt, achsen, std::nullopt));
    const std::vector<CADPoint> drei{{0, 0}, {5000, 0}, {5000, 4000}};
    EXPECT_FALSE(raumAusWaenden(p.d, std::nullopt, drei, std::nullopt));
}

TEST(WandZyklus, RaumAusWaendenBevorzugtGeschoss) {
    Plan p;
    const UUID og = UUID::generate();
    p.rechteck(0, 0, 5000, 4000, false, 240, WandAusrichtung::mittig, og);
    p.rechteck(0, 0, 5000, 4000); // same plan on the ground floor, listed second
    const auto ohne = raumAusWaenden(p.d, CADPoint{100, 100}, std::nullopt, std::nullopt);
    ASSERT_TRUE(ohne);
    EXPECT_EQ(ohne->geschossId, og); // equal wall counts: first storey in the wall list
    const auto mit = raumAusWaenden(p.d, CADPoint{100, 100}, std::nullopt, p.eg);
    ASSERT_TRUE(mit);
    EXPECT_EQ(mit->geschossId, p.eg);
}

// Independent judge: shapely's polygonize on the same axes gives the same faces.
TEST(WandZyklus, VergleichMitShapely) {
    if (std::system("/usr/bin/python3 -c 'import shapely' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("python3-shapely not installed");
    Plan p;
    // A 4 × 3 grid of 3000 mm cells, axes split at every junction, one inner wall missing.
    std::string linien;
    const auto linie = [&](CADPoint a, CADPoint b) {
        p.wand(a, b);
        const auto z = [](double v) { return std::to_string(std::llround(v)); };
        linien += "LineString([(" + z(a.x) + "," + z(a.y) + "),(" + z(b.x) + "," + z(b.y) + ")]),";
    };
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x < 4; ++x)
            if (!(y == 1 && x == 2)) linie({3000.0 * x, 3000.0 * y}, {3000.0 * (x + 1), 3000.0 * y});
    for (int x = 0; x <= 4; ++x)
        for (int y = 0; y < 3; ++y)
            linie({3000.0 * x, 3000.0 * y}, {3000.0 * x, 3000.0 * (y + 1)});
    // A folder of its own: Python puts the script's folder first on its module path, so a stray
    // module in the shared temporary folder could stand in for a library one.
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-zyklen");
    const std::string datei = (ordner / "zyklen.py").string();
    std::ofstream(datei) << "from shapely.geometry import LineString\nfrom shapely.ops import polygonize\n"
                         << "print(sorted(round(p.area) for p in polygonize([" << linien << "])))\n";
    const std::string aus = (ordner / "zyklen.txt").string();
    ASSERT_EQ(std::system(("/usr/bin/python3 " + datei + " > " + aus).c_str()), 0);
    std::ifstream in(aus);
    std::string erwartet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string ist = "[";
    for (const auto& z : zyklen(p.d))
        ist +=
            std::to_string(static_cast<long long>(std::llround(CADGeometrie::polygonFlaeche(polygon(z))))) +
            ", ";
    ist = ist.substr(0, ist.size() - 2) + "]\n";
    EXPECT_EQ(ist, erwartet);
}

// The rings through one wall and whether walls form a ring, searched near the walls, are those of the
// whole plan: on a grid, around a courtyard whose ring leaves the first box searched, with a long wall
// cut by many others, with walls that the near search cannot decide (two almost in line, one drawn
// twice, two of one id, a chain of ends a millimetre apart), with ends merged within 1 mm, on a hidden
// layer and on two storeys.
TEST(WandZyklus, NaheSucheWieGanzerPlan) {
    const auto gitter = [](Plan& p, double x0, double y0, int n, double zelle,
                           std::optional<UUID> geschoss = std::nullopt) {
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j < n; ++j) {
                p.wand({x0 + j * zelle, y0 + i * zelle}, {x0 + (j + 1) * zelle, y0 + i * zelle}, 240,
                       WandAusrichtung::mittig, geschoss);
                p.wand({x0 + i * zelle, y0 + j * zelle}, {x0 + i * zelle, y0 + (j + 1) * zelle}, 240,
                       WandAusrichtung::mittig, geschoss);
            }
    };
    std::vector<std::pair<std::string, Plan>> plaene;
    {
        Plan p;
        gitter(p, 0, 0, 5, 3000);
        plaene.emplace_back("gitter", std::move(p));
    }
    {
        // A 60 m court in 5 m pieces around a small grid, and a long wall across the grid's cells.
        Plan p;
        for (int k = 0; k < 12; ++k) {
            p.wand({-20000.0 + 5000 * k, -20000}, {-15000.0 + 5000 * k, -20000});
            p.wand({40000, -20000.0 + 5000 * k}, {40000, -15000.0 + 5000 * k});
            p.wand({40000.0 - 5000 * k, 40000}, {35000.0 - 5000 * k, 40000});
            p.wand({-20000, 40000.0 - 5000 * k}, {-20000, 35000.0 - 5000 * k});
        }
        gitter(p, 0, 0, 4, 3000);
        p.wand({-20000, 4500}, {40000, 4500});
        plaene.emplace_back("hof", std::move(p));
    }
    {
        Plan p;
        gitter(p, 0, 0, 3, 3000);
        // Almost in line with the grid's wall (0.3°), from the same corner; a wall drawn twice.
        p.wand({3000, 3000}, {3000 + 2999.96 * std::cos(0.005), 3000 + 3000 * std::sin(0.005)});
        p.wand({0, 6000}, {3000, 6000});
        plaene.emplace_back("unklar", std::move(p));
    }
    {
        Plan p;
        gitter(p, 0, 0, 3, 3000);
        auto zweite = test::wand({0, -3000}, {3000, -3000});
        zweite = zweite.mitId(p.d.waende[0].id);
        zweite.geschossId = p.eg;
        zweite.ebeneId = p.d.ebenen[0].id;
        p.d.waende.push_back(zweite);
        p.wand({0, -3000}, {0, 0});
        p.wand({3000, -3000}, {3000, 0});
        plaene.emplace_back("gleicheId", std::move(p));
    }
    {
        // 400 ends 0.9 mm apart along a line just beyond the grid, in the margin of the first search.
        Plan p;
        gitter(p, 0, 0, 2, 3000);
        for (int k = 0; k < 400; ++k)
            p.wand({1000.0 + 0.9 * k, 6500}, {1000.0 + 0.9 * (k + 1), 6500});
        plaene.emplace_back("kette", std::move(p));
    }
    {
        Plan p;
        gitter(p, 0, 0, 3, 3000);
        // Ends 0.6 mm off the grid's, a T-joint with a stub, a wall on a hidden layer.
        p.wand({1500.6, 0.4}, {1500, 3000});
        p.wand({1500, 3000}, {1500, 3500});
        auto versteckt = test::wand({0, 1500}, {3000, 1500});
        versteckt.geschossId = p.eg;
        versteckt.ebeneId = p.d.ebenen[1].id;
        p.d.ebenen.bearbeiten(1).sichtbar = false;
        p.d.waende.push_back(versteckt);
        const UUID og = UUID::generate();
        gitter(p, 0, 0, 2, 3000, og);
        plaene.emplace_back("geschosse", std::move(p));
    }
    for (const auto& [name, p] : plaene) {
        SCOPED_TRACE(name);
        const auto alle = zyklen(p.d);
        ASSERT_FALSE(alle.empty());
        for (const auto& w : p.d.waende) {
            std::vector<Zyklus> erwartet;
            for (const auto& z : alle)
                if (std::any_of(z.begin(), z.end(), [&](const ZyklusKante& k) { return k.wand.id == w.id; }))
                    erwartet.push_back(z);
            EXPECT_EQ(zyklenDurch(p.d, w.id), erwartet);
        }
        for (const auto& z : alle) {
            std::set<UUID> waende;
            for (const auto& k : z)
                waende.insert(k.wand.id);
            EXPECT_TRUE(istRing(p.d, waende));
            // Without one of its walls, or with one more, no ring.
            auto weniger = waende;
            weniger.erase(weniger.begin());
            EXPECT_FALSE(istRing(p.d, weniger));
            auto mehr = waende;
            for (const auto& w : p.d.waende)
                if (mehr.insert(w.id).second) break;
            EXPECT_EQ(istRing(p.d, mehr), std::any_of(alle.begin(), alle.end(), [&](const Zyklus& y) {
                          std::set<UUID> s;
                          for (const auto& k : y)
                              s.insert(k.wand.id);
                          return s == mehr;
                      }));
        }
    }
    EXPECT_TRUE(zyklenDurch(plaene[0].second.d, UUID::generate()).empty());
    EXPECT_FALSE(istRing(plaene[0].second.d, {}));
}

} // namespace
} // namespace wand_zyklus_test

} // namespace kelvo::cad
