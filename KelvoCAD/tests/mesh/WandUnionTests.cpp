// Weld keys, box overlap, face conforming, ear clipping and the union of wall boxes.
#include "KelvoCAD/mesh/CADMeshRaster.hpp"
#include "KelvoCAD/mesh/CADWandUnion.hpp"

#include "KelvoCAD/tests/mesh/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <type_traits>

using namespace kelvo::cad;
namespace WU = kelvo::cad::CADWandUnion;
using P = CADPoint3D;

namespace {

// A box is made from all its fields, in order: there is no box without directions and extents.
static_assert(!std::is_default_constructible_v<WU::Kasten>);
static_assert(std::is_constructible_v<WU::Kasten, P, P, P, P, double, double, double, int>);

// An axis-aligned box from its x, y and z spans.
WU::Kasten kasten(double x0, double x1, double y0, double y1, double z0, double z1, int quelle) {
    return {{1, 0, 0},     {0, 1, 0},     {0, 0, 1},     {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2},
            (x1 - x0) / 2, (y1 - y0) / 2, (z1 - z0) / 2, quelle};
}

CADMesh alsMesh(const std::vector<std::vector<WU::Dreieck>>& flaechen) {
    CADMesh m{"", "", {}, {}, {}, {}, {}};
    for (const auto& f : flaechen)
        for (const auto& d : f)
            for (const P& p : {d.a, d.b, d.c}) {
                m.positionen.insert(m.positionen.end(), {p.x, p.y, p.z});
                m.normalen.insert(m.normalen.end(), {d.normale.x, d.normale.y, d.normale.z});
            }
    return m;
}

} // namespace

TEST(MeshRaster, SchluesselUndPunktRundenHalbeVonNullWeg) {
    EXPECT_EQ(CADMeshRaster::schweissSchluessel({1.25, -0.05, 2000}), "13:-1:20000");
    EXPECT_EQ(CADMeshRaster::schweissSchluessel({0.04, 0.049, -0.04}), "0:0:0");
    const auto p = CADMeshRaster::schweissPunkt({1.25, -0.05, 2000});
    EXPECT_DOUBLE_EQ(p.x, 1.3);
    EXPECT_DOUBLE_EQ(p.y, -0.1);
    EXPECT_DOUBLE_EQ(p.z, 2000);
    EXPECT_FALSE(CADMeshRaster::schweissSchluessel({NAN, 0, 0}));
    EXPECT_FALSE(CADMeshRaster::schweissSchluessel({1e300, 0, 0}));
}

TEST(WandUeberlappung, DurchdringungMussToleranzUeberschreiten) {
    // A spans x 0…2500; B crosses it at its end, turned by 90°.
    const auto a = kasten(0, 2500, -100, 100, 0, 2500, 0);
    const auto b = [](double x0) {
        return WU::Kasten{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {x0 + 100, 0, 1250}, 1000, 100, 1250, 1};
    };
    struct Fall {
        double x0;
        bool paar;
    };
    for (const auto& [x0, paar] :
         {Fall{2400, true}, Fall{2500, false}, Fall{2499, false}, Fall{2498.9, true}}) {
        const auto paare = WU::ueberlappendePaare({a, b(x0)}, 1.0);
        EXPECT_EQ(paare.size(), paar ? 1u : 0u) << x0;
        if (paar) {
            EXPECT_EQ(paare[0], (std::array<int, 2>{0, 1}));
        }
    }
    // Same source never pairs; a box standing on another does not penetrate it.
    EXPECT_TRUE(WU::ueberlappendePaare({a, kasten(100, 200, -50, 50, 0, 2500, 0)}, 1.0).empty());
    EXPECT_TRUE(WU::ueberlappendePaare({a, kasten(0, 2500, -100, 100, 2500, 5000, 1)}, 1.0).empty());
    // Pairs are sorted by source whatever the box order.
    const auto paare = WU::ueberlappendePaare(
        {kasten(500, 600, -500, 500, 0, 100, 2), a, kasten(1000, 1100, -500, 500, 0, 100, 1)}, 1.0);
    EXPECT_EQ(paare, (std::vector<std::array<int, 2>>{{0, 1}, {0, 2}}));
}

