// Room measures: clear area, perimeter, heights, DIN 277 gross area with visible wall axes, WoFlV and
// the area by method with the stair-well deduction.
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {
namespace {

using test::wand;

Raum rechteckRaum(double b, double h, UUID geschoss = UUID::generate()) {
    Raum r(UUID::generate(), geschoss, UUID::generate(), {{0, 0}, {b, 0}, {b, h}, {0, h}}, "Raum", {}, 2500,
           {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
           std::nullopt, std::nullopt);
    return r;
}

TEST(RaumFlaechen, RechteckMitAusschnitt) {
    auto r = rechteckRaum(5000, 4000);
    EXPECT_DOUBLE_EQ(r.flaecheQuadratmeter(), 20.0);
    EXPECT_DOUBLE_EQ(r.umfangMeter(), 18.0);
    EXPECT_DOUBLE_EQ(r.flaecheDin277Quadratmeter(), 20.0);
    r.loecher = {{{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}};
    EXPECT_DOUBLE_EQ(r.flaecheQuadratmeter(), 19.0);
    EXPECT_DOUBLE_EQ(r.umfangMeter(), 22.0);
    // A two-point cut-out counts twice its length in the perimeter and nothing in the area.
    r.loecher.push_back({{0, 100}, {500, 100}});
    EXPECT_DOUBLE_EQ(r.flaecheQuadratmeter(), 19.0);
    EXPECT_DOUBLE_EQ(r.umfangMeter(), 23.0);

    auto cw = rechteckRaum(5000, 4000);
    std::reverse(cw.umriss.begin(), cw.umriss.end());
    EXPECT_DOUBLE_EQ(cw.flaecheQuadratmeter(), 20.0);
}

TEST(RaumFlaechen, AusschnitteGroesserAlsUmrissBleibenNegativ) {
    auto r = rechteckRaum(1000, 1000);
    r.loecher = {{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}};
    EXPECT_DOUBLE_EQ(r.flaecheQuadratmeter(), -3.0);
    EXPECT_DOUBLE_EQ(r.flaecheWoflvQuadratmeter(), -3.0);
    // Only the area by method, with a stair list, stops at 0.
    auto d = CADDocument::neu("Unbenannt");
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, d), -3.0);
    d.treppen = CADListe<CADTreppe>{};
    EXPECT_EQ(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, d), 0.0);
}

TEST(RaumFlaechen, HoehenFaktorDerWohnflaeche) {
    const struct {
        double hoehe, flaeche;
    } faelle[] = {{2500, 20}, {2000, 20}, {1999.9, 10}, {1000, 10}, {999, 0}};
    const auto d = CADDocument::neu("Unbenannt"); // no roofs: the document form follows the clear height
    for (const auto& f : faelle) {
        auto r = rechteckRaum(5000, 4000, d.geschosse[0].id);
        r.lichteHoehe = f.hoehe;
        EXPECT_DOUBLE_EQ(r.flaecheWoflvQuadratmeter(), f.flaeche) << f.hoehe;
        EXPECT_DOUBLE_EQ(CADRaumFlaechen::flaecheWoflvQuadratmeter(r, d), f.flaeche) << f.hoehe;
        r.flaechenErmittlung = FlaechenErmittlung::woflv;
        EXPECT_DOUBLE_EQ(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, d), f.flaeche) << f.hoehe;
    }
}

TEST(RaumFlaechen, WohnflaecheUnterDach) {
    // A roof on the room's storey with its eaves at the floor: parts under 1 m and 2 m count less.
    auto d = CADDocument::neu("Unbenannt");
    auto r = rechteckRaum(5000, 4000, d.geschosse[0].id);
    r.flaechenErmittlung = FlaechenErmittlung::woflv;
    const std::string dach =
        R"({"id":"00000000-0000-4000-8000-0000000000D1","geschossId":")" + d.geschosse[0].id.uuidString() +
        R"(","ebeneId":")" + d.ebenen[0].id.uuidString() +
        R"(","name":"Dach","form":"satteldach","mitte":{"x":2500,"y":2000},"laenge":5000,)"
        R"("breite":4000,"richtungGrad":0,"neigungGrad":45,"traufhoeheMm":0,"ueberstandMm":0})";
    d.daecher = CADListe<CADDach>{ausJSON<CADDach>(test::parse(dach))};
    const double unterDach = CADRaumFlaechen::flaecheWoflvQuadratmeter(r, d);
    EXPECT_LT(unterDach, 20.0);
    EXPECT_GE(unterDach, 0.0);
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, d), unterDach);
    // A roof of another storey is not considered.
    r.geschossId = UUID::generate();
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::flaecheWoflvQuadratmeter(r, d), 20.0);
}

