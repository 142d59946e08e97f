// Wall join graph: ends, T-joins, crossings, double leaves, neighbours, and hostile coordinates.
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include "KelvoCAD/model/WandVerbindung.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::cad {

namespace wand_verbindung_test {
namespace {

using namespace WandVerbindung;

struct Plan {
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID wand(CADPoint a, CADPoint b) {
        auto w = test::wand(a, b);
        w.geschossId = d.geschosse[0].id;
        w.ebeneId = d.ebenen[0].id;
        d.waende.push_back(w);
        return w.id;
    }
};

const Knoten* knotenBei(const std::vector<Knoten>& k, CADPoint p, double tol = 1e-9) {
    for (const auto& n : k)
        if (n.position.abstand(p) <= tol) return &n;
    return nullptr;
}

TEST(WandVerbindung, EckenUndZusammenfuehrung) {
    Plan p;
    const UUID a = p.wand({0, 0}, {4000, 0});
    const UUID b = p.wand({4000, 0}, {4000, 3000});
    const auto k = knoten(p.d);
    ASSERT_EQ(k.size(), 3u);
    const Knoten* ecke = knotenBei(k, {4000, 0});
    ASSERT_TRUE(ecke);
    EXPECT_EQ(ecke->wande, (std::vector<KnotenWand>{{a, WandAnkerEnde::ende}, {b, WandAnkerEnde::start}}));

    const struct {
        double versatz;
        std::size_t knoten;
    } faelle[] = {{0.8, 3}, {1.2, 4}};
    for (const auto& f : faelle) {
        Plan q;
        q.wand({0, 0}, {4000, 0});
        q.wand({4000 + f.versatz, 0}, {4000, 3000});
        EXPECT_EQ(knoten(q.d).size(), f.knoten) << f.versatz;
    }
    // Running pairwise midpoint: 0, 0.9, 0.9 → 0.45 → 0.675.
    Plan m;
    m.wand({0, 0}, {0, 3000});
    m.wand({0.9, 0}, {3000, -3000});
    m.wand({0.9, 0}, {-3000, -3000});
    ASSERT_TRUE(knotenBei(knoten(m.d), {0.675, 0}));
}

// An end equally near two nodes joins the one met first in the grid's order: the lower cell in x, then
// in y, then the older node; never simply the older one.
TEST(WandVerbindung, GleichNaheKnotenNachZellreihenfolge) {
    const struct {
        CADPoint alt, neu; // the older node's end, the newer node's end; the third end lies between
        bool neuGewinnt;
    } faelle[] = {
        {{0.9, 0}, {-0.9, 0}, true},     // newer node one cell lower in x
        {{0, 0.9}, {0, -0.9}, true},     // same x cell, lower in y
        {{-0.9, 0}, {0.9, 0}, false},    // older node lower in x
        {{0.3, 0.6}, {0.3, 0.6}, false}, // same point: one node
    };
    for (const auto& f : faelle) {
        Plan p;
        p.wand(f.alt, {f.alt.x + 3, 5000});
        p.wand(f.neu, {f.neu.x - 3, -5000});
        const UUID dritte = p.wand({f.alt.x / 2 + f.neu.x / 2, f.alt.y / 2 + f.neu.y / 2}, {-4000, 2000});
        const auto k = knoten(p.d);
        const auto traeger = std::find_if(k.begin(), k.end(), [&](const Knoten& n) {
            return std::any_of(n.wande.begin(), n.wande.end(),
                               [&](const KnotenWand& w) { return w.wandId == dritte; });
        });
        ASSERT_NE(traeger, k.end());
        EXPECT_EQ(traeger->wande.front().wandId, p.d.waende[f.neuGewinnt ? 1 : 0].id)
            << f.neu.x << "," << f.neu.y;
    }
}

TEST(WandVerbindung, TStoss) {
    Plan p;
    const UUID lang = p.wand({0, 0}, {4000, 0});
    const UUID stich = p.wand({2000, 0}, {2000, 3000});
    const auto k = knoten(p.d);
    const Knoten* t = knotenBei(k, {2000, 0});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->wande, (std::vector<KnotenWand>{{stich, WandAnkerEnde::start}, {lang, std::nullopt}}));

    Plan nah; // 1.5 mm from the start: a T-join
    const UUID l2 = nah.wand({0, 0}, {4000, 0});
    nah.wand({1.5, 0}, {1.5, 3000});
    const auto k2 = knoten(nah.d);
    const Knoten* t2 = knotenBei(k2, {1.5, 0});
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->wande.back(), (KnotenWand{l2, std::nullopt}));

    Plan end; // 0.5 mm: shares the end node instead
    end.wand({0, 0}, {4000, 0});
    end.wand({0.5, 0}, {0.5, 3000});
    const auto k3 = knoten(end.d);
    ASSERT_EQ(k3.size(), 3u);
    EXPECT_TRUE(std::all_of(k3.begin(), k3.end(), [](const Knoten& n) {
        return std::all_of(n.wande.begin(), n.wande.end(),
                           [](const KnotenWand& w) { return w.ende.has_value(); });
    }));
}

