// Stairs: rise from the storeys, step rule, DIN 18065 warnings, flight geometry, stair-well deduction,
// the riser proposal and the JSON form (with the riser cap).
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"

#include <cmath>
#include <limits>
#include <type_traits>

namespace kelvo::cad {

namespace treppe_test {
namespace {

using Art = CADTreppe::Din18065Warnung::Art;

static_assert(!std::is_default_constructible_v<CADTreppe>);
// A warning always carries its case and the offending value.
static_assert(!std::is_default_constructible_v<CADTreppe::Din18065Warnung>);
static_assert(!std::is_constructible_v<CADTreppe::Din18065Warnung, Art>);

struct Haus {
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID eg, og;
    Haus() {
        d.geschosse.bearbeiten(0).geschosshoehe = 2750;
        eg = d.geschosse[0].id;
        og = UUID::generate();
        d.geschosse.push_back({og, "OG", 2750, 2750});
    }
    CADTreppe treppe(std::int64_t steigungen = 16) const {
        return {UUID::generate(), eg,           d.ebenen[0].id, "T", {0, 0}, 0, 1000,
                steigungen,       std::nullopt, std::nullopt};
    }
};

TEST(Treppe, MasseAusDenGeschossen) {
    Haus h;
    const auto t = h.treppe();
    EXPECT_EQ(CADTreppenGeometrie::oberesGeschoss(t, h.d)->id, h.og);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::hoehe(t, h.d), 2750);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::steigung(t, h.d), 171.875);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::auftritt(t, h.d), 286.25);
    EXPECT_EQ(CADTreppenGeometrie::auftritte(t), 15);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::lauflaenge(t, h.d), 4293.75);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::schrittmass(t, h.d), 630);
    EXPECT_NEAR(CADTreppenGeometrie::schnittLaufposition(t, h.d), 1665.4545454545455, 1e-9);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::oeffnungsflaecheQuadratmeter(t, h.d), 4.29375);
    EXPECT_TRUE(CADTreppenGeometrie::din18065Warnungen(t, h.d).empty());

    // No storey above: the own storey's height; own storey deleted: 2800 and none above.
    auto ohneOben = h.d;
    ohneOben.geschosse.entferneWenn([&](const Geschoss& g) { return g.id == h.og; });
    EXPECT_FALSE(CADTreppenGeometrie::oberesGeschoss(t, ohneOben));
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::hoehe(t, ohneOben), 2750);
    auto ohneEigen = h.d;
    ohneEigen.geschosse.entferneWenn([&](const Geschoss& g) { return g.id == h.eg; });
    EXPECT_FALSE(CADTreppenGeometrie::oberesGeschoss(t, ohneEigen));
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::hoehe(t, ohneEigen), 2800);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::kopfhoehe(t, ohneEigen), 2800);
}

TEST(Treppe, OberesGeschoss) {
    Haus h;
    const auto t = h.treppe();
    auto d = h.d;
    d.geschosse.bearbeiten(1).hoehenlage = 1; // exactly 1 mm higher: not above
    EXPECT_FALSE(CADTreppenGeometrie::oberesGeschoss(t, d));
    d.geschosse.bearbeiten(1).hoehenlage = 1.5;
    EXPECT_EQ(CADTreppenGeometrie::oberesGeschoss(t, d)->id, h.og);
    // Of two storeys at the same level the first in the list wins; a lower one wins over both.
    d.geschosse.bearbeiten(1).hoehenlage = 3000;
    const UUID zweites = UUID::generate();
    d.geschosse.push_back({zweites, "DG", 3000, 2500});
    EXPECT_EQ(CADTreppenGeometrie::oberesGeschoss(t, d)->id, h.og);
    d.geschosse.push_back({zweites, "Zwischen", 2000, 1000});
    EXPECT_EQ(CADTreppenGeometrie::oberesGeschoss(t, d)->name, "Zwischen");
}

