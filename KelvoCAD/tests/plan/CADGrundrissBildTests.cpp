// The floor-plan preview picture: fitting, and what lands on which pixels of the PNG.
#include "KelvoCAD/plan/CADGrundrissBild.hpp"
#include "KelvoCAD/plan/PlanAusgabe.hpp"

#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace kelvo::cad {

namespace cad_grundriss_bild_tests {
namespace {

namespace G = CADGrundrissBild;
using testhilfen::Bild;

struct Fixture {
    CADDocument d = CADDocument::neu("Test");
    UUID eg = d.geschosse.front().id;
    UUID ebene = d.ebenen.front().id;

    Wand& wand(CADPoint a, CADPoint b, double dicke = 240) {
        Wand w(UUID::generate(), eg, ebene, a, b, dicke, 2800, WandAusrichtung::mittig, "", "vollwand");
        d.waende.push_back(w);
        return d.waende.bearbeiten().back();
    }
    Raum& raum(std::vector<CADPoint> umriss) {
        Raum r(UUID::generate(), eg, ebene, std::move(umriss), "Raum", {}, 2500, {}, std::nullopt,
               std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
               std::nullopt);
        d.raeume.push_back(r);
        return d.raeume.bearbeiten().back();
    }
    Oeffnung& oeffnung(const UUID& wandId, OeffnungsArt art, double abstand, double breite) {
        Oeffnung o(UUID::generate(), wandId, ebene, abstand, breite, 2000, 0, art, AnschlagSeite::links,
                   false, std::nullopt, std::nullopt);
        d.oeffnungen.push_back(o);
        return d.oeffnungen.bearbeiten().back();
    }
};

Bild bild(const CADDocument& d, double b, double h, const std::set<UUID>& aus = {}) {
    const auto daten = G::png(d, aus, b, h);
    EXPECT_TRUE(daten.has_value());
    const std::string pfad = testhilfen::temporaer("vorschau.png");
    testhilfen::schreibeDatei(pfad, daten.value_or(""));
    Bild gelesen = testhilfen::liesPng(pfad);
    std::filesystem::remove(pfad);
    return gelesen;
}

// The pixel under a model point (rows counted from the top).
std::array<int, 3> unter(const Bild& b, const G::Transform& t, CADPoint p) {
    const PlanPunkt q = t.punkt(p);
    return b.pixel(static_cast<int>(q.x), b.hoehe - 1 - static_cast<int>(q.y));
}
bool blau(std::array<int, 3> p) {
    return p[2] > 200 && p[0] < 150;
}
bool reinWeiss(std::array<int, 3> p) {
    return p == std::array<int, 3>{255, 255, 255};
}
// Some pixel within one pixel of the model point passes the test.
template <typename F> bool nahebei(const Bild& b, const G::Transform& t, CADPoint p, F test) {
    const PlanPunkt q = t.punkt(p);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (test(b.pixel(static_cast<int>(q.x) + dx, b.hoehe - 1 - static_cast<int>(q.y) + dy)))
                return true;
    return false;
}

TEST(CADGrundrissBild, EinpassungNachDenBeispielen) {
    Fixture leer;
    auto t = G::transform(leer.d, 480, 288);
    EXPECT_NEAR(t.s, 0.0416, 1e-12);
    EXPECT_NEAR(t.ox, 156.8, 1e-9);
    EXPECT_NEAR(t.oy, 60.8, 1e-9);

    Fixture eine;
    eine.wand({0, 0}, {300, 0});
    t = G::transform(eine.d, 480, 288);
    EXPECT_NEAR(t.s, 0.208, 1e-12);
    EXPECT_NEAR(t.punkt({0, 0}).x, 208.8, 1e-9);
    EXPECT_NEAR(t.punkt({0, 0}).y, 144.0, 1e-9);
    EXPECT_NEAR(t.punkt({300, 0}).x, 271.2, 1e-9);

    // A room on a hidden layer is not drawn but still counts for the fitting.
    Fixture gross;
    Ebene aus(UUID::generate(), "aus", false, false, std::nullopt, std::nullopt, std::nullopt);
    gross.d.ebenen.push_back(aus);
    gross.raum({{0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}}).ebeneId = aus.id;
    t = G::transform(gross.d, 210, 150);
    EXPECT_NEAR(t.s, 130.0 / 21000, 1e-12);
}

TEST(CADGrundrissBild, RasterNurBeiMehrAlsAchtPixelnAbstand) {
    Fixture leer;
    const Bild mit = bild(leer.d, 480, 288);
    ASSERT_EQ(mit.breite, 480);
    ASSERT_EQ(mit.hoehe, 288);
    const auto t = G::transform(leer.d, 480, 288);
    // The grid line at model x = 1000 crosses the top margin; between lines the paper stays white.
    EXPECT_FALSE(reinWeiss(mit.pixel(static_cast<int>(t.punkt({1000, 0}).x), 5)));
    EXPECT_TRUE(reinWeiss(mit.pixel(static_cast<int>(t.punkt({1500, 0}).x), 5)));

    Fixture gross;
    gross.raum({{0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}});
    const Bild ohne = bild(gross.d, 210, 150);
    for (int x = 0; x < ohne.breite; ++x)
        EXPECT_TRUE(reinWeiss(ohne.pixel(x, 3))) << x;
}

TEST(CADGrundrissBild, RaeumeLoecherUndAusgeblendetes) {
    Fixture f;
    Raum& r = f.raum({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}});
    r.loecher = {{{2000, 1000}, {3000, 1000}, {3000, 3000}, {2000, 3000}}};
    f.raum({{0, 0}, {1000, 0}}); // two points: neither drawn nor labelled, and nothing fails
    const auto t = G::transform(f.d, 480, 288);
    const Bild b = bild(f.d, 480, 288);
    const auto flaeche = unter(b, t, {5500, 500});
    EXPECT_NEAR(flaeche[0], 237, 3);
    EXPECT_NEAR(flaeche[1], 249, 3);
    // The hole is white, also where the grid line at 2500 mm would cross it.
    EXPECT_TRUE(reinWeiss(unter(b, t, {2500, 1500})));
    EXPECT_TRUE(reinWeiss(unter(b, t, {2500, 2000})));

