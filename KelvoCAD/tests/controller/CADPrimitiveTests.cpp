// Lines, polylines and arcs.
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

namespace kelvo::cad::test {

// An arc is made with its end angle passed, nil for the default.
template <typename C>
concept BogenOhneEnde = requires(C& c) {
    c.bogenAnlegen(CADPoint{0, 0}, 500.0, 0.0);
};
// The build itself fails as soon as the three-argument call compiles, for instance through a
// default value for the end angle.
static_assert(!BogenOhneEnde<CADWerkzeugController>);

TEST(CADPrimitive, Linie) {
    auto& log = LogMitschnitt::shared();
    // The log capture is shared, so this read discards what earlier tests left behind; the later
    // checks then see only this test's messages.
    log.neueMeldungen();
    CADWerkzeugController c;
    // A line whose end was never updated yields nothing, but the attempt still ends drawing mode
    // and logs nothing.
    c.beginneLinie({0, 0});
    EXPECT_FALSE(c.beendeAlsLinie().has_value());
    EXPECT_FALSE(c.zeichnetGerade());
    EXPECT_TRUE(log.neueMeldungen().empty());

    c.beginneLinie({0, 0});
    c.aktualisiereEnde({100, 50}, false);
    const auto l = c.beendeAlsLinie();
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->start, (CADPoint{0, 0}));
    EXPECT_EQ(l->ende, (CADPoint{100, 50}));
    EXPECT_EQ(l->ebeneId, c.aktiveEbene()->id);
    EXPECT_EQ(c.auswahl(), CADAuswahl::linie(l->id));
    EXPECT_FALSE(c.zeichnetGerade());
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);

    CADDocument d = CADWerkzeugController::standardDokument();
    // Without a layer the line has no place to go. Unlike the silent case above, this one logs
    // exactly one error, and drawing still ends.
    d.ebenen.clear();
    CADWerkzeugController ohne(d);
    ohne.beginneLinie({0, 0});
    ohne.aktualisiereEnde({100, 0}, false);
    EXPECT_FALSE(ohne.beendeAlsLinie().has_value());
    EXPECT_FALSE(ohne.zeichnetGerade());
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_linie_ohne_ebene"});
}

TEST(CADPrimitive, Polylinie) {
    CADWerkzeugController c;
    // A single point is no polyline: finishing drops it and empties the point list, so the next
    // polyline starts afresh.
    c.polyliniePunktHinzufuegen({0, 0}, false);
    EXPECT_FALSE(c.beendePolylinie(true).has_value());
    EXPECT_TRUE(c.polyliniePunkte().empty());

    c.polyliniePunktHinzufuegen({0, 0}, false);
    c.polyliniePunktHinzufuegen({1000, 0}, false);
    EXPECT_EQ(c.zeichneVon(), (CADPoint{1000, 0}));
    // Points being collected are not undo steps yet; the next segment starts from the last one
    // set.
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
    // Closing is requested, but two points enclose nothing, so the polyline stays open.
    auto p = c.beendePolylinie(true);
    ASSERT_TRUE(p.has_value());
    EXPECT_FALSE(p->geschlossen);
    EXPECT_FALSE(c.zeichnetGerade());

    for (const CADPoint& q : {CADPoint{0, 0}, CADPoint{1000, 0}, CADPoint{1000, 1000}})
        c.polyliniePunktHinzufuegen(q, false);
    p = c.beendePolylinie(true);
    EXPECT_TRUE(p->geschlossen);
    // Closing is a flag only: the start point is not repeated at the end, so three clicks stay
    // three points.
    EXPECT_EQ(p->punkte.size(), 3u);
    EXPECT_EQ(c.auswahl(), CADAuswahl::polylinie(p->id));
    // One undo takes back the whole closed polyline, not just its last point; the open one from
    // before remains.
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().polylinien.size(), 1u);
}