TEST(Treppe, SetzwerteUndWarnungen) {
    Haus h;
    auto d = h.d;
    d.geschosse.bearbeiten(0).geschosshoehe = 2800;
    d.geschosse.bearbeiten(1).hoehenlage = 2800;
    auto t = h.treppe();
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::steigung(t, d), 175);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::auftritt(t, d), 280);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::schnittLaufposition(t, d), 1600);

    t.hoeheMm = 3600;
    t.auftrittMm = 300;
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::steigung(t, d), 225);
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::auftritt(t, d), 300);
    EXPECT_EQ(CADTreppenGeometrie::din18065Warnungen(t, d),
              (std::vector<CADTreppe::Din18065Warnung>{{Art::steigung, 225}}));

    // One riser: no tread, run length 0, one nosing line at the foot.
    auto eins = h.treppe(1);
    eins.hoeheMm = 1400;
    EXPECT_DOUBLE_EQ(CADTreppenGeometrie::steigung(eins, d), 1400);
    EXPECT_EQ(CADTreppenGeometrie::auftritt(eins, d), 0);
    EXPECT_EQ(CADTreppenGeometrie::lauflaenge(eins, d), 0);
    ASSERT_EQ(CADTreppenGeometrie::stufenKanten(eins, d).size(), 1u);
    EXPECT_EQ(CADTreppenGeometrie::stufenKanten(eins, d)[0],
              (std::pair<CADPoint, CADPoint>{{0, -500}, {0, 500}}));
    EXPECT_EQ(CADTreppenGeometrie::din18065Warnungen(eins, d),
              (std::vector<CADTreppe::Din18065Warnung>{{Art::steigung, 1400}, {Art::auftritt, 0}}));
    for (const std::int64_t n : {0, -3}) {
        auto keine = h.treppe(n);
        keine.hoeheMm = 1400;
        EXPECT_DOUBLE_EQ(CADTreppenGeometrie::steigung(keine, d), 1400);
        EXPECT_EQ(CADTreppenGeometrie::auftritte(keine), 0);
        EXPECT_EQ(CADTreppenGeometrie::stufenKanten(keine, d).size(), 1u);
    }

    // The bounds pass; one millimetre of headroom less warns last.
    auto grenze = h.treppe();
    grenze.hoeheMm = 3200; // riser 200
    grenze.auftrittMm = 230;
    d.geschosse.bearbeiten(0).geschosshoehe = 2000;
    EXPECT_TRUE(CADTreppenGeometrie::din18065Warnungen(grenze, d).empty());
    grenze.auftrittMm = 370;
    grenze.hoeheMm = 16 * 140;
    EXPECT_TRUE(CADTreppenGeometrie::din18065Warnungen(grenze, d).empty());
    d.geschosse.bearbeiten(0).geschosshoehe = 1999;
    grenze.auftrittMm = 371;
    EXPECT_EQ(CADTreppenGeometrie::din18065Warnungen(grenze, d),
              (std::vector<CADTreppe::Din18065Warnung>{{Art::auftritt, 371}, {Art::kopfhoehe, 1999}}));
}

TEST(Treppe, LaufGeometrie) {
    Haus h;
    auto t = h.treppe();
    t.antritt = {1000, 2000};
    t.richtungGrad = 90;
    const auto u = CADTreppenGeometrie::laufUmriss(t, h.d);
    const std::vector<CADPoint> soll{{1500, 2000}, {1500, 6293.75}, {500, 6293.75}, {500, 2000}};
    ASSERT_EQ(u.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(u[i].x, soll[i].x, 1e-9) << i;
        EXPECT_NEAR(u[i].y, soll[i].y, 1e-9) << i;
    }
    EXPECT_GT(CADGeometrie::polygonFlaecheVorzeichen(u), 0);
    const auto kanten = CADTreppenGeometrie::stufenKanten(t, h.d);
    ASSERT_EQ(kanten.size(), 16u);
    EXPECT_NEAR(kanten.back().first.y, 6293.75, 1e-9); // the last at the end of the run
    EXPECT_NEAR(CADTreppenGeometrie::lauflinienPunkt(t, 100).y, 2100, 1e-9);
    EXPECT_NEAR(CADTreppenGeometrie::punkt(t, 0, 100).x, 900, 1e-9); // positive quer lies on the left
}

TEST(Treppe, Steigungsvorschlag) {
    const struct {
        double hoehe;
        std::int64_t n;
    } faelle[] = {{2800, 16}, {2712.5, 16}, {2625, 15}, {350, 2}, {100, 2}, {-5000, 2}};
    for (const auto& f : faelle)
        EXPECT_EQ(CADTreppenGeometrie::vorschlagSteigungen(f.hoehe), f.n) << f.hoehe;
    // Refused instead of an undefined conversion.
    for (const double x :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300})
        EXPECT_FALSE(CADTreppenGeometrie::vorschlagSteigungen(x)) << x;
}