TEST(RaumFlaechen, GefaelleHoehenUndVolumen) {
    auto r = rechteckRaum(4000, 5000);
    EXPECT_EQ(r.bodenHoeheMm({2000, 0}), 0.0);
    EXPECT_EQ(r.mittlereLichteHoeheMm(), 2500.0);
    r.gefaelle = CADGefaelle({1, 0}, 40);
    EXPECT_DOUBLE_EQ(r.bodenHoeheMm({2000, 100}), 20.0);
    EXPECT_DOUBLE_EQ(r.bodenHoeheMm({0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(r.bodenHoeheMm({6000, 0}), 60.0); // outside: not clamped
    EXPECT_DOUBLE_EQ(r.mittlereLichteHoeheMm(), 2480.0);
    EXPECT_DOUBLE_EQ(r.volumenKubikmeter(), 49.6);
    // A slope across which the outline has no extent gives no rise.
    auto strich = r;
    strich.umriss = {{0, 0}, {0, 5000}};
    EXPECT_EQ(strich.bodenHoeheMm({100, 0}), 0.0);
}

TEST(RaumFlaechen, SichtbareAchsenlaenge) {
    auto d = CADDocument::neu("Unbenannt");
    const UUID eg = d.geschosse[0].id;
    auto mitte = wand({0, 0}, {5000, 0});
    auto links = wand({0, -2000}, {0, 2000}, 240);
    auto rechts = wand({5000, -2000}, {5000, 2000}, 240);
    for (auto* w : {&mitte, &links, &rechts})
        w->geschossId = eg;
    d.waende = CADListe<Wand>{mitte, links, rechts};
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::sichtbareAchsenlaenge(mitte, d), 4760.0);

    // Walls of another storey do not hide anything.
    d.waende.bearbeiten(1).geschossId = UUID::generate();
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::sichtbareAchsenlaenge(mitte, d), 4880.0);

    // An L corner (ends meet ends) keeps the full length.
    auto l = CADDocument::neu("Unbenannt");
    auto a = wand({0, 0}, {5000, 0});
    auto b = wand({5000, 0}, {5000, 4000}, 240);
    b.geschossId = a.geschossId;
    l.waende = CADListe<Wand>{a, b};
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::sichtbareAchsenlaenge(a, l), 5000.0);

    // Meeting a wall at 20° does not shorten.
    auto s = CADDocument::neu("Unbenannt");
    const double w20 = 20 * std::numbers::pi / 180;
    auto schraeg = wand({0, 0}, {5000, 0});
    auto c = wand({5000 - 2000 * std::cos(w20), -2000 * std::sin(w20)},
                  {5000 + 2000 * std::cos(w20), 2000 * std::sin(w20)}, 240);
    c.geschossId = schraeg.geschossId;
    s.waende = CADListe<Wand>{schraeg, c};
    EXPECT_NEAR(CADRaumFlaechen::sichtbareAchsenlaenge(schraeg, s), 5000.0, 1e-9);
}

TEST(RaumFlaechen, BruttoGrundflaecheTeiltWaende) {
    auto d = CADDocument::neu("Unbenannt");
    auto innen = wand({0, 0}, {4000, 0}, 200);
    d.waende.push_back(innen);
    auto a = rechteckRaum(5000, 4000);
    a.quellWandIds = {innen.id, UUID::generate()}; // unknown ids are skipped
    d.raeume.push_back(a);
    EXPECT_NEAR(CADRaumFlaechen::flaecheDin277BgfQuadratmeter(a, d), 20.8, 1e-12);
    auto b = rechteckRaum(1000, 1000);
    b.quellWandIds = {innen.id};
    d.raeume.push_back(b);
    EXPECT_NEAR(CADRaumFlaechen::flaecheDin277BgfQuadratmeter(a, d), 20.4, 1e-12);
    EXPECT_NEAR(CADRaumFlaechen::flaecheDin277BgfQuadratmeter(b, d), 1.4, 1e-12);
    a.flaechenErmittlung = FlaechenErmittlung::din277bgf;
    EXPECT_NEAR(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(a, d), 20.4, 1e-12);
    // A room without bounding walls: gross equals clear.
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::flaecheDin277BgfQuadratmeter(rechteckRaum(5000, 4000), d), 20.0);
}

TEST(RaumFlaechen, TreppenabzugNachMethode) {
    auto d = CADDocument::neu("Unbenannt");
    Geschoss og{UUID::generate(), "OG", 2750, 2750};
    d.geschosse.bearbeiten(0).geschosshoehe = 2750;
    d.geschosse.push_back(og);
    auto r = rechteckRaum(2000, 2000, og.id);
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, d), 4.0); // no stair list
    d.treppen = CADListe<CADTreppe>{};
    EXPECT_DOUBLE_EQ(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, d), 4.0);
    // A flight covering the whole room takes all of it, never more.
    d.treppen->push_back({UUID::generate(),
                          d.geschosse[0].id,
                          d.ebenen[0].id,
                          "T",
                          {-100, 1000},
                          0,
                          3000,
                          16,
                          std::nullopt,
                          std::nullopt});
    EXPECT_EQ(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, d), 0.0);
}

} // namespace
} // namespace kelvo::cad
