// Tool palette geometry (columns, capsule, rectangle from a place, place from a drop) and the
// position memory per screen arrangement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteGedaechtnis.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteLage.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo_werkzeugleiste_lage_tests {

using namespace kelvo::ui;
using Lage = KelvoWerkzeugleisteLage;
using Rand = Lage::Rand;

// A position is made from its edge and two fractions; the start place is `vorgabe`, not a blank one.
static_assert(!std::is_default_constructible_v<Lage>);

// The expected heights are 39 per row plus 18: twelve rows need 486, six need 252. The room is the
// area less a gap of 8 at both ends, so 502 leaves exactly 486 and keeps one column, while 501
// leaves 485 and switches to two. In the last row 522 − 20 − 16 leaves 486, but the 10 of extra
// content raises the need to 496.
TEST(WerkzeugleisteGeometrie, AutomaticColumnsSwitchToTwoWhenTwelveTilesNoLongerFitInOneColumn) {
    struct Fall {
        double flaechenHoehe;
        double oben;
        // 0 chooses the columns by the room available; 1 and 2 fix them, even where one column has
        // to be cut, as in the row with 300.
        int modus;
        int anzahl;
        double fuss;
        int spalten;
        KelvoLeistenGroesse kapsel;
    };
    const Fall faelle[] = {
        {502, 0, 0, 12, 0, 1, {43, 486}},
        {501, 0, 0, 12, 0, 2, {82, 252}},
        {1000, 0, 2, 12, 0, 2, {82, 252}},
        {1000, 0, 5, 12, 0, 2, {82, 252}}, // fixed counts stop at two
        {60, 0, 0, 12, 0, 2, {82, 80}},    // never lower than 80, even beyond the area
        {300, 0, 1, 12, 0, 1, {43, 284}},  // cut to the room less both gaps; the content scrolls
        {73, 0, 0, 0, 0, 1, {43, 57}},     // no tiles: one row's height
        {72, 0, 0, 0, 0, 2, {82, 57}},
        {522, 20, 0, 12, 10, 2, {82, 262}}, // the top strip and the extra content count against the room
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.flaechenHoehe << " modus " << f.modus << " n " << f.anzahl);
        const auto m =
            KelvoWerkzeugleisteMass::messe({1000, f.flaechenHoehe}, f.oben, f.modus, f.anzahl, f.fuss);
        EXPECT_EQ(m.spalten, f.spalten);
        EXPECT_EQ(m.kapsel, f.kapsel);
    }
    // Counts below one are treated as one: a single column's width, and the 35 of a single row of
    // tiles.
    EXPECT_EQ(Lage::kapselBreite(0), 43);
    EXPECT_EQ(Lage::kachelHoehe(-3), 35);
}

TEST(WerkzeugleisteGeometrie, RectangleFromPlaceKeepsTheGapsAndPinsAPaletteTooBigForTheArea) {
    const KelvoLeistenGroesse flaeche{1000, 700};
    const KelvoLeistenGroesse kapsel{43, 486};
    EXPECT_EQ((Lage{Rand::frei, 0.5, 0.5}.rahmen(flaeche, kapsel, 20, 20)),
              (KelvoLeistenRechteck{488.5, 117, 43, 486}));
    // Docked, the left strip is ignored: the drawing itself moves aside.
    EXPECT_EQ((Lage{Rand::rechts, 1, 0}.rahmen(flaeche, kapsel, 20, 0)),
              (KelvoLeistenRechteck{949, 28, 43, 486}));
    // A docked edge decides x alone; the stored fraction 0.7 has no effect.
    EXPECT_EQ((Lage{Rand::links, 0.7, 0}.rahmen(flaeche, kapsel, 20, 0)),
              (KelvoLeistenRechteck{8, 28, 43, 486}));
    // Fractions outside 0 to 1 are clamped when the rectangle is made: 3 gives the right limit, −2
    // the upper one.
    EXPECT_EQ((Lage{Rand::frei, 3, -2}.rahmen(flaeche, kapsel, 20, 20)),
              (KelvoLeistenRechteck{949, 28, 43, 486}));
    // The far limits, 60 − 82 − 8 = −30 and 60 − 80 − 8 = −28, fall below the near ones. The near
    // limit wins, so the palette's top left corner stays visible.
    EXPECT_EQ((Lage{Rand::frei, 1, 1}.rahmen({60, 60}, {82, 80}, 0, 0)),
              (KelvoLeistenRechteck{8, 8, 82, 80}));
}

