// Cell pattern fill: the worked examples, orientation and anchoring, chords, pitch, joining, limits.
#include "KelvoCAD/patterns/CADMusterFuellung.hpp"
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoDiagnosticsKit/DiagnosticsConfiguration.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

namespace kelvo::cad {
namespace {

using CADMusterFuellung::Strich;

// Runs the pattern fill on small outlines whose strokes can be worked out by hand. A pattern cell
// is repeated on a grid tied to the origin, its strokes are cut to the outline, and touching
// pieces are joined into runs with a fixed direction. Further tests take the arc chords and the
// joining on their own, and check that a budgeted fill widens the pitch instead of leaving strokes
// out. The logging test sets up the log shared by the whole process and switches it off again.
std::vector<CADPoint> rechteck(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Compares start with start and end with end, so a stroke with its ends swapped fails.
void erwarteStrich(const Strich& s, CADPoint von, CADPoint bis, double tol = 1e-9) {
    EXPECT_NEAR(s.von.x, von.x, tol);
    EXPECT_NEAR(s.von.y, von.y, tol);
    EXPECT_NEAR(s.bis.x, bis.x, tol);
    EXPECT_NEAR(s.bis.y, bis.y, tol);
}

CADMuster linienMuster(double zelle, CADPoint von, CADPoint bis) {
    return CADMuster::erstelle(UUID::generate(), "t", zelle, {CADMuster::Linie{von, bis}});
}

TEST(CADMusterFuellung, Schraffur90ImRechteckGibtZweiStriche) {
    // The lines lie at x = 50 + k·100; between 0 and 200 that leaves 50 and 150, as -50 and 250
    // fall outside.
    const auto s = CADMusterFuellung::segmente(CADMusterKatalog::schraffur90(), rechteck(0, 0, 200, 100), 1);
    ASSERT_EQ(s.size(), 2u);
    erwarteStrich(s[0], {50, 0}, {50, 100});
    erwarteStrich(s[1], {150, 0}, {150, 100});
}

TEST(CADMusterFuellung, DoppelschraegDiagonaleAufDerDreieckskanteNurEinmal) {
    const auto s =
        CADMusterFuellung::segmente(CADMusterKatalog::doppelschraeg(), rechteck(0, 0, 300, 300), 1);
    // The stroke from corner to corner can lie on the edge shared by two triangles of the
    // rectangle; drawn for both, it would raise the count to 11.
    EXPECT_EQ(s.size(), 10u);
    int diagonalen = 0;
    for (const auto& st : s) {
        if (std::fabs(st.von.x - 0) < 1e-9 && std::fabs(st.von.y - 300) < 1e-9 &&
            std::fabs(st.bis.x - 300) < 1e-9 && std::fabs(st.bis.y) < 1e-9)
            ++diagonalen;
    }
    EXPECT_EQ(diagonalen, 1);
}

TEST(CADMusterFuellung, UmlaufsinnEgalUndRasterAmUrsprung) {
    const auto& m = CADMusterKatalog::holz();
    // The corners run (10, 20), (430, 20), (430, 310), (10, 310), counter-clockwise with y
    // pointing up; the reversed copy runs clockwise.
    auto gegen = rechteck(10, 20, 430, 310);
    auto mit = gegen;
    std::reverse(mit.begin(), mit.end());
    const auto a = CADMusterFuellung::segmente(m, gegen, 1);
    const auto b = CADMusterFuellung::segmente(m, mit, 1);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // The outline's direction may change the order of the strokes, so both results are sorted
    // before they are compared pair by pair.
    auto sortiert = [](std::vector<Strich> v) {
        std::sort(v.begin(), v.end(), [](const Strich& x, const Strich& y) {
            return std::tie(x.von.x, x.von.y, x.bis.x) < std::tie(y.von.x, y.von.y, y.bis.x);
        });
        return v;
    };
    const auto sa = sortiert(a), sb = sortiert(b);
    for (std::size_t i = 0; i < sa.size(); ++i)
        erwarteStrich(sa[i], sb[i].von, sb[i].bis, 1e-6);

    // Moved by 37 mm: the vertical hatch lines stay at x = 50 + k·100.
    const auto verschoben =
        CADMusterFuellung::segmente(CADMusterKatalog::schraffur90(), rechteck(37, 0, 237, 100), 1);
    // A grid that moved with the outline would put the strokes at 87 and 187.
    ASSERT_EQ(verschoben.size(), 2u);
    EXPECT_NEAR(verschoben[0].von.x, 50, 1e-9);
    EXPECT_NEAR(verschoben[1].von.x, 150, 1e-9);
}

TEST(CADMusterFuellung, BogenSehnen) {
    struct Fall {
        double start, ende;
        bool geschlossen;
        std::size_t sehnen;
    };
    // One chord spans 15°: a full circle gives 360 / 15 = 24 and the half circle 12. A 10° arc
    // still gets two chords, and equal angles count as a full turn even when the arc is not marked
    // as closed.
    for (const auto& f : std::vector<Fall>{{0, 360, true, 24},
                                           {270, 90, false, 12},
                                           {0, 10, false, 2},
                                           {45, 45, false, 24},
                                           {90, 450, false, 24}}) {
        const auto s = CADMusterFuellung::bogenStrecken({0, 0}, 10, f.start, f.ende, f.geschlossen);
        EXPECT_EQ(s.size(), f.sehnen) << f.start << "→" << f.ende;
    }
    // 270° → 90° runs through 0°: the middle chord point lies on +x.
    const auto s = CADMusterFuellung::bogenStrecken({0, 0}, 10, 270, 90, false);
    // Chord 5 covers 270 + 5·15 = 345° to 360°, so it must end on the +x axis.
    erwarteStrich(s[5], {10 * std::cos(345 * M_PI / 180), 10 * std::sin(345 * M_PI / 180)}, {10, 0}, 1e-9);
    EXPECT_TRUE(CADMusterFuellung::bogenStrecken({0, 0}, 10, NAN, 90, false).empty());
}

TEST(CADMusterFuellung, ZellenFaktorBestimmtNurDenAbstand) {
    struct Fall {
        double zelle, faktor, abstand;
    };
    // A vertical line at x = 0 in each cell: the strokes lie at multiples of the pitch.
    for (const auto& f : std::vector<Fall>{{100, 0, 1}, {100, 0.001, 1}, {50, 2, 100}, {100, 0.5, 50}}) {
        // At pitch 1 the line of length 100 is repeated every 1 upwards too, so many copies
        // overlap and must join before the count can be four.
        const auto m = linienMuster(f.zelle, {0, 0}, {0, f.zelle});
        // Starting at 0.5 keeps the line at x = 0 outside and every stroke off the outline's
        // edges; at pitch 1 the span 0.5 to 4.5 holds x = 1, 2, 3 and 4.
        const auto s = CADMusterFuellung::segmente(m, rechteck(0.5, 0, 0.5 + 4 * f.abstand, 10), f.faktor);
        ASSERT_EQ(s.size(), 4u) << f.zelle << " × " << f.faktor;
        for (std::size_t i = 0; i < s.size(); ++i)
            EXPECT_NEAR(s[i].von.x, f.abstand * (i + 1), 1e-9);
    }
    // Elements are used as stored: a 50-mm cell at factor 2 still draws its line only up to 50.
    const auto kurz =
        CADMusterFuellung::segmente(linienMuster(50, {10, 0}, {10, 50}), rechteck(0, 0, 100, 100), 2);
    // The next repetition is at x = 110, outside the outline, and the stretch from y = 50 to 100
    // stays empty.
    ASSERT_EQ(kurz.size(), 1u);
    erwarteStrich(kurz[0], {10, 0}, {10, 50});
}

TEST(CADMusterFuellung, Verschmelzen) {
    using V = std::vector<Strich>;
    // A gap of 0.005 along the line is bridged, while the gap of 0.02 below leaves two strokes.
    auto ein = CADMusterFuellung::verschmelze(V{{{0, 0}, {10, 0}}, {{10.005, 0}, {20, 0}}});
    ASSERT_EQ(ein.size(), 1u);
    erwarteStrich(ein[0], {0, 0}, {20, 0});
    EXPECT_EQ(CADMusterFuellung::verschmelze(V{{{0, 0}, {10, 0}}, {{10.02, 0}, {20, 0}}}).size(), 2u);
    // Joined strokes run towards rising x, and vertical ones towards rising y, whichever way they
    // were given.
    auto umgedreht = CADMusterFuellung::verschmelze(V{{{10, 0}, {0, 0}}});
    ASSERT_EQ(umgedreht.size(), 1u);
    erwarteStrich(umgedreht[0], {0, 0}, {10, 0});
    auto senkrecht = CADMusterFuellung::verschmelze(V{{{3, 10}, {3, 0}}});
    erwarteStrich(senkrecht[0], {3, 0}, {3, 10});
    // Strokes with almost no length or with an infinite end are dropped, not passed on.
    EXPECT_TRUE(CADMusterFuellung::verschmelze(V{{{0, 0}, {1e-10, 0}}}).empty());
    EXPECT_TRUE(CADMusterFuellung::verschmelze(V{{{0, 0}, {INFINITY, 0}}}).empty());
    // The same closeness counts across the line: overlapping parallels 0.005 apart become one
    // stroke, those 0.02 apart stay two.
    EXPECT_EQ(CADMusterFuellung::verschmelze(V{{{0, 0}, {10, 0}}, {{5, 0.005}, {15, 0.005}}}).size(), 1u);
    EXPECT_EQ(CADMusterFuellung::verschmelze(V{{{0, 0}, {10, 0}}, {{5, 0.02}, {15, 0.02}}}).size(), 2u);
    // Groups come out in the order they were opened, runs by position.
    auto ordnung = CADMusterFuellung::verschmelze(V{{{0, 5}, {1, 5}}, {{0, 0}, {1, 0}}, {{3, 5}, {4, 5}}});
    // The stroke at y = 5 opens the first group, so its partner, given last, still comes before y
    // = 0. The gap from x = 1 to 3 keeps the two apart.
    ASSERT_EQ(ordnung.size(), 3u);
    EXPECT_EQ(ordnung[0].von.y, 5);
    EXPECT_EQ(ordnung[1].von.x, 3);
    EXPECT_EQ(ordnung[2].von.y, 0);
}

TEST(CADMusterFuellung, EntarteteEingabenGebenNichts) {
    const auto& m = CADMusterKatalog::schraffur45();
    EXPECT_TRUE(CADMusterFuellung::segmente(m, {{0, 0}, {100, 0}}, 1).empty());
    // Three points on one line enclose no area, so there is nothing to fill.
    EXPECT_TRUE(CADMusterFuellung::segmente(m, {{0, 0}, {100, 0}, {200, 0}}, 1).empty());
    EXPECT_TRUE(CADMusterFuellung::segmente(CADMuster::erstelle(UUID::generate(), "", 100, {}),
                                            rechteck(0, 0, 100, 100), 1)
                    .empty());
    // A bow-tie of equal and opposite loops has no area.
    EXPECT_TRUE(CADMusterFuellung::segmente(m, {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, 1).empty());
    EXPECT_TRUE(CADMusterFuellung::segmente(m, {{0, 0}, {NAN, 0}, {100, 100}}, 1).empty());
    // Every corner is finite, but the area of 1e300 × 1e300 overflows a double to infinity.
    EXPECT_TRUE(CADMusterFuellung::segmente(m, rechteck(0, 0, 1e300, 1e300), 1).empty());
}

TEST(CADMusterFuellung, NurDieKleinsteTeilungBegrenztDieKacheln) {
    // A 1-mm cell over a strip 700 m long: 700,003 × 4 tiles, far more candidates than any drawing
    // budget, still filled in full and joined into the one line across the strip.
    const auto strich = linienMuster(1, {0, 0.25}, {1, 0.25});
    // The strip is only 0.5 high, so of the lines repeated every 1 upwards only the one at y =
    // 0.25 lies inside.
    const auto s = CADMusterFuellung::segmente(strich, rechteck(0, 0, 700000, 0.5), 1);
    ASSERT_EQ(s.size(), 1u);
    erwarteStrich(s[0], {0, 0.25}, {700000, 0.25}, 1e-6);
}

TEST(CADMusterFuellung, FuellungenSchreibenKeinLog) {
    testwerkzeuge::TempOrdner ordner("kelvo-fuellung");
    auto& log = diagnostics::KelvoLog::shared();
    // The log writes into the temporary folder, which is declared first and so outlives every use
    // of it in this test.
    log.configure(diagnostics::DiagnosticsConfiguration("KelvoCAD", "test", true, ordner.path, 64 << 20, 1));
    const CADMuster& beton = CADMusterKatalog::beton();
    const std::vector<CADPoint> kaputt{{0, 0}, {NAN, 0}, {100, 100}};
    EXPECT_TRUE(CADMusterFuellung::segmente(beton, kaputt, 1).empty());
    EXPECT_TRUE(CADMusterFuellung::segmenteImBudget(beton, kaputt, 1).striche.empty());
    // The strokes are not needed here; the call is made only for what it might write to the log.
    CADMusterFuellung::segmente(linienMuster(1, {0, 0.25}, {1, 0.25}), rechteck(0, 0, 700000, 0.5), 1);
    // A factor above 1 confirms that this call really took the coarser path, so that path is
    // covered by the log check too.
    EXPECT_GT(CADMusterFuellung::segmenteImBudget(beton, rechteck(0, 0, 30000, 30000), 1, 200'000).faktor, 1);
    // The marker proves that the log was being written; without it, a missing "cad_fuellung" would
    // say nothing.
    log.info("fuellung_test_ende");
    // Switched off before the file is read, and because the log is shared, it does not stay on for
    // the tests that follow.
    log.updateEnabled(false);
    std::ifstream in(ordner / "kelvo.log");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_NE(text.str().find("fuellung_test_ende"), std::string::npos);
    EXPECT_EQ(text.str().find("cad_fuellung"), std::string::npos) << text.str();
}

// Over its budget a fill is drawn with a coarser repetition of the same cell, never dropped.
TEST(CADMusterFuellung, UeberDemBudgetGroebereWiederholung) {
    const CADMuster& beton = CADMusterKatalog::beton();
    const auto feld = rechteck(0, 0, 30000, 30000);
    constexpr double budget = 200'000;
    // At factor 1 the formula below gives 303 tiles a side, 303² · 48 = 4,406,832 chords, far over
    // the budget of 200,000.
    const auto grob = CADMusterFuellung::segmenteImBudget(beton, feld, 1, budget);
    ASSERT_FALSE(grob.striche.empty());
    EXPECT_GT(grob.faktor, 1);
    // The dots keep their 7-mm radius; only the pitch grows, until the tiles (one beyond the outline on
    // each side, 48 chords each) nearly spend the budget.
    const double s = 100 * grob.faktor;
    const double kacheln = std::ceil((30000 + s) / s) + 2;
    // At most 64 tiles a side fit, as 64² · 48 = 196,608. The lower bound needs at least 46, so a
    // fill much coarser than necessary fails as well.
    EXPECT_LE(kacheln * kacheln * 48, budget);
    EXPECT_GT(kacheln * kacheln * 48, budget / 2);
    for (const auto& st : grob.striche) {
        // A 15° chord at radius 7 is about 1.83 long; cutting at the outline can only shorten it,
        // and dots scaled along with the pitch would exceed it.
        EXPECT_LE(st.von.abstand(st.bis), 2 * 7 * std::sin(7.5 * 3.141592653589793 / 180) + 1e-9);
        for (const auto& p : {st.von, st.bis}) {
            EXPECT_TRUE(p.x >= -1e-9 && p.x <= 30000 + 1e-9 && p.y >= -1e-9 && p.y <= 30000 + 1e-9);
        }
    }
    // Within the budget the fill is the exact one; unusable input still gives nothing.
    const auto klein = rechteck(0, 0, 1000, 1000);
    // By the same formula a side of 1000 needs 13 tiles, 13² · 48 = 8,112 chords, which the
    // default budget must allow at factor 1.
    const auto genau = CADMusterFuellung::segmenteImBudget(beton, klein, 1);
    EXPECT_EQ(genau.faktor, 1);
    // Compared without a tolerance and in order: within the budget both calls must give identical
    // strokes.
    EXPECT_EQ(genau.striche, CADMusterFuellung::segmente(beton, klein, 1));
    EXPECT_TRUE(
        CADMusterFuellung::segmenteImBudget(beton, {{0, 0}, {NAN, 0}, {100, 100}}, 1).striche.empty());
    EXPECT_TRUE(CADMusterFuellung::segmenteImBudget(beton, rechteck(0, 0, 1e300, 1e300), 1).striche.empty());
}

} // namespace
} // namespace kelvo::cad