TEST(CADPrimitive, PolylinienpunktWinkelfang) {
    struct Fall {
        double grad, erwartet;
        CADFang::Regel regel;
    };
    const double pi = std::acos(-1.0);
    for (const auto& f : {Fall{5, 0, CADFang::Regel::orthogonal}, Fall{20, 15, CADFang::Regel::winkel},
                          Fall{40, 45, CADFang::Regel::winkel}}) {
        CADWerkzeugController c;
        c.polyliniePunktHinzufuegen({0, 0}, false);
        const double r = 1000;
        // The angle goes to the nearest ray and the distance stays: 20° is 5° from 15° but 10°
        // from 30°, so it becomes 15° at 1000.
        c.polyliniePunktHinzufuegen({r * std::cos(f.grad * pi / 180), r * std::sin(f.grad * pi / 180)}, true);
        const CADPoint q = c.polyliniePunkte().back();
        EXPECT_NEAR(std::atan2(q.y, q.x) * 180 / pi, f.erwartet, 1e-9) << f.grad;
        EXPECT_NEAR(std::hypot(q.x, q.y), r, 1e-9);
    }
    // Exactly on a 15° ray the grid decides; with fang false the point stays as given.
    CADWerkzeugController c;
    c.polyliniePunktHinzufuegen({0, 0}, false);
    // This is 30° at length 1000, about (866, 500). Moving x to 900 changes the length, which the
    // angle cases above keep.
    c.polyliniePunktHinzufuegen({1000 * std::cos(pi / 6), 500}, true);
    EXPECT_EQ(c.polyliniePunkte().back(), (CADPoint{900, 500}));
    c.polyliniePunktHinzufuegen({12.3, 45.6}, false);
    EXPECT_EQ(c.polyliniePunkte().back(), (CADPoint{12.3, 45.6}));
}

TEST(CADPrimitive, Bogen) {
    CADWerkzeugController c;
    EXPECT_FALSE(c.bogenAnlegen({0, 0}, 0, 0, std::nullopt).has_value());
    auto b = c.bogenAnlegen({0, 0}, 500, 300, std::nullopt);
    ASSERT_TRUE(b.has_value());
    // The default sweep is 90° and the sum is not wrapped: 300 + 90 stays 390 instead of becoming
    // 30.
    EXPECT_EQ(b->endWinkelGrad, 390);
    EXPECT_EQ(c.auswahl(), CADAuswahl::bogen(b->id));

    // The value set is a sweep added to the start angle and serves one arc only; the second arc
    // below is back at 90.
    c.bogenWinkelSetzen(270);
    EXPECT_EQ(c.bogenAnlegen({0, 0}, 500, 0, std::nullopt)->endWinkelGrad, 270);
    EXPECT_EQ(c.bogenAnlegen({0, 0}, 500, 0, std::nullopt)->endWinkelGrad, 90);
    c.bogenWinkelSetzen(45);
    // A passed end angle wins over the typed sweep of 45, and the finished arc uses the sweep up
    // all the same.
    EXPECT_EQ(c.bogenAnlegen({0, 0}, 500, 10, 20)->endWinkelGrad, 20);
    EXPECT_FALSE(c.bogenWinkelOverride().has_value());

    c.bogenWinkelSetzen(120);
    // Sweeps must be above 0 and at most 360. Refused values, NaN included, leave the earlier 120
    // in place.
    for (double falsch : {0.0, -10.0, 360.0001, std::nan("")})
        c.bogenWinkelSetzen(falsch);
    EXPECT_EQ(c.bogenWinkelOverride(), 120);
    c.bogenWinkelSetzen(360);
    EXPECT_EQ(c.bogenWinkelOverride(), 360);
    // A refused arc keeps the typed sweep.
    EXPECT_FALSE(c.bogenAnlegen({0, 0}, -1, 0, std::nullopt).has_value());
    EXPECT_EQ(c.bogenWinkelOverride(), 360);
}

} // namespace kelvo::cad::test