// Many turned walls, also touching ones and ones within a negative tolerance's reach: the pairs of
// a big set are those the test of each pair alone finds.
TEST(WandUeberlappung, VieleKaestenWieJedesPaarAllein) {
    std::mt19937 rng(119);
    std::uniform_real_distribution<double> ort(0, 20000), winkel(0, 6.283185307179586), laenge(200, 4000);
    std::vector<WU::Kasten> kaesten;
    for (int i = 0; i < 300; ++i) {
        const double w =
            rng() % 3 ? std::round(winkel(rng) / 1.5707963267948966) * 1.5707963267948966 : winkel(rng);
        const CADPoint3D u{std::cos(w), std::sin(w), 0};
        const CADPoint3D t{-u.y, u.x, 0};
        const double z = double(rng() % 3) * 2500;
        kaesten.push_back({u,
                           t,
                           {0, 0, 1},
                           {std::round(ort(rng)), std::round(ort(rng)), z + 1250},
                           laenge(rng) / 2,
                           120,
                           1250,
                           i / 2});
    }
    for (const double toleranz : {1.0, 0.0, -50.0}) {
        std::vector<std::array<int, 2>> allein;
        for (std::size_t i = 0; i < kaesten.size(); ++i)
            for (std::size_t k = i + 1; k < kaesten.size(); ++k)
                for (const auto& p : WU::ueberlappendePaare({kaesten[i], kaesten[k]}, toleranz))
                    allein.push_back(p);
        std::sort(allein.begin(), allein.end());
        allein.erase(std::unique(allein.begin(), allein.end()), allein.end());
        EXPECT_FALSE(allein.empty());
        EXPECT_EQ(WU::ueberlappendePaare(kaesten, toleranz), allein) << toleranz;
    }
}

// Sources drawn over each other many times, some of two boxes, in two classes: the groups count and
// list the pairs that testing every box finds, less those across classes.
TEST(WandUeberlappung, GruppenWieJedesPaar) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ort(0, 6000), laenge(200, 4000);
    std::vector<WU::Kasten> vorlagen;
    for (int i = 0; i < 12; ++i) {
        const double w = (rng() % 4) * 1.5707963267948966;
        const CADPoint3D u{std::cos(w), std::sin(w), 0};
        vorlagen.push_back({u,
                            {-u.y, u.x, 0},
                            {0, 0, 1},
                            {std::round(ort(rng)), std::round(ort(rng)), 1250},
                            laenge(rng) / 2,
                            120,
                            1250,
                            0});
    }
    std::vector<WU::Kasten> kaesten;
    std::vector<int> klassen;
    for (int quelle = 0; quelle < 60; ++quelle) {
        const std::size_t v = rng() % vorlagen.size();
        for (const std::size_t k : {v, (v + 1) % vorlagen.size()}) {
            kaesten.push_back(vorlagen[k]);
            kaesten.back().quelle = quelle;
            if (rng() % 2) break;
        }
        klassen.push_back(static_cast<int>(rng() % 5 == 0));
    }
    std::shuffle(kaesten.begin(), kaesten.end(), rng);
    std::vector<std::array<int, 2>> erwartet;
    for (const auto& p : WU::ueberlappendePaare(kaesten, 1.0))
        if (klassen[static_cast<std::size_t>(p[0])] == klassen[static_cast<std::size_t>(p[1])])
            erwartet.push_back(p);
    ASSERT_GT(erwartet.size(), 100u);
    const auto gruppen = WU::ueberlappendeGruppen(kaesten, 1.0, klassen);
    EXPECT_EQ(gruppen.anzahl(), erwartet.size());
    EXPECT_EQ(gruppen.erste(erwartet.size() + 5), erwartet);
    EXPECT_EQ(gruppen.erste(3), (std::vector<std::array<int, 2>>{erwartet.begin(), erwartet.begin() + 3}));
    // Without classes every pair counts.
    EXPECT_EQ(WU::ueberlappendeGruppen(kaesten, 1.0).erste(1u << 20), WU::ueberlappendePaare(kaesten, 1.0));
}