TEST(Treppe, Treppenabzug) {
    Haus h;
    const auto t = h.treppe(); // flight 0..4293.75 × -500..500
    h.d.treppen = CADListe<CADTreppe>{t};
    Raum oben({}, h.og, {}, {{-1000, -1000}, {6000, -1000}, {6000, 1000}, {-1000, 1000}}, "Raum", {}, 2500,
              {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
              std::nullopt, std::nullopt);
    EXPECT_NEAR(CADRaumFlaechen::treppenAbzugQuadratmeter(oben, h.d), 4.29375, 1e-9);
    Raum unten = oben;
    unten.geschossId = h.eg;
    EXPECT_EQ(CADRaumFlaechen::treppenAbzugQuadratmeter(unten, h.d), 0);
    Raum daneben = oben;
    daneben.umriss = {{0, 500}, {1000, 500}, {1000, 1500}, {0, 1500}}; // touches along an edge
    EXPECT_NEAR(CADRaumFlaechen::treppenAbzugQuadratmeter(daneben, h.d), 0, 1e-6);
    Raum streifen = oben; // overlaps the end of the flight by 3.75 mm over a height of 10 mm
    streifen.umriss = {{4290, 0}, {5000, 0}, {5000, 10}, {4290, 10}};
    EXPECT_NEAR(CADRaumFlaechen::treppenAbzugQuadratmeter(streifen, h.d), 37.5e-6, 1e-12);
    // Overlapping flights both count.
    h.d.treppen->push_back(t);
    EXPECT_NEAR(CADRaumFlaechen::treppenAbzugQuadratmeter(oben, h.d), 2 * 4.29375, 1e-9);
    h.d.treppen.reset();
    EXPECT_EQ(CADRaumFlaechen::treppenAbzugQuadratmeter(oben, h.d), 0);
}

// The well is a cut-out of the room above: one floor for area, volume, WoFlV and perimeter. Along the
// outline the perimeter follows the well's open edges instead of the wall it replaces.
TEST(Treppe, TreppenaugeAlsAusschnittDesRaums) {
    Haus h;
    h.d.treppen = CADListe<CADTreppe>{h.treppe()}; // flight 0..4293.75 × -500..500, arriving on OG
    Raum mitte({}, h.og, {}, {{-1000, -1000}, {6000, -1000}, {6000, 1000}, {-1000, 1000}}, "Raum", {}, 2500,
               {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
               std::nullopt, std::nullopt);
    const Raum g = CADRaumFlaechen::gemessenerRaum(mitte, h.d);
    ASSERT_EQ(g.loecher.size(), 1u);
    EXPECT_NEAR(g.flaecheQuadratmeter(), 14 - 4.29375, 1e-9);
    EXPECT_NEAR(g.volumenKubikmeter(), (14 - 4.29375) * 2.5, 1e-9);
    EXPECT_NEAR(CADRaumFlaechen::flaecheWoflvQuadratmeter(g, h.d), 14 - 4.29375, 1e-9);
    EXPECT_NEAR(CADRaumFlaechen::umfangMeter(mitte, h.d), 18 + 2 * (4.29375 + 1), 1e-9);

    Raum rand = mitte;
    rand.umriss = {{0, -500}, {5000, -500}, {5000, 3000}, {0, 3000}}; // the well in its lower left corner
    EXPECT_NEAR(CADRaumFlaechen::umfangMeter(rand, h.d), 17, 1e-9);
    EXPECT_NEAR(CADRaumFlaechen::gemessenerRaum(rand, h.d).flaecheQuadratmeter(), 17.5 - 4.29375, 1e-9);
    // Two flights on the same place deduct twice, yet the floor keeps one boundary.
    h.d.treppen->push_back(h.treppe());
    EXPECT_NEAR(CADRaumFlaechen::umfangMeter(rand, h.d), 17, 1e-9);
    h.d.treppen = CADListe<CADTreppe>{h.treppe()};

    // Under 2 m the WoFlV weight halves the well as it halves the floor.
    rand.lichteHoehe = 1500;
    rand.flaechenErmittlung = FlaechenErmittlung::woflv;
    EXPECT_NEAR(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(rand, h.d), (17.5 - 4.29375) / 2, 1e-9);

    // The storey the stair starts from, a flight grazing the outline, no stair list: the room itself.
    Raum unten = mitte;
    unten.geschossId = h.eg;
    EXPECT_EQ(CADRaumFlaechen::gemessenerRaum(unten, h.d), unten);
    Raum daneben = mitte;
    daneben.umriss = {{0, 500}, {1000, 500}, {1000, 1500}, {0, 1500}};
    EXPECT_EQ(CADRaumFlaechen::gemessenerRaum(daneben, h.d), daneben);
    EXPECT_NEAR(CADRaumFlaechen::umfangMeter(daneben, h.d), 4, 1e-9);
    // However small, an overlap is a well: 3.75 × 10 mm at the end of the flight is deducted too.
    Raum streifen = mitte;
    streifen.umriss = {{4290, 0}, {5000, 0}, {5000, 10}, {4290, 10}};
    EXPECT_EQ(CADRaumFlaechen::gemessenerRaum(streifen, h.d).loecher.size(), 1u);
    EXPECT_NEAR(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(streifen, h.d), 7.1e-3 - 37.5e-6, 1e-12);
    EXPECT_NEAR(CADRaumFlaechen::umfangMeter(streifen, h.d), 1.44 - 0.0075, 1e-9);
    h.d.treppen.reset();
    EXPECT_EQ(CADRaumFlaechen::gemessenerRaum(mitte, h.d), mitte);
    EXPECT_NEAR(CADRaumFlaechen::umfangMeter(mitte, h.d), 18, 1e-9);
}

TEST(Treppe, JSON) {
    Haus h;
    auto t = h.treppe();
    t.auftrittMm = 290;
    const auto j = zuJSON(t);
    EXPECT_EQ(j.serialized(false).find("hoeheMm"), std::string::npos);
    EXPECT_EQ(ausJSON<CADTreppe>(j), t);
    EXPECT_EQ(*j.asObject()->get("steigungen")->intValue(), 16);

    const std::string basis =
        R"("id":"cccccccc-cccc-4ccc-8ccc-cccccccccccc","geschossId":"00000000-0000-4000-8000-000000000001",
        "ebeneId":"00000000-0000-4000-8000-000000000002","name":"T","antritt":{"x":0,"y":0},"richtungGrad":0,
        "laufbreite":1000)";
    const auto minimal = ausJSON<CADTreppe>(test::parse("{" + basis + R"(,"steigungen":16.0})"));
    EXPECT_FALSE(minimal.hoeheMm);
    EXPECT_FALSE(minimal.auftrittMm);
    EXPECT_EQ(minimal.steigungen, 16);
    EXPECT_EQ(test::fehlerVon([&] { ausJSON<CADTreppe>(test::parse("{" + basis + "}")); }).pfad,
              "steigungen");
    EXPECT_EQ(test::fehlerVon([&] {
                  ausJSON<CADTreppe>(test::parse("{" + basis + R"(,"steigungen":16.5})"));
              }).kind,
              CADJSONFehler::Kind::wertUngueltig);
    // A crafted riser count is capped, so drawing the nosing lines stays bounded.
    const auto riesig = ausJSON<CADTreppe>(test::parse("{" + basis + R"(,"steigungen":1000000000000})"));
    EXPECT_EQ(riesig.steigungen, CADTreppe::maxSteigungen);
    EXPECT_EQ(CADTreppenGeometrie::stufenKanten(riesig, h.d).size(), 1000u);
    auto imSpeicher = h.treppe(1'000'000'000'000);
    EXPECT_EQ(CADTreppenGeometrie::stufenKanten(imSpeicher, h.d).size(), 1000u);
}

TEST(Treppe, DokumentSucheUndPolygonBeschnitt) {
    Haus h;
    EXPECT_EQ(h.d.treppe(UUID::generate()), nullptr);
    const auto t = h.treppe();
    h.d.treppen = CADListe<CADTreppe>{t};
    EXPECT_EQ(*h.d.treppe(t.id), t);

    const std::vector<CADPoint> q{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
    std::vector<CADPoint> clip{{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}};
    const double ccw = CADGeometrie::polygonFlaeche(CADGeometrie::polygonBeschneiden(q, clip));
    std::reverse(clip.begin(), clip.end());
    EXPECT_DOUBLE_EQ(CADGeometrie::polygonFlaeche(CADGeometrie::polygonBeschneiden(q, clip)), ccw);
    EXPECT_DOUBLE_EQ(ccw, 1e6);
    EXPECT_TRUE(CADGeometrie::polygonBeschneiden(q, {{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(CADGeometrie::polygonBeschneiden(q, {{5000, 5000}, {6000, 5000}, {6000, 6000}}).empty());
}

} // namespace
} // namespace treppe_test

} // namespace kelvo::cad
