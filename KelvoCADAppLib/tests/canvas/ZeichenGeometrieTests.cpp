/*
 * Checks the calculations behind the plan canvas against hand-worked numbers: which openings show,
 * how drawing effort spreads over pixel rows, and where grid lines, handles and section marks lie.
 * Document tests build a small CADDocument, link its elements by id and pass it to the
 * ZeichenGeometrie functions together with a set of hidden storeys. The remaining tests feed in
 * plain values, and the overlap test takes Qt's own answer as the expected one. No state is shared
 * between tests, but within a test later checks often build on earlier changes to the same object.
 */
#include <gtest/gtest.h>

#include "KelvoCAD/plan/CADElementZeichnung.hpp"
#include "KelvoCADAppLib/canvas/EbenenStrich.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGeometrie.hpp"

#include <QRectF>

#include <limits>
#include <vector>

namespace zeichen_geometrie_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
namespace G = ZeichenGeometrie;
using kelvo::UUID;

void erwartePunkt(const CADPoint& p, double x, double y, const char* was) {
    EXPECT_NEAR(p.x, x, 1e-9) << was;
    EXPECT_NEAR(p.y, y, 1e-9) << was;
}

// Runs 4000 along the x axis with thickness 200. The two ids after its own stay
// default-constructed, so a test that depends on storey or layer must assign them before copying
// the wall into a document.
Wand langeWand() {
    Wand w(UUID::generate(), UUID(), UUID(), {0, 0}, {4000, 0}, 200, 2800, WandAusrichtung::mittig, "",
           "vollwand");
    return w;
}

// The door is tied to the wall by id alone, so it finds its storey only in a document that holds a
// wall with that id.
Oeffnung tuer(const Wand& w, AnschlagSeite anschlag, bool nachInnen) {
    Oeffnung o(UUID::generate(), w.id, UUID(), 2000, 1000, 0, 0, OeffnungsArt::tuer, anschlag, nachInnen,
               std::nullopt, std::nullopt);
    return o;
}