// A box repeated in the same place adds nothing; one that differs in a single measure still does.
TEST(WandUnion, WiederholterKastenWieEiner) {
    const auto a = kasten(0, 8000, -120, 120, 0, 2750, 0);
    auto hoeher = kasten(0, 8000, -120, 120, 0, 3000, 4);
    const auto quer = kasten(3880, 4120, -2000, 2000, 0, 2750, 1);
    std::vector<WU::Kasten> mitWiederholung{a, quer, a, a, hoeher};
    mitWiederholung[2].quelle = 2;
    mitWiederholung[3].quelle = 3;
    const auto flaechen = WU::verschmolzen(mitWiederholung);
    EXPECT_EQ(flaechen, WU::verschmolzen({a, quer, hoeher}));
    EXPECT_NE(flaechen, WU::verschmolzen({a, quer}));
}

TEST(WandUnionSchritte, EntdoppelnUndKonformieren) {
    const P p{0, 0, 0}, q{1, 0, 0}, r{1, 1, 0};
    EXPECT_EQ(WU::entdoppeln({p, p, q, r, p}), (std::vector<P>{p, q, r}));
    EXPECT_EQ(WU::entdoppeln({p, p, p}), (std::vector<P>{p}));
    EXPECT_EQ(WU::entdoppeln({p, q}), (std::vector<P>{p, q}));
    EXPECT_TRUE(WU::entdoppeln({}).empty());

    const std::vector<P> quadrat{{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {0, 0, 1000}};
    // Corners of the neighbour: one on the top edge, two on the bottom edge given against the edge's
    // direction, one off the line by 0.01 mm and one within 0.01 mm of an end.
    const std::vector<P> nachbar{
        {500, 0, 1000}, {700, 0, 0}, {300, 0, 0}, {200, 0.01, 1000}, {999.995, 0, 1000}};
    const auto aus = WU::konformiere({quadrat, nachbar, {{5, 5, 5}}});
    ASSERT_EQ(aus.size(), 3u);
    EXPECT_EQ(aus[0], (std::vector<P>{{0, 0, 0},
                                      {300, 0, 0},
                                      {700, 0, 0},
                                      {1000, 0, 0},
                                      {1000, 0, 1000},
                                      {500, 0, 1000},
                                      {0, 0, 1000}}));
    EXPECT_EQ(aus[2], (std::vector<P>{{5, 5, 5}}));
    // An edge of 0.02 mm receives nothing.
    const auto kurz =
        WU::konformiere({{{0, 0, 0}, {0.02, 0, 0}, {0.02, 5, 0}}, {{0.01, 0, 0}, {9, 9, 9}, {8, 9, 9}}});
    EXPECT_EQ(kurz[0].size(), 3u);
}

// Edges far longer than the corners are many, along an axis and across, at the model's reach: the
// corners on them go in, in order, the ones beside them stay out.
TEST(WandUnionSchritte, KonformierenLangerKanten) {
    for (const P ende : {P{1e9, 0, 0}, P{1e9, 1e9, 0}, P{-1e9, 0, 3000}}) {
        const P mitte = {ende.x / 2, ende.y / 2, ende.z / 2}, viertel = {ende.x / 4, ende.y / 4, ende.z / 4};
        const std::vector<P> lang{{0, 0, 0}, ende, {0, 0, 5000}};
        const std::vector<P> nachbar{mitte, viertel, {mitte.x, mitte.y + 0.02, mitte.z + 0.02}};
        const auto aus = WU::konformiere({lang, nachbar});
        EXPECT_EQ(aus[0], (std::vector<P>{{0, 0, 0}, viertel, mitte, ende, {0, 0, 5000}}))
            << ende.x << " " << ende.y;
    }
}

// Edges along each axis, both ways, take the corners lying on them in the cells at both ends of their
// reach and across the cell borders beside them, in order along the edge; one 0.011 mm off stays out.
TEST(WandUnionSchritte, KonformierenLaengsDerAchsen) {
    for (int achse = 0; achse < 3; ++achse) {
        const auto punkt = [&](double s, double quer1, double quer2) {
            double v[3];
            v[achse] = s;
            v[(achse + 1) % 3] = quer1;
            v[(achse + 2) % 3] = quer2;
            return P{v[0], v[1], v[2]};
        };
        const P a = punkt(-199.99, 0, 0), b = punkt(1000.3, 0, 0), c = punkt(0, 500, 0);
        const std::vector<P> aufKante{punkt(-199.9, 0, 0), punkt(199.96, -0.009, 0), punkt(200.06, 0, 0.009),
                                      punkt(999.8, 0, -0.007), punkt(1000.005, 0, 0)};
        std::vector<P> nachbar = aufKante;
        nachbar.push_back(punkt(600, 0.011, 0));
        std::reverse(nachbar.begin(), nachbar.end());
        for (const bool rueckwaerts : {false, true}) {
            SCOPED_TRACE(achse * 2 + rueckwaerts);
            const std::vector<P> dreieck = rueckwaerts ? std::vector<P>{b, a, c} : std::vector<P>{a, b, c};
            const auto aus = WU::konformiere({dreieck, nachbar});
            std::vector<P> erwartet{dreieck[0]};
            if (rueckwaerts)
                erwartet.insert(erwartet.end(), aufKante.rbegin(), aufKante.rend());
            else
                erwartet.insert(erwartet.end(), aufKante.begin(), aufKante.end());
            erwartet.insert(erwartet.end(), {dreieck[1], c});
            EXPECT_EQ(aus[0], erwartet);
        }
    }
}

// Across the axes an edge may only clip a cell of the corner grid between two points 50 mm apart: the
// corner lying exactly on the edge there goes in all the same.
TEST(WandUnionSchritte, KonformierenSchraegerKanten) {
    const P a{149.5, 172.4, 0}, b{263.5, 223.2, 0}, c{149.5, 400, 0}, mitte{206.5, 197.8, 0};
    const auto aus = WU::konformiere({{a, b, c}, {mitte, {300, 100, 0}, {300, 150, 0}}});
    EXPECT_EQ(aus[0], (std::vector<P>{a, mitte, b, c}));
}

// A lower box beside a taller one: the taller box's faces are cut at the lower one's height, and its
// far end face gets the cut's corners in the middle of two edges. Ears are cut only at real corners,
// the first real one from the polygon's start, and not where the cut passes through another corner.
TEST(WandUnion, OhrenNurAnEchtenEcken) {
    using D = std::tuple<P, P, P>;
    const auto f =
        WU::verschmolzen({kasten(0, 1000, 0, 240, 0, 2500, 0), kasten(1000, 2000, 0, 240, 0, 1250, 1)});
    ASSERT_EQ(f.size(), 1u);
    const auto flaeche = [&](const P& normale, int quelle) {
        std::vector<D> aus;
        for (const auto& d : f[0])
            if (d.normale == normale && d.quelle == quelle) aus.emplace_back(d.a, d.b, d.c);
        return aus;
    };
    // The end face x = 0, corners a, m1, b, c, m2, d counter-clockwise from outside; m1 and m2 lie
    // straight in their edges. After the ears at a and m1 the ear at b is blocked: its cut from d to
    // c runs through m2.
    const P a{0, 0, 0}, m1{0, 0, 1250}, b{0, 0, 2500}, c{0, 240, 2500}, m2{0, 240, 1250}, d{0, 240, 0};
    EXPECT_EQ(flaeche({-1, 0, 0}, 0), (std::vector<D>{{d, a, m1}, {d, m1, b}, {b, c, m2}, {b, m2, d}}));
    // A plain rectangle a, b, c, d gives (d, a, b) and (b, c, d): the lower piece of the front face.
    const P r1{0, 0, 0}, r2{1000, 0, 0}, r3{1000, 0, 1250}, r4{0, 0, 1250};
    const auto vorne = flaeche({0, -1, 0}, 0);
    ASSERT_EQ(vorne.size(), 4u);
    EXPECT_EQ(vorne[0], (D{r4, r1, r2}));
    EXPECT_EQ(vorne[1], (D{r2, r3, r4}));
    // No triangle without area, and the surface stays closed.
    for (const auto& t : f[0]) {
        const P n = WU::newell({t.a, t.b, t.c});
        EXPECT_GT(WU::flaeche({t.a, t.b, t.c}), 0);
        EXPECT_NEAR(n.x * t.normale.x + n.y * t.normale.y + n.z * t.normale.z, 1, 1e-9); // counter-clockwise
    }
    meshtest::erwarteGeschlossen(alsMesh(f), "union-ohren");
}

TEST(WandUnion, EinKastenZwoelfDreieckeAufDemRaster) {
    EXPECT_TRUE(WU::verschmolzen({}).empty());
    const auto f = WU::verschmolzen({kasten(0.04, 1000, 0, 240, 0, 2500.06, 7)});
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(f[0].size(), 12u);
    // Face +u: corners 4, 6, 7, 5 → (d, a, b) = (5, 4, 6).
    EXPECT_EQ(f[0][0].a, (P{1000, 0, 2500.1}));
    EXPECT_EQ(f[0][0].b, (P{1000, 0, 0}));
    EXPECT_EQ(f[0][0].c, (P{1000, 240, 0}));
    for (const auto& d : f[0]) {
        EXPECT_EQ(d.quelle, 7);
        EXPECT_TRUE(d.a.x == 0 || d.a.x == 1000);
    }
    meshtest::erwarteGeschlossen(alsMesh(f), "union-ein-kasten");
}

TEST(WandUnion, BeruehrendeUndGetrennteKaesten) {
    // One continuing the other: the touching faces vanish.
    auto f = WU::verschmolzen({kasten(0, 1000, 0, 240, 0, 2500, 0), kasten(1000, 3000, 0, 240, 0, 2500, 1)});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].size(), 20u);
    meshtest::erwarteGeschlossen(alsMesh(f), "union-fortsetzung");
    // More than 0.1 mm apart: two surfaces in box order.
    f = WU::verschmolzen({kasten(0, 1000, 0, 240, 0, 2500, 0), kasten(1000.2, 3000, 0, 240, 0, 2500, 1)});
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0][0].quelle, 0);
    EXPECT_EQ(f[1][0].quelle, 1);
    // Two identical boxes: the first keeps every face, the duplicate adds nothing.
    f = WU::verschmolzen({kasten(0, 1000, 0, 240, 0, 2500, 0), kasten(0, 1000, 0, 240, 0, 2500, 1)});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].size(), 12u);
    for (const auto& d : f[0])
        EXPECT_EQ(d.quelle, 0);
}