    // A hidden storey and a hidden layer leave the paper as it was.
    const Bild ohneGeschoss = bild(f.d, 480, 288, {f.eg});
    EXPECT_TRUE(reinWeiss(unter(ohneGeschoss, t, {5500, 500})));
    Ebene aus(UUID::generate(), "aus", false, false, std::nullopt, std::nullopt, std::nullopt);
    f.d.ebenen.push_back(aus);
    f.d.raeume.bearbeiten().front().ebeneId = aus.id;
    EXPECT_TRUE(reinWeiss(unter(bild(f.d, 480, 288), t, {5500, 500})));
    // A layer id that names no layer is drawn.
    f.d.raeume.bearbeiten().front().ebeneId = UUID::generate();
    EXPECT_FALSE(reinWeiss(unter(bild(f.d, 480, 288), t, {5500, 500})));
}

TEST(CADGrundrissBild, OeffnungsRechteckInDerWand) {
    Fixture g;
    Wand& w = g.wand({0, 0}, {4000, 0}, 200);
    const Oeffnung& o = g.oeffnung(w.id, OeffnungsArt::fenster, 2000, 1000);
    // m + h + l, m − h + l, m − h + r, m + h + r.
    using E = std::array<CADPoint, 4>;
    EXPECT_EQ(G::oeffnungsRechteck(o, w), (E{{{2500, 100}, {1500, 100}, {1500, -100}, {2500, -100}}}));
    // A wall aligned to one face: the footprint stays in the wall's body, not about its axis.
    w.ausrichtung = WandAusrichtung::links;
    EXPECT_EQ(G::oeffnungsRechteck(o, w), (E{{{2500, 200}, {1500, 200}, {1500, 0}, {2500, 0}}}));
    // Below a millimetre the axis is divided by 1: the footprint shrinks with the wall.
    Wand& kurz = g.wand({0, 0}, {0.5, 0}, 200);
    const Oeffnung& k = g.oeffnung(kurz.id, OeffnungsArt::fenster, 1, 1000);
    EXPECT_EQ(G::oeffnungsRechteck(k, kurz), (E{{{250.5, 50}, {-249.5, 50}, {-249.5, -50}, {250.5, -50}}}));
}

TEST(CADGrundrissBild, OeffnungsRechteckUndTuerschwung) {
    struct Fall {
        OeffnungsArt art;
        AnschlagSeite anschlag;
        bool innen;
        CADPoint aufDemSchwung; // halfway along the quarter circle
    };
    const double r = 1000 / std::sqrt(2.0);
    const Fall faelle[] = {
        {OeffnungsArt::tuer, AnschlagSeite::links, true, {1500 + r, r}},
        {OeffnungsArt::tuer, AnschlagSeite::rechts, false, {2500 - r, -r}},
    };
    for (const auto& fall : faelle) {
        Fixture g;
        const Wand& gw = g.wand({0, 0}, {4000, 0}, 200);
        Oeffnung& o = g.oeffnung(gw.id, fall.art, 2000, 1000);
        o.anschlag = fall.anschlag;
        o.oeffnetNachInnen = fall.innen;
        const auto t = G::transform(g.d, 920, 620);
        const Bild b = bild(g.d, 920, 620);
        EXPECT_TRUE(nahebei(b, t, fall.aufDemSchwung, blau)) << fall.aufDemSchwung.x;
        // The mirrored point on the other side of the wall stays free.
        EXPECT_FALSE(nahebei(b, t, {fall.aufDemSchwung.x, -fall.aufDemSchwung.y}, blau));
        EXPECT_TRUE(nahebei(b, t, {2000, 100}, blau));  // footprint edge
        EXPECT_TRUE(reinWeiss(unter(b, t, {2000, 0}))); // the footprint covers the wall axis

        // A window and a passage get the footprint alone.
        for (const auto art : {OeffnungsArt::fenster, OeffnungsArt::durchgang}) {
            g.d.oeffnungen.bearbeiten().front().art = art;
            const Bild ohne = bild(g.d, 920, 620);
            EXPECT_TRUE(nahebei(ohne, t, {2000, 100}, blau));
            EXPECT_FALSE(nahebei(ohne, t, fall.aufDemSchwung, blau));
        }
    }

    // A roof window (no wall) and an opening of a missing wall are skipped.
    Fixture dach;
    dach.wand({0, 0}, {4000, 0}, 200);
    dach.oeffnung(UUID::generate(), OeffnungsArt::fenster, 2000, 1000);
    dach.oeffnung(UUID::generate(), OeffnungsArt::fenster, 2000, 1000).wandId.reset();
    const auto t = G::transform(dach.d, 920, 620);
    EXPECT_FALSE(nahebei(bild(dach.d, 920, 620), t, {2000, 100}, blau));
}

// In a wall shorter than a millimetre the axis is not made a unit vector: a door's footprint shrinks
// with the wall (here to half its width and thickness) while its swing keeps the door's width.
TEST(CADGrundrissBild, TuerInEinerWandUnterEinemMillimeter) {
    Fixture g;
    g.wand({-2000, 1500}, {2000, 1500}, 200); // only widens the picture
    const Wand& kurz = g.wand({0, 0}, {0.5, 0}, 200);
    Oeffnung& o = g.oeffnung(kurz.id, OeffnungsArt::tuer, 0.25, 1000);
    o.anschlag = AnschlagSeite::links;
    o.oeffnetNachInnen = true;
    const auto t = G::transform(g.d, 920, 620);
    const Bild b = bild(g.d, 920, 620);
    // Footprint corners m ± u·500 ± n·100 with u = (0.5, 0): (250.125, ±50) and (−249.875, ±50).
    EXPECT_TRUE(nahebei(b, t, {250.125, 50}, blau));
    EXPECT_TRUE(nahebei(b, t, {-249.875, -50}, blau));
    EXPECT_FALSE(nahebei(b, t, {500.25, 100}, blau)); // where a full-size footprint would end
    // The swing: radius 1000 about the hinge (−249.875, 0), a quarter from +x to +y.
    const double r = 1000 / std::sqrt(2.0);
    EXPECT_TRUE(nahebei(b, t, {-249.875 + r, r}, blau));
}

// Lines, polylines and arcs come after the openings and take a plain dark pen, not the doors' blue.
TEST(CADGrundrissBild, FreieLinienNachTuerenDunkel) {
    Fixture f;
    const Wand& w = f.wand({0, 0}, {4000, 0}, 200);
    f.oeffnung(w.id, OeffnungsArt::tuer, 2000, 1000);
    f.d.linien.push_back({UUID::generate(), f.ebene, {0, 1300}, {4000, 1300}, 0});
    f.d.polylinien.push_back({UUID::generate(), f.ebene, {{0, -1300}, {4000, -1300}}, 0, false});
    f.d.boegen.push_back({UUID::generate(), f.ebene, {3500, 0}, 400, 0, 180, 0});
    const auto t = G::transform(f.d, 920, 620);
    const Bild b = bild(f.d, 920, 620);
    const auto dunkelGrau = [](std::array<int, 3> p) { return p[0] == p[1] && p[1] == p[2] && p[0] < 200; };
    for (const CADPoint p : {CADPoint{1000, 1300}, CADPoint{1000, -1300}, CADPoint{3500, 400}}) {
        EXPECT_TRUE(nahebei(b, t, p, dunkelGrau)) << p.x << "," << p.y;
        EXPECT_FALSE(nahebei(b, t, p, blau)) << p.x << "," << p.y;
    }
}

// The texts, read back by poppler from the same drawing on a PDF page.
TEST(CADGrundrissBild, TexteVonRaumBeschriftungUndMass) {
    testhilfen::brauche("pdftotext");
    Fixture f;
    Raum& r = f.raum({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}});
    r.name = "Küche";
    f.d.beschriftungen.push_back({UUID::generate(), f.ebene, {1000, 3000}, 0, "Zeile eins\nZeile zwei", 250});
    f.d.bemassungen.push_back(Bemassung(
        UUID::generate(), f.ebene, BemassungsArt::linear, {{0, -800}, {3650.9, -800}}, 0,
        CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    f.d.bemassungen.push_back(Bemassung(UUID::generate(), f.ebene, BemassungsArt::linear,
                                        {{0, 5000}, {std::numeric_limits<double>::max(), 5000}}, 0,
                                        CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt,
                                        std::nullopt, std::nullopt));
    const std::string pfad = testhilfen::temporaer("texte.pdf");
    testhilfen::schreibeDatei(
        pfad,
        PlanAusgabe::pdf({{920, 620, [&](PlanMaler& maler) { G::zeichne(f.d, {}, maler, 920, 620); }}}));
    const auto l = testhilfen::fuehreAus("pdftotext -raw '" + pfad + "' -");
    std::filesystem::remove(pfad);
    EXPECT_NE(l.ausgabe.find("Küche\n24.00 m²"), std::string::npos) << l.ausgabe;
    EXPECT_NE(l.ausgabe.find("Zeile eins\nZeile zwei"), std::string::npos) << l.ausgabe;
    // Whole millimetres, cut; a length beyond every integer gets no text.
    EXPECT_NE(l.ausgabe.find("3650\n"), std::string::npos) << l.ausgabe;
    EXPECT_EQ(l.ausgabe.find("3651"), std::string::npos) << l.ausgabe;
    EXPECT_EQ(l.ausgabe.find("e+"), std::string::npos) << l.ausgabe;
    // The far end of that dimension does not cost the picture.
    EXPECT_TRUE(G::png(f.d, {}, 920, 620).has_value());
}

TEST(CADGrundrissBild, GroessenDieKeinBildErgeben) {
    Fixture f;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [b, h] : std::vector<std::pair<double, double>>{
             {nan, 100}, {100, inf}, {0.9, 100}, {100, 0}, {-5, 100}, {40000, 10}})
        EXPECT_FALSE(G::png(f.d, {}, b, h).has_value()) << b << "x" << h;
    const Bild b = bild(f.d, 210.9, 150.2);
    EXPECT_EQ(b.breite, 210);
    EXPECT_EQ(b.hoehe, 150);
}

} // namespace
} // namespace cad_grundriss_bild_tests

} // namespace kelvo::cad