// The reverse of rahmen, with the same limits of 28 and 949 across. A drop at 52 is 24 away and
// docks, one at 53 is 25 away and floats at 25/921. In the narrow area at the end the limits are
// 28 and 49, and x = 40 docks left although the right limit is nearer.
TEST(WerkzeugleisteGeometrie, DropSnapsWithinTwentyFourPointsOfEitherLimitLeftFirst) {
    const KelvoLeistenGroesse flaeche{1000, 700};
    struct Fall {
        KelvoLeistenRechteck r;
        Lage erwartet;
    };
    // Docking replaces the x fraction with exactly 0 or 1, while y is kept as a fraction of the
    // free height.
    const Fall faelle[] = {
        {{52, 28, 43, 486}, {Rand::links, 0, 0}},      {{53, 117, 43, 486}, {Rand::frei, 25.0 / 921, 0.5}},
        {{925, 206, 43, 486}, {Rand::rechts, 1, 1}},   {{924, 117, 43, 486}, {Rand::frei, 896.0 / 921, 0.5}},
        {{2000, -400, 43, 486}, {Rand::rechts, 1, 0}}, // dragged beyond the limits: clamped on drop
        {{40, 30, 43, 700}, {Rand::links, 0, 0}},      // no vertical room
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.r.x);
        EXPECT_EQ(Lage::lage(f.r, flaeche, 20, 20), f.erwartet);
    }
    // Both limits within reach in a narrow area: left wins.
    EXPECT_EQ(Lage::lage({40, 28, 43, 100}, {100, 700}, 20, 20).rand, Rand::links);
}

TEST(WerkzeugleisteGeometrie, FloatingPaletteOccupiesFromTheNearerSideAndDockedNothing) {
    const Lage frei{Rand::frei, 0, 0};
    // Nearer the left, the width runs from the left side to the palette's far edge: 28 + 43 = 71.
    // Nearer the right, it runs from the palette's left edge to the area's end: 1000 − 900 = 100.
    EXPECT_EQ(kelvoWerkzeugleisteBelegteBreite(frei, {28, 28, 43, 486}, 1000), 71);
    EXPECT_EQ(kelvoWerkzeugleisteBelegteBreite(frei, {900, 28, 43, 486}, 1000), 100);
    EXPECT_EQ(kelvoWerkzeugleisteBelegteBreite(frei, {478.5, 28, 43, 486}, 1000),
              521.5); // centre at the middle
    EXPECT_EQ(kelvoWerkzeugleisteBelegteBreite({Rand::rechts, 1, 0}, {949, 28, 43, 486}, 1000), 0);
}

// Storing does not clamp: −0.25 and 1.5 come back unchanged, and only rahmen brings them into
// range.
TEST(WerkzeugleisteGeometrie, JsonRoundTripsFractionsOutsideTheUnitAndRefusesMalformedValues) {
    for (const Lage l : {Lage{Rand::frei, -0.25, 1.5}, Lage{Rand::rechts, 1, 0.125}, Lage::vorgabe()}) {
        const auto text = l.json();
        ASSERT_TRUE(text);
        EXPECT_EQ(Lage::ausJSON(*text), l) << *text;
    }
    // The exact text is compared, so key order and edge names are part of the stored format;
    // changing them would make positions already saved unreadable or different.
    EXPECT_EQ((Lage{Rand::frei, 0.5, 0.25}.json()),
              std::optional<std::string>(R"({"rand":"frei","x":0.5,"y":0.25})"));
    // JSON has no NaN, so such a position yields no text at all.
    EXPECT_FALSE((Lage{Rand::frei, std::numeric_limits<double>::quiet_NaN(), 0}.json()));
    // In order: an unknown edge, a missing y, a string in place of a number, an array in place of
    // an object, a cut-off text and an empty one.
    for (const char* kaputt : {R"({"rand":"oben","x":0,"y":0})", R"({"rand":"links","x":0})",
                               R"({"rand":"links","x":"0","y":0})", R"(["links",0,0])", "{", ""}) {
        EXPECT_FALSE(Lage::ausJSON(kaputt)) << kaputt;
    }
}