namespace {
// A box standing on a longer one; an L corner; a T junction; a penetrating cross with a lintel.
std::vector<std::pair<const char*, std::vector<WU::Kasten>>> stoesseUndEcken() {
    return {
        {"aufgesetzt", {kasten(0, 3000, 0, 240, 0, 1000, 0), kasten(1000, 2000, 0, 240, 1000, 2500, 1)}},
        {"ecke", {kasten(0, 5000, 0, 240, 0, 2500, 0), kasten(4760, 5000, 240, 4000, 0, 2500, 1)}},
        {"t-stoss", {kasten(0, 5000, 0, 240, 0, 2500, 0), kasten(2000, 2115, 240, 3000, 0, 2500, 1)}},
        {"kreuz",
         {kasten(0, 5000, 0, 240, 0, 2500, 0), kasten(2000, 2240, -2000, 2000, 0, 2500, 1),
          kasten(0, 1000, 0, 240, 2500, 2750, 2), kasten(3000, 3800, 0, 240, 0, 900, 0),
          kasten(3800, 5000, 0, 240, 900, 2500, 0)}},
    };
}
} // namespace

TEST(WandUnion, StossUndEckeSindGeschlossen) {
    for (const auto& [name, kaesten] : stoesseUndEcken()) {
        const auto f = WU::verschmolzen(kaesten);
        ASSERT_EQ(f.size(), 1u) << name;
        meshtest::erwarteGeschlossen(alsMesh(f), std::string("union-") + name);
    }
}