TEST(WandVerbindung, Kreuzungen) {
    Plan p;
    const UUID a = p.wand({0, 0}, {4000, 0});
    const UUID b = p.wand({2000, -2000}, {2000, 2000});
    const auto k = knoten(p.d);
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(k.back().position, (CADPoint{2000, 0}));
    EXPECT_EQ(k.back().wande, (std::vector<KnotenWand>{{a, std::nullopt}, {b, std::nullopt}}));

    Plan ende; // touching at an end is a T-join, not a crossing
    ende.wand({0, 0}, {4000, 0});
    ende.wand({2000, 0}, {2000, 2000});
    const auto k2 = knoten(ende.d);
    ASSERT_EQ(k2.size(), 4u); // the four ends; the T-join entry joins the end node
    EXPECT_EQ(k2[2].wande.size(), 2u);
}

TEST(WandVerbindung, Doppelblatt) {
    const struct {
        double abstand;
        bool verbunden;
    } faelle[] = {{300, true}, {1.5, true}, {600, false}};
    for (const auto& f : faelle) {
        Plan p;
        const UUID a = p.wand({0, 0}, {4000, 0});
        const UUID b = p.wand({0, f.abstand}, {4000, f.abstand});
        const auto k = knoten(p.d);
        ASSERT_EQ(k.size(), 4u);
        const Knoten* n = knotenBei(k, {0, 0});
        ASSERT_TRUE(n);
        const bool hatB = n->wande.size() == 2 && (n->wande[1] == KnotenWand{b, std::nullopt});
        EXPECT_EQ(hatB, f.verbunden) << f.abstand;
        const Knoten* m = knotenBei(k, {4000, f.abstand});
        EXPECT_EQ(m->wande.size() == 2 && (m->wande[1] == KnotenWand{a, std::nullopt}), f.verbunden)
            << f.abstand;
    }
}

TEST(WandVerbindung, NachbarnSichtbarkeitGeschosse) {
    Plan p;
    const UUID a = p.wand({0, 0}, {4000, 0});
    const UUID b = p.wand({4000, 0}, {4000, 3000});
    const UUID c = p.wand({0, 0}, {0, 3000});
    EXPECT_EQ(nachbarn(a, p.d), (std::vector<UUID>{b, c}));
    EXPECT_TRUE(nachbarn(UUID::generate(), p.d).empty());

    // Other storey, same axes: shared nodes.
    auto zwei = p.d;
    auto oben = zwei.waende[1];
    oben = oben.mitId(UUID::generate());
    oben.geschossId = UUID::generate();
    zwei.waende.push_back(oben);
    EXPECT_EQ(nachbarn(a, zwei), (std::vector<UUID>{b, c, oben.id}));

    // A wall on a hidden layer takes no part.
    auto versteckt = p.d;
    Ebene e(UUID::generate(), "aus", false, false, std::nullopt, std::nullopt, std::nullopt);
    versteckt.ebenen.push_back(e);
    versteckt.waende.bearbeiten(1).ebeneId = e.id;
    EXPECT_EQ(nachbarn(a, versteckt), (std::vector<UUID>{c}));
    EXPECT_TRUE(nachbarn(b, versteckt).empty());
}

TEST(WandVerbindung, ParallelUndProjektion) {
    const auto a = test::wand({0, 0}, {4000, 0});
    const auto b = test::wand({4000, 100}, {0, 100});
    const auto c = test::wand({0, 0}, {1, 1});
    const auto punkt = test::wand({5, 5}, {5, 5});
    EXPECT_TRUE(parallel(a, b));
    EXPECT_FALSE(parallel(a, c));
    EXPECT_TRUE(parallel(punkt, c));
    EXPECT_FALSE(projektion(punkt, {1, 1}));
    EXPECT_EQ(projektion(a, {-500, -300}), (Projektion{300, -500}));
    EXPECT_EQ(projektion(a, {4500, 200}), (Projektion{200, 4500}));
}

TEST(WandVerbindung, FeindlicheKoordinaten) {
    // Non-finite walls are skipped; a wall spanning 2e12 mm must not fill a grid cell by cell.
    Plan p;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    p.wand({nan, 0}, {1000, 0});
    p.wand({0, 0}, {inf, 0});
    const UUID riesig = p.wand({-1e12, 0}, {1e12, 0});
    const UUID quer = p.wand({0, -1e12}, {0, 1e12});
    const UUID kurz = p.wand({0, 500}, {0, 1000});
    const auto k = knoten(p.d);
    const Knoten* kreuz = knotenBei(k, {0, 0});
    ASSERT_TRUE(kreuz);
    EXPECT_EQ(kreuz->wande, (std::vector<KnotenWand>{{riesig, std::nullopt}, {quer, std::nullopt}}));
    EXPECT_EQ(nachbarn(kurz, p.d), (std::vector<UUID>{quer}));

    // Coordinates near the double range: clamped cells, still an answer.
    Plan fern;
    fern.wand({1e300, 1e300}, {-1e300, -1e300});
    fern.wand({-1e300, 1e300}, {1e300, -1e300});
    EXPECT_GE(knoten(fern.d).size(), 4u);
}

} // namespace
} // namespace wand_verbindung_test

} // namespace kelvo::cad