TEST(ZeichenGeometrieTest, OpeningsFollowTheStoreyOfTheirWallOrRoof) {
    CADDocument d = CADDocument::neu("Unbenannt");
    Geschoss oben(UUID::generate(), "", 0, 0);
    d.geschosse.bearbeiten().push_back(oben);
    // The new storey was appended, so index 0 is still the one that came with the document.
    const UUID unten = d.geschosse[0].id;
    Wand w1 = langeWand();
    w1.geschossId = unten;
    Wand w2 = langeWand();
    w2.geschossId = oben.id;
    d.waende = {w1, w2};
    CADDach dach(UUID::generate(), unten, UUID(), "", CADDach::Form::satteldach, {0, 0}, 0, 0, 0, 0, 0, 0,
                 std::nullopt, std::nullopt);
    d.daecher = CADListe<CADDach>{dach};
    Oeffnung aufW1 = tuer(w1, AnschlagSeite::links, false);
    Oeffnung aufW2 = tuer(w2, AnschlagSeite::links, false);
    Oeffnung verwaist = tuer(w1, AnschlagSeite::links, false);
    // This id matches no wall in the document, so the opening has no storey to follow and must
    // drop out even when nothing is hidden.
    verwaist.wandId = UUID::generate();
    Oeffnung dachfenster(UUID::generate(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer,
                         AnschlagSeite::links, false, std::nullopt, DachOeffnungsBezug{dach.id, 0, 0});
    // The copy gets its own id so that it could be told apart in the result, and a roof id that no
    // roof in the document has.
    Oeffnung fremdesDach = dachfenster;
    fremdesDach.id = UUID::generate();
    fremdesDach.dachOeffnung = DachOeffnungsBezug{UUID::generate(), 0, 0};
    d.oeffnungen = {aufW1, aufW2, verwaist, dachfenster, fremdesDach};

    const auto ids = [](const std::vector<Oeffnung>& liste) {
        std::vector<UUID> ergebnis;
        for (const auto& o : liste)
            ergebnis.push_back(o.id);
        return ergebnis;
    };
    // Five openings go in and three come out, in document order: the two with a dangling wall or
    // roof id are missing.
    EXPECT_EQ(ids(G::sichtbareOeffnungen(d, {})), (std::vector<UUID>{aufW1.id, aufW2.id, dachfenster.id}));
    EXPECT_EQ(ids(G::sichtbareOeffnungen(d, {oben.id})), (std::vector<UUID>{aufW1.id, dachfenster.id}));
    // The roof lies on the lower storey, so hiding that storey removes the roof window along with
    // the door in the first wall.
    EXPECT_EQ(ids(G::sichtbareOeffnungen(d, {unten})), (std::vector<UUID>{aufW2.id}));
    // Without any roof list a roof window has no storey.
    CADDocument ohneDaecher = d;
    ohneDaecher.daecher.reset();
    EXPECT_EQ(ids(G::sichtbareOeffnungen(ohneDaecher, {})), (std::vector<UUID>{aufW1.id, aufW2.id}));

    CADWerkzeugController controller(d);
    // The same hidden set, now read from the controller's state, must give the same answer as
    // passing it directly.
    controller.ausgeblendeteGeschosse.setze({unten});
    EXPECT_EQ(ids(oeffnungenAufSichtbarenGeschossen(controller)), (std::vector<UUID>{aufW2.id}));
}

TEST(ZeichenGeometrieTest, RowCostsLieWhereShownWallsAndRoomsAre) {
    CADDocument d = CADDocument::neu("Kosten");
    const UUID geschoss = d.geschosse[0].id, ebene = d.ebenen[0].id;
    Wand w = langeWand();
    w.geschossId = geschoss;
    w.ebeneId = ebene;
    Wand weit = w.mitId(UUID::generate()); // far below the view
    // At 0.01 points per mm this axis falls on row 100 + 900 = 1000, well past the 200 rows asked
    // for.
    weit.achseStart.y = weit.achseEnde.y = -90000;
    Raum r({}, geschoss, ebene, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Raum", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
           std::nullopt);
    d.waende = {w, weit};
    d.raeume = {r};
    // 0.01 points per mm, model y 0 at row 100: the wall (a thickness either side of its axis and 2 points)
    // covers rows 96–104, the room rows 70–100.
    const ZeichenTransform t{0.01, {0, 100}};
    // Sums what the rows cost above row 0, which no element here reaches and which therefore
    // stands for the base cost of an empty row. The list must not be empty, since front() is read.
    const auto ueberGrund = [](const std::vector<double>& kosten) {
        double summe = 0;
        for (double k : kosten)
            summe += k - kosten.front();
        return summe;
    };
    const auto k = G::zeilenKosten(d, {}, t, 200, 1);
    ASSERT_EQ(k.size(), 200u);
    // A wall adds 1 in total and a room 4, however many rows each one covers.
    EXPECT_NEAR(ueberGrund(k), 5, 1e-9); // a wall and a room; the far wall is out of view
    EXPECT_EQ(k[50], k[150]);            // neither reaches these rows
    EXPECT_GT(k[85], k[50]);
    EXPECT_GT(k[100], k[85]); // both
    // Twice the device pixels: twice the rows, the same costs.
    const auto doppelt = G::zeilenKosten(d, {}, t, 400, 2);
    // Rows 200, 170 and 100 here correspond to rows 100, 85 and 50 above. The total stays 5
    // because an element's cost is shared among its rows, not charged per row.
    EXPECT_NEAR(ueberGrund(doppelt), 5, 1e-9);
    EXPECT_GT(doppelt[200], doppelt[170]);
    EXPECT_GT(doppelt[170], doppelt[100]);
    // A hidden storey or layer costs nothing.
    EXPECT_NEAR(ueberGrund(G::zeilenKosten(d, {geschoss}, t, 200, 1)), 0, 1e-9);
    d.ebenen.bearbeiten(0).sichtbar = false;
    EXPECT_NEAR(ueberGrund(G::zeilenKosten(d, {}, t, 200, 1)), 0, 1e-9);
    EXPECT_TRUE(G::zeilenKosten(d, {}, t, 0, 1).empty());

    // A big plan is walked in parts on several threads: every element still counts once, and the
    // hidden ones (every third wall on a hidden layer) not at all.
    CADDocument gross = CADDocument::neu("Gross");
    Ebene aus(UUID::generate(), "", false, false, std::nullopt, std::nullopt, std::nullopt);
    gross.ebenen.bearbeiten().push_back(aus);
    // All copies keep the id of w, so the expected total holds only if entries are counted one by
    // one and not merged by id.
    std::vector<Wand> viele(30000, w);
    for (std::size_t i = 0; i < viele.size(); ++i) {
        viele[i].geschossId = gross.geschosse[0].id;
        // Indices 2, 5, 8 and so on go to the hidden layer: 10000 of the 30000 walls, leaving
        // 20000 to count.
        viele[i].ebeneId = i % 3 == 2 ? aus.id : gross.ebenen[0].id;
    }
    gross.waende = viele;
    gross.raeume = std::vector<Raum>(3000, r);
    // The copied rooms still carry storey and layer ids taken from the other document, so they are
    // pointed at this one's.
    for (auto& raum : gross.raeume.bearbeiten()) {
        raum.geschossId = gross.geschosse[0].id;
        raum.ebeneId = gross.ebenen[0].id;
    }
    // 20000 walls at 1 plus 3000 rooms at 4 make 32000. The tolerance is wider than above because
    // rounding errors grow with a sum this large.
    EXPECT_NEAR(ueberGrund(G::zeilenKosten(gross, {}, t, 200, 1)), 20000 + 4 * 3000, 1e-6);
}

TEST(ZeichenGeometrieTest, LayerPenTakesColourWeightAndPatternOfTheLayer) {
    const kelvo::ui::DesignTokens::KelvoColor schwarz{0, 0, 0, 0.7};
    // Without a layer style the fallback colour, including its 0.7 alpha, and the fallback width
    // pass through unchanged.
    EXPECT_EQ(EbenenStrich::fuer(std::nullopt, schwarz, 1), (EbenenStrich{schwarz, 1, {}}));
    // 0.1 mm is about 0.28 points, yet a width of 0.5 is expected, so thin pens are raised to a
    // minimum. The blank before the colour must not spoil its parsing.
    CADEbenenDarstellung rot{" #ff0000", 0.1 * 72 / 25.4, {}};
    EXPECT_EQ(EbenenStrich::fuer(rot, schwarz, 1), (EbenenStrich{{1, 0, 0, 1}, 0.5, {}}));
    // An unreadable colour and a missing width each fall back on their own, while the layer's dash
    // pattern still applies.
    CADEbenenDarstellung gestrichelt{"blau", std::nullopt, {8.5, 4.25}};
    EXPECT_EQ(EbenenStrich::fuer(gestrichelt, schwarz, 1.5), (EbenenStrich{schwarz, 1.5, {8.5, 4.25}}));
}

TEST(ZeichenGeometrieTest, GridStepsArcSweepsAndHandles) {
    EXPECT_FALSE(G::rasterSichtbar(100, 0.08)); // exactly 8 points
    EXPECT_TRUE(G::rasterSichtbar(100, 0.081));
    // The first position is the multiple of 100 at or below -150, which is -200; the last is 200,
    // since 300 would pass 250.
    EXPECT_EQ(G::rasterPositionen(-150, 250, 100), (std::vector<double>{-200, -100, 0, 100, 200}));
    EXPECT_TRUE(G::rasterPositionen(0, 100, 0).empty());

    struct Bogen {
        double start, ende, sweep;
    };
    // The sweep runs from start to end in the direction of growing angles, so 350 to 10 gives 20
    // and 90 to 0 gives 270. A plain remainder by 360 would not do: 0 to 360 must stay a full
    // circle, while 45 to 45 is 0.
    for (const Bogen b : {Bogen{0, 90, 90}, Bogen{350, 10, 20}, Bogen{90, 0, 270}, Bogen{0, 360, 360},
                          Bogen{45, 45, 0}, Bogen{-90, 90, 180}}) {
        EXPECT_DOUBLE_EQ(G::bogenSweepGrad(b.start, b.ende), b.sweep) << b.start << "→" << b.ende;
    }

    CADBemassungsDarstellung d({}, {}, {}, {}, "", {7, 7}, CADVorlagenWerte::Bemassungsstil::modern);
    EXPECT_EQ(G::bemassungsGriffPunkte(d), (std::vector<CADPoint>{{7, 7}}));
    // The second handle sits at the midpoint of one segment, not on the middle point of the line.
    // Of two segments the first is taken, giving 500; of three the middle one, giving 1500.
    d.masslinie = {{0, 0}, {1000, 0}, {2000, 0}};
    EXPECT_EQ(G::bemassungsGriffPunkte(d), (std::vector<CADPoint>{{7, 7}, {500, 0}}));
    d.masslinie.push_back({3000, 0});
    EXPECT_EQ(G::bemassungsGriffPunkte(d), (std::vector<CADPoint>{{7, 7}, {1500, 0}}));
}

TEST(ZeichenGeometrieTest, AreaFiguresAndSectionMarks) {
    EXPECT_EQ(G::flaechenZahl(12), "12.00");
    EXPECT_EQ(G::flaechenZahl(3.14159), "3.14");

    // Looking left from a section along +x means towards +y, so strokes, arrows and names are
    // expected at positive y and flip to negative once blickLinks is false.
    CADSchnitt s(UUID(), UUID(), "", {0, 0}, {1000, 0}, true);
    auto marken = G::schnittMarken(s);
    ASSERT_EQ(marken.size(), 2u);
    erwartePunkt(marken[0].strichEnde, 0, 500, "Strich");
    erwartePunkt(marken[0].pfeil[0], 0, 650, "Spitze");
    erwartePunkt(marken[0].pfeil[1], -100, 500, "Basis");
    erwartePunkt(marken[1].namensPunkt, 1000, 800, "Name");
    s.blickLinks = false;
    erwartePunkt(G::schnittMarken(s)[1].namensPunkt, 1000, -800, "rechts");
    // With start equal to end there is no direction to set the marks off from, so none are
    // returned.
    s.ende = s.start;
    EXPECT_TRUE(G::schnittMarken(s).empty());
}

// The view test's overlap answers as QRectF::intersects does: rectangles of every sign and size against
// one another, empty, touching, and not finite.
TEST(ZeichenGeometrieTest, OverlapAnswersAsQtsRectangles) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> orte{-3, 0, 1.5, 2, 7.25, inf, -inf, nan};
    const std::vector<double> weiten{-4, -0.5, 0, 0.5, 2, 5.75, inf, nan};
    std::vector<QRectF> rechtecke;
    // x changes with every step and the width after every eight, so each of the 64 pairs occurs.
    // The strides 5 and 3 share no factor with 8, so y and height also reach every listed value.
    for (std::size_t i = 0; i < orte.size() * weiten.size() * 3; ++i) {
        const double x = orte[i % orte.size()], w = weiten[(i / orte.size()) % weiten.size()];
        const double y = orte[(i * 5 + 3) % orte.size()], h = weiten[(i * 3 + 1) % weiten.size()];
        rechtecke.emplace_back(x, y, w, h);
    }
    int ja = 0;
    for (const QRectF& a : rechtecke) {
        for (const QRectF& b : rechtecke) {
            const bool qt = a.intersects(b);
            EXPECT_EQ(G::schneiden(a.x(), a.y(), a.width(), a.height(), b), qt)
                << a.x() << ' ' << a.y() << ' ' << a.width() << ' ' << a.height() << " / " << b.x() << ' '
                << b.y() << ' ' << b.width() << ' ' << b.height();
            ja += qt;
        }
    }
    // Agreement would mean little if nearly every pair were disjoint, so a minimum number of real
    // overlaps is required.
    EXPECT_GT(ja, 100);
}

} // namespace zeichen_geometrie_tests