// The cases above turned about the origin, at angles where snapping moves the corners off the lines
// of the edges they lie on.
TEST(WandUnion, GedrehteStoesseUndEckenSindGeschlossen) {
    const auto faelle = stoesseUndEcken();
    for (const double grad : {10.0, 33.3, 45.0, 123.4, 200.0}) {
        const double c = std::cos(grad * std::numbers::pi / 180), s = std::sin(grad * std::numbers::pi / 180);
        const auto dreh = [&](const P& p) { return P{c * p.x - s * p.y, s * p.x + c * p.y, p.z}; };
        for (const auto& [name, kaesten] : faelle) {
            std::vector<WU::Kasten> gedreht = kaesten;
            for (auto& k : gedreht) {
                k.u = dreh(k.u);
                k.t = dreh(k.t);
                k.mitte = dreh(k.mitte);
            }
            const auto f = WU::verschmolzen(gedreht);
            const std::string fall = std::string("union-gedreht-") + name + "-" + std::to_string(grad);
            ASSERT_EQ(f.size(), 1u) << fall;
            meshtest::erwarteGeschlossen(alsMesh(f), fall, false);
        }
    }
}

// Boxes placed through single-precision transforms meet with their corners a few thousandths of a
// millimetre apart; where that straddles a border of the weld grid (x = 100.05 here), the twins still
// become one corner.
TEST(WandUnion, ZwillingsEckenUeberRastergrenzeBleibenEineEcke) {
    const auto f = WU::verschmolzen(
        {kasten(0, 100.0497, 0, 240, 0, 2500, 0), kasten(100.0503, 3000, 0, 240, 0, 2500, 1)});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].size(), 20u);
    for (const auto& d : f[0])
        for (const P& p : {d.a, d.b, d.c})
            EXPECT_TRUE(p.x == 0 || p.x == 100 || p.x == 3000) << p.x;
    meshtest::erwarteGeschlossen(alsMesh(f), "union-zwillinge");
}