namespace {

// The position memory is static, so each test points it at its own defaults and TearDown points it
// back.
class GedaechtnisTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        // The base class goes first because defaults() comes from it.
        DefaultsTest::SetUp();
        KelvoWerkzeugleisteGedaechtnis::setDefaults(defaults());
    }
    void TearDown() override {
        // Switched back before the base class tears down, so the memory no longer refers to this
        // test's defaults by then.
        KelvoWerkzeugleisteGedaechtnis::setDefaults(kelvo::platform::UserDefaults::standard());
        DefaultsTest::TearDown();
    }
    using G = KelvoWerkzeugleisteGedaechtnis;
};

} // namespace

// The lookup tries the entry for this arrangement and kind, then the position stored last under
// any key, then vorgabe.
TEST_F(GedaechtnisTest, AnArrangementWithoutEntryStartsWhereAnyPaletteWasStoredLast) {
    // The identifier is part of the stored key, and the jq query below spells that key out.
    ASSERT_EQ(AppIdentity::mainBundleIdentifier(), "app");
    EXPECT_EQ(G::lage("S1", "haupt"), Lage::vorgabe());
    const Lage l{Rand::frei, 0.3, 0.6};
    G::merke(l, "S1", "haupt");
    EXPECT_EQ(G::lage("S2", "haupt"), l);
    EXPECT_EQ(G::lage("S1", "neben"), l);
    const Lage r{Rand::rechts, 1, 0.2};
    G::merke(r, "S2", "neben");
    EXPECT_EQ(G::lage("S1", "haupt"), l);
    // S3 has no entry, so it follows the latest store: r from S2, no longer l.
    EXPECT_EQ(G::lage("S3", "haupt"), r);
    // The outside view of the stored bytes.
    if (jqDa()) {
        // The bytes are stored as base64 under "$data". jq prints the decoded text as a JSON
        // string, which is why its quotes appear escaped.
        EXPECT_EQ(jq(R"(.["kelvo.werkzeugleiste.app.S1.haupt"]["$data"] | @base64d)"),
                  R"("{\"rand\":\"frei\",\"x\":0.3,\"y\":0.6}")");
    }
}

TEST_F(GedaechtnisTest, AnUnreadableArrangementEntryFallsBackToTheLastStoredPosition) {
    const Lage l{Rand::rechts, 1, 0.5};
    G::merke(l, "S2", "haupt");
    // Written past merke, since a Lage cannot carry the edge "oben". The entry exists but does not
    // parse, and has to count as absent.
    defaults().setData(G::schluessel("S1", "haupt"), R"({"rand":"oben","x":0,"y":0})");
    EXPECT_EQ(G::lage("S1", "haupt"), l);
    // A string where data is expected makes the last position unreadable too, which leaves only
    // vorgabe.
    defaults().setString(G::zuletztSchluessel(), "kein data");
    EXPECT_EQ(G::lage("S1", "haupt"), Lage::vorgabe());
}

TEST_F(GedaechtnisTest, ResetForgetsEveryKindOfOneArrangementOnlyAndTellsTheObservers) {
    const Lage l{Rand::frei, 0.4, 0.4};
    // "S1.Y" begins with "S1.", so a reset that removed keys by that prefix alone would wrongly
    // take its entries along.
    for (const char* sig : {"S1", "S1.Y", "S2"})
        for (const char* art : {"haupt", "neben"})
            G::merke(l, sig, art);
    int gemeldet = 0;
    const int token = G::beobachteZuruecksetzen([&] { ++gemeldet; });
    G::zuruecksetzen("S1");
    // The observer captures a local by reference and the list is static, so it has to be removed
    // before the test ends.
    G::entferneBeobachter(token);
    EXPECT_EQ(gemeldet, 1);
    EXPECT_EQ(G::lage("S1", "haupt"), Lage::vorgabe());
    EXPECT_EQ(G::lage("S1", "neben"), Lage::vorgabe());
    EXPECT_EQ(G::lage("S1.Y", "haupt"), l);
    EXPECT_EQ(G::lage("S2", "neben"), l);
    // The last position goes as well; otherwise S1 would fall back to l instead of vorgabe.
    EXPECT_FALSE(defaults().data(G::zuletztSchluessel()));
    // A reset without entries still tells; a removed observer hears nothing.
    int spaeter = 0;
    const int zweiter = G::beobachteZuruecksetzen([&] { ++spaeter; });
    // No entry exists for this arrangement, yet the second observer is told once, while the
    // removed one stays at 1.
    G::zuruecksetzen("leer");
    G::entferneBeobachter(zweiter);
    EXPECT_EQ(gemeldet, 1);
    EXPECT_EQ(spaeter, 1);
}

} // namespace kelvo_werkzeugleiste_lage_tests