TEST(WandUnion, GemeinsameDeckflaecheBleibtGeschlossen) {
    // Penetrating boxes with their tops in one plane: the overlapping top piece is kept once.
    const auto f =
        WU::verschmolzen({kasten(0, 2000, 0, 240, 0, 2500, 0), kasten(1000, 3000, 0, 240, 0, 2500, 1)});
    ASSERT_EQ(f.size(), 1u);
    meshtest::erwarteGeschlossen(alsMesh(f), "union-gemeinsame-decke");
}

// Boxes 10 mm apart, each penetrating nineteen on either side, in both orders: the faces inside the
// row vanish and each strip of the ends, the top and the bottom stays on one box only, so the row is
// one closed box.
TEST(WandUnion, DichteReiheIstEinKasten) {
    for (const bool umgekehrt : {false, true}) {
        std::vector<WU::Kasten> kaesten;
        for (int i = 0; i < 40; ++i)
            kaesten.push_back(kasten(10.0 * i - 100, 10.0 * i + 100, 0, 1000, 0, 2500, i));
        if (umgekehrt) std::reverse(kaesten.begin(), kaesten.end());
        const auto f = WU::verschmolzen(kaesten);
        ASSERT_EQ(f.size(), 1u) << umgekehrt;
        const auto m = alsMesh(f);
        const std::string name = umgekehrt ? "union-dichte-reihe-umgekehrt" : "union-dichte-reihe";
        meshtest::erwarteGeschlossen(m, name);
        // admesh reads the corners in single precision.
        EXPECT_NEAR(meshtest::admesh(m, name).volumen, 590.0 * 1000 * 2500, 1e4) << name;
    }
}

TEST(WandUnion, AufVielenThreadsWieAufEinem) {
    // Enough boxes for the worker threads: upright and turned walls, duplicates, storeys, and a group
    // far out where the corner grid's keys may repeat.
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor";
    std::mt19937 rng(4119);
    std::uniform_real_distribution<double> ort(0, 20000), winkel(0, 6.283185307179586), laenge(200, 3000);
    std::vector<WU::Kasten> kaesten;
    for (int i = 0; i < 560; ++i) {
        const double w =
            rng() % 3 ? std::round(winkel(rng) / 1.5707963267948966) * 1.5707963267948966 : winkel(rng);
        const P u{std::cos(w), std::sin(w), 0};
        const double x = std::round(ort(rng)) + (i % 9 == 0 ? 3e8 : 0);
        kaesten.push_back({u,
                           {-u.y, u.x, 0},
                           {0, 0, 1},
                           {x, std::round(ort(rng)), double(rng() % 2) * 2500 + 1250},
                           laenge(rng) / 2,
                           rng() % 2 ? 120 : 87.5,
                           1250,
                           i / 2});
        if (rng() % 10 == 0) kaesten.push_back(kaesten.back());
    }
    const auto flaechen = WU::verschmolzen(kaesten);
    const auto paare = WU::ueberlappendePaare(kaesten, 1.0);
    std::vector<std::vector<WU::Dreieck>> flaechenAllein;
    std::vector<std::array<int, 2>> paareAllein;
    bool gepinnt = false;
    std::thread([&] {
        cpu_set_t menge;
        CPU_ZERO(&menge);
        CPU_SET(0, &menge);
        gepinnt = sched_setaffinity(0, sizeof(menge), &menge) == 0;
        flaechenAllein = WU::verschmolzen(kaesten);
        paareAllein = WU::ueberlappendePaare(kaesten, 1.0);
    }).join();
    ASSERT_TRUE(gepinnt);
    EXPECT_GT(flaechen.size(), 10u);
    EXPECT_FALSE(paare.empty());
    EXPECT_TRUE(flaechen == flaechenAllein);
    EXPECT_EQ(paare, paareAllein);
}

// The flat surfaces hold each weld cell's corner once, so triangles that meet share its number, and
// every triangle names a corner and a piece the table has; turned joints snap corners near the
// cells' borders.
TEST(WandUnion, FlacheFlaechenHaltenJedeZelleEinmal) {
    const double c = std::cos(0.58), s = std::sin(0.58);
    const auto dreh = [&](const P& p) { return P{c * p.x - s * p.y, s * p.x + c * p.y, p.z}; };
    for (const auto& [name, kaesten] : stoesseUndEcken()) {
        for (const bool gedreht : {false, true}) {
            auto k = kaesten;
            if (gedreht)
                for (auto& b : k) {
                    b.u = dreh(b.u);
                    b.t = dreh(b.t);
                    b.mitte = dreh(b.mitte);
                }
            const auto flach = WU::verschmolzenFlach(k);
            ASSERT_FALSE(flach.dreiecke.empty()) << name;
            std::vector<std::array<std::int64_t, 3>> zellen;
            for (const auto& e : flach.ecken)
                zellen.push_back(*CADMeshRaster::rasterZelle(e));
            std::sort(zellen.begin(), zellen.end());
            EXPECT_EQ(std::adjacent_find(zellen.begin(), zellen.end()), zellen.end()) << name << gedreht;
            for (const auto& t : flach.dreiecke) {
                ASSERT_LT(std::max({t.a, t.b, t.c}), flach.ecken.size()) << name;
                ASSERT_LT(t.stueck, flach.normalen.size()) << name;
                EXPECT_TRUE(t.a != t.b && t.b != t.c && t.c != t.a) << name;
            }
        }
    }
}
