// Dimension geometry, stored dimensions and automatic room chains.
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/geometry/CADBemassungsKette.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace cad_bemassung_tests {

using namespace kelvo::cad;
using kelvo::UUID;

// Every optional argument is passed, nil where it is absent; none is left out.
template <typename B>
concept DarstellungKurz = requires(const B& b, const CADDocument& d) {
    CADBemassungsFabrik::darstellung(b, d);
};
static_assert(!DarstellungKurz<Bemassung>);
template <typename P>
concept ErzeugeKurz = requires(const std::vector<P>& p) {
    CADBemassungsFabrik::erzeuge(p, 0.0, CADVorlagenWerte::Bemassungsstil::modern, std::string());
};
static_assert(!ErzeugeKurz<CADPoint>);
using Stil = CADVorlagenWerte::Bemassungsstil;

// Made from the seven drawn parts; the partial texts are no argument and start empty.
static_assert(!std::is_default_constructible_v<CADBemassungsDarstellung>);
static_assert(
    !std::is_constructible_v<CADBemassungsDarstellung, std::vector<CADPoint>, std::vector<CADLiveHilfslinie>,
                             std::vector<CADLiveHilfslinie>, std::vector<std::vector<CADPoint>>, std::string,
                             CADPoint, Stil, std::vector<CADBemassungsText>>);

namespace {

void erwartePunkt(const CADPoint& ist, const CADPoint& soll, double tol = 1e-3) {
    EXPECT_NEAR(ist.x, soll.x, tol) << "x";
    EXPECT_NEAR(ist.y, soll.y, tol) << "y";
}

void erwarteStrich(const CADLiveHilfslinie& ist, CADPoint a, CADPoint b) {
    erwartePunkt(ist.anfang, a);
    erwartePunkt(ist.ende, b);
}

Bemassung bemassung(BemassungsArt art, std::vector<CADPoint> punkte, double versatz = 0) {
    return Bemassung(UUID::generate(), UUID::generate(), art, std::move(punkte), versatz,
                     CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt);
}

Raum raum(const UUID& geschoss, double x0, double y0, double x1, double y1) {
    Raum r(UUID::generate(), geschoss, UUID::generate(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, "Raum", {},
           2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
           std::nullopt, std::nullopt);
    return r;
}

std::vector<CADPoint> punkteVon(const Bemassung& b) {
    return b.punkte;
}

} // namespace

TEST(CADBemassungsFabrik, LinearModernMitSchraegstrichen) {
    CADDocument doc = testhilfen::leeresDokument();
    const auto b = bemassung(BemassungsArt::linear, {{0, 0}, {1000, 0}}, 0);
    const auto d = CADBemassungsFabrik::darstellung(b, doc, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->masslinie, (std::vector<CADPoint>{{0, 400}, {1000, 400}}));
    ASSERT_EQ(d->hilfslinien.size(), 2u);
    erwarteStrich(d->hilfslinien[1], {1000, 0}, {1000, 400});
    ASSERT_EQ(d->anschlaege.size(), 2u);
    erwarteStrich(d->anschlaege[0], {88.388, 311.612}, {-88.388, 488.388});
    erwarteStrich(d->anschlaege[1], {911.612, 311.612}, {1088.388, 488.388});
    EXPECT_TRUE(d->pfeile.empty());
    EXPECT_EQ(d->massText, "1,00 m");
    EXPECT_EQ(d->textPosition, (CADPoint{500, 400}));
    EXPECT_TRUE(d->teiltexte.empty());
    EXPECT_FALSE(d->serifText());
    // The stroke is 250 long.
    const auto& s = d->anschlaege[0];
    EXPECT_NEAR(s.anfang.abstand(s.ende), 250, 1e-9);
}

// The stored offset's sign picks the side; only a missing (0 or not finite) offset takes the default.
TEST(CADBemassungsFabrik, VersatzVorzeichenWaehltDieSeite) {
    CADDocument doc = testhilfen::leeresDokument();
    for (const auto& [versatz, y] : {std::pair{-1200.0, -1200.0},
                                     {1200.0, 1200.0},
                                     {0.0, 400.0},
                                     {std::nan(""), 400.0},
                                     {std::numeric_limits<double>::infinity(), 400.0}}) {
        const auto d = CADBemassungsFabrik::darstellung(
            bemassung(BemassungsArt::kette, {{0, 0}, {3000, 0}, {6000, 0}}, versatz), doc, std::nullopt,
            std::nullopt, std::nullopt);
        ASSERT_TRUE(d) << versatz;
        EXPECT_EQ(d->masslinie, (std::vector<CADPoint>{{0, y}, {3000, y}, {6000, y}})) << versatz;
    }
    // Left of first -> last point, whatever the points between; none without a direction.
    EXPECT_EQ(CADBemassungsFabrik::masslinie({{0, 0}, {0, 500}, {0, 2000}}, -100),
              (std::vector<CADPoint>{{100, 0}, {100, 500}, {100, 2000}}));
    EXPECT_TRUE(CADBemassungsFabrik::masslinie({{0, 0}, {500, 0}, {0, 0}}, 100).empty());
    EXPECT_TRUE(CADBemassungsFabrik::masslinie({{0, 0}}, 100).empty());
}

TEST(CADBemassungsFabrik, KlassischePfeileUndFormen) {
    const std::vector<CADPoint> p{{0, 0}, {1000, 0}};
    const auto k = CADBemassungsFabrik::erzeuge(p, 100, Stil::klassisch, "x", std::nullopt, std::nullopt,
                                                std::nullopt, std::nullopt);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->serifText());
    ASSERT_EQ(k->pfeile.size(), 2u);
    EXPECT_EQ(k->pfeile[0], (std::vector<CADPoint>{{0, 100}, {-300, 160}, {-300, 40}}));
    EXPECT_EQ(k->pfeile[1], (std::vector<CADPoint>{{1000, 100}, {1300, 160}, {1300, 40}}));

    // Own terminator form at paper scale 1:50: symbol length 125.
    auto b = bemassung(BemassungsArt::linear, p, 100);
    b.pfeilform = Pfeilform::pfeilOffen;
    const auto offen =
        CADBemassungsFabrik::darstellung(b, testhilfen::leeresDokument(), std::nullopt, std::nullopt, 50);
    ASSERT_TRUE(offen);
    ASSERT_EQ(offen->anschlaege.size(), 4u);
    erwarteStrich(offen->anschlaege[0], {0, 100}, {-125, 125});
    erwarteStrich(offen->anschlaege[3], {1000, 100}, {1125, 75});
    b.pfeilform = Pfeilform::punkt;
    const auto punkt =
        CADBemassungsFabrik::darstellung(b, testhilfen::leeresDokument(), std::nullopt, std::nullopt, 50);
    ASSERT_EQ(punkt->pfeile.size(), 2u);
    ASSERT_EQ(punkt->pfeile[0].size(), 8u);
    EXPECT_NEAR(punkt->pfeile[0][0].abstand({0, 100}), 125.0 / 6, 1e-9);
    b.pfeilform = Pfeilform::anschlag;
    const auto strich =
        CADBemassungsFabrik::darstellung(b, testhilfen::leeresDokument(), std::nullopt, std::nullopt, 50);
    EXPECT_NEAR(strich->anschlaege[0].anfang.abstand(strich->anschlaege[0].ende), 125, 1e-9);
    // Without its own form the dimension keeps the model-size symbols on a sheet.
    b.pfeilform.reset();
    const auto modell =
        CADBemassungsFabrik::darstellung(b, testhilfen::leeresDokument(), std::nullopt, std::nullopt, 50);
    EXPECT_NEAR(modell->anschlaege[0].anfang.abstand(modell->anschlaege[0].ende), 250, 1e-9);
}

TEST(CADBemassungsFabrik, KetteTexteUndVersatz) {
    CADDocument doc = testhilfen::leeresDokument();
    auto b = bemassung(BemassungsArt::kette, {{0, 0}, {1000, 0}, {1500, 0}, {4000, 0}}, 600);
    b.textVersatz = CADPoint{10, 20};
    const auto d = CADBemassungsFabrik::darstellung(b, doc, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->massText, "4,00 m");
    EXPECT_EQ(d->textPosition, (CADPoint{1260, 620})); // midpoint of the two middle points plus offset
    ASSERT_EQ(d->teiltexte.size(), 3u);
    EXPECT_EQ(d->teiltexte[0], (CADBemassungsText{"1,00 m", {510, 620}}));
    EXPECT_EQ(d->teiltexte[1], (CADBemassungsText{"500 mm", {1260, 620}}));
    EXPECT_EQ(d->teiltexte[2], (CADBemassungsText{"2,50 m", {2760, 620}}));
    // The template's units; an empty text offset removes the stored one.
    doc.zeichnungsvorlage = "sanierungHausbau";
    const auto m = CADBemassungsFabrik::darstellung(b, doc, 100.0, std::optional<CADPoint>{}, std::nullopt);
    EXPECT_EQ(m->teiltexte[1], (CADBemassungsText{"0,50 m", {1250, 100}}));
    EXPECT_EQ(m->textPosition, (CADPoint{1250, 100}));
    // Two points: no partial texts; an odd count takes the middle point.
    EXPECT_TRUE(CADBemassungsFabrik::darstellung(bemassung(BemassungsArt::kette, {{0, 0}, {10, 0}}), doc,
                                                 std::nullopt, std::nullopt, std::nullopt)
                    ->teiltexte.empty());
    const auto drei = CADBemassungsFabrik::erzeuge({{0, 0}, {300, 0}, {1000, 0}}, 0, Stil::modern, "",
                                                   std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(drei->textPosition, (CADPoint{300, 0}));
    // A chain whose first and last points coincide is not drawn.
    EXPECT_FALSE(CADBemassungsFabrik::darstellung(bemassung(BemassungsArt::kette, {{0, 0}, {500, 0}, {0, 0}}),
                                                  doc, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(CADBemassungsFabrik::erzeuge({{0, 0}}, 0, Stil::modern, "", std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt));
}

TEST(CADBemassungsFabrik, RadiusDurchmesserKote) {
    auto r = bemassung(BemassungsArt::radius, {{0, 0}, {500, 0}}, 300);
    const auto rd = CADBemassungsFabrik::darstellung(r, testhilfen::leeresDokument(), std::nullopt,
                                                     std::nullopt, std::nullopt);
    ASSERT_TRUE(rd);
    EXPECT_EQ(rd->massText, "R 500");
    EXPECT_EQ(rd->masslinie, (std::vector<CADPoint>{{0, 0}, {500, 0}})); // offset 0 whatever is stored
    EXPECT_TRUE(rd->hilfslinien.empty());
    ASSERT_EQ(rd->anschlaege.size(), 1u);
    erwartePunkt(rd->anschlaege[0].anfang, {500 - 88.388, -88.388});
    r.pfeilform = Pfeilform::pfeilOffen;
    const auto offen = CADBemassungsFabrik::darstellung(r, testhilfen::leeresDokument(), std::nullopt,
                                                        std::nullopt, std::nullopt);
    ASSERT_EQ(offen->anschlaege.size(), 2u);
    EXPECT_EQ(offen->anschlaege[0].anfang, (CADPoint{500, 0}));
    r.pfeilform = Pfeilform::pfeilGeschlossen;
    EXPECT_EQ(CADBemassungsFabrik::darstellung(r, testhilfen::leeresDokument(), std::nullopt, std::nullopt,
                                               std::nullopt)
                  ->pfeile.size(),
              1u);

    const auto dm = CADBemassungsFabrik::darstellung(
        bemassung(BemassungsArt::durchmesser, {{0, 0}, {0, 1200}}), testhilfen::leeresDokument(),
        std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(dm);
    EXPECT_EQ(dm->massText, "\xc3\x98 1200");
    EXPECT_EQ(dm->anschlaege.size(), 2u);
    EXPECT_FALSE(CADBemassungsFabrik::darstellung(bemassung(BemassungsArt::radius, {{5, 5}, {5, 5}}),
                                                  testhilfen::leeresDokument(), std::nullopt, std::nullopt,
                                                  std::nullopt));

    auto k = bemassung(BemassungsArt::kote, {{100, 200}, {900, 900}});
    k.koteM = 2.75;
    const auto kd = CADBemassungsFabrik::darstellung(k, testhilfen::leeresDokument(), std::nullopt,
                                                     std::nullopt, std::nullopt);
    ASSERT_TRUE(kd);
    EXPECT_EQ(kd->massText, "+2,75");
    EXPECT_EQ(kd->masslinie, (std::vector<CADPoint>{{100, 200}, {1000, 200}}));
    EXPECT_EQ(kd->pfeile, (std::vector<std::vector<CADPoint>>{{{100, 200}, {-50, 500}, {250, 500}}}));
    erwartePunkt(kd->textPosition, {550, 290});
    EXPECT_TRUE(kd->hilfslinien.empty());
    k.koteM.reset();
    EXPECT_EQ(CADBemassungsFabrik::darstellung(k, testhilfen::leeresDokument(), std::nullopt, std::nullopt,
                                               std::nullopt)
                  ->massText,
              "\xc2\xb1"
              "0,00");
    EXPECT_FALSE(CADBemassungsFabrik::darstellung(bemassung(BemassungsArt::kote, {}),
                                                  testhilfen::leeresDokument(), std::nullopt, std::nullopt,
                                                  std::nullopt));
}

TEST(CADBemassungsFabrik, PunkteFolgenDerWand) {
    CADDocument doc = testhilfen::leeresDokument();
    Wand w(UUID::generate(), UUID(), UUID(), {0, 0}, {2000, 0}, 200, 2800, WandAusrichtung::mittig, "",
           "vollwand");
    doc.waende.push_back(w);
    auto b = bemassung(BemassungsArt::linear, {{0, 0}, {1000, 0}}, 100);
    b.anker = {BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::start),
               BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::ende)};
    const auto d = CADBemassungsFabrik::darstellung(b, doc, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->masslinie.back(), (CADPoint{2000, 100}));
    EXPECT_EQ(d->massText, "2,00 m");
}

TEST(CADBemassungsKette, RechteckOhneNachbarn) {
    const UUID g = UUID::generate();
    CADDocument doc = testhilfen::leeresDokument();
    const Raum r = raum(g, 0, 0, 4000, 3000);
    doc.raeume.push_back(r);
    const auto b = CADBemassungsKette::fuerRaum(r, doc);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].art, BemassungsArt::linear);
    EXPECT_EQ(punkteVon(b[0]), (std::vector<CADPoint>{{4000, 0}, {0, 0}}));
    EXPECT_EQ(b[0].versatz, 600);
    EXPECT_EQ(punkteVon(b[1]), (std::vector<CADPoint>{{4000, 3000}, {4000, 0}}));
    EXPECT_EQ(b[1].versatz, 600);
    for (const auto& m : b) {
        EXPECT_EQ(m.ebeneId, r.ebeneId);
        EXPECT_EQ(m.stil, Stil::modern);
        ASSERT_EQ(m.anker.size(), m.punkte.size());
        EXPECT_EQ(m.anker[0], BemassungsAnker::punkt(m.punkte[0]));
        EXPECT_FALSE(m.textVersatz || m.pfeilform || m.texthoeheMm || m.koteM);
    }
    EXPECT_FALSE(b[0].id == b[1].id);
    // The x dimension is drawn below the room: its dimension line lies at y = -600.
    const auto d = CADBemassungsFabrik::darstellung(b[0], doc, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(d->masslinie.front().y, -600);
    const UUID ebene = UUID::generate();
    EXPECT_EQ(CADBemassungsKette::fuerRaum(r, doc, ebene)[0].ebeneId, ebene);
}

TEST(CADBemassungsKette, TuerImUnterenWandstueck) {
    const UUID g = UUID::generate();
    CADDocument doc = testhilfen::leeresDokument();
    const Raum r = raum(g, 0, 0, 4000, 3000);
    doc.raeume.push_back(r);
    const auto wandMitTuer = [&](CADPoint a, CADPoint b, double mitte, double breite, UUID geschoss) {
        Wand w(UUID::generate(), geschoss, UUID(), a, b, 240, 2800, WandAusrichtung::mittig, "", "vollwand");
        doc.waende.push_back(w);
        Oeffnung o(UUID::generate(), w.id, UUID(), mitte, breite, 0, 0, OeffnungsArt::tuer,
                   AnschlagSeite::links, false, std::nullopt, std::nullopt);
        doc.oeffnungen.push_back(o);
    };
    wandMitTuer({0, 0}, {4000, 0}, 1000, 900, g);
    wandMitTuer({0, 0}, {4000, 0}, 1000.25, 900, g);                       // jambs 0.25 away: merged
    wandMitTuer({-200, -120}, {4200, -120}, 3200, 1000, UUID::generate()); // another storey
    wandMitTuer({0, 400}, {4000, 400}, 3000, 900, g);                      // 400 from the side line: ignored
    wandMitTuer({0, 0}, {4000, 10}, 3000, 900, g);                         // oblique: ignored
    wandMitTuer({0, 0}, {4000, 0}, 3999.5, 1, g);                          // jambs within 1 mm of the corner
    const auto b = CADBemassungsKette::fuerRaum(r, doc);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].art, BemassungsArt::kette);
    EXPECT_EQ(punkteVon(b[0]), (std::vector<CADPoint>{{4000, 0}, {1450, 0}, {550, 0}, {0, 0}}));
    EXPECT_EQ(b[0].versatz, 600);
    EXPECT_EQ(b[1].art, BemassungsArt::linear);
    EXPECT_EQ(punkteVon(b[1]), (std::vector<CADPoint>{{4000, 0}, {0, 0}}));
    EXPECT_EQ(b[1].versatz, 1200);
    EXPECT_EQ(b[2].art, BemassungsArt::linear);
    // The chain draws partial texts for its three stretches.
    const auto d = CADBemassungsFabrik::darstellung(b[0], doc, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_EQ(d->teiltexte.size(), 3u);
    EXPECT_EQ(d->teiltexte[0].text, "2,55 m");
    EXPECT_EQ(d->teiltexte[1].text, "900 mm");
}

TEST(CADBemassungsKette, NachbarnBestimmenDieSeite) {
    const UUID g = UUID::generate();
    CADDocument doc = testhilfen::leeresDokument();
    const Raum r = raum(g, 0, 0, 4000, 3000);
    doc.raeume.push_back(r);
    doc.raeume.push_back(raum(g, 0, -3000, 4000, -10));
    auto b = CADBemassungsKette::fuerRaum(r, doc);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(punkteVon(b[0]), (std::vector<CADPoint>{{0, 3000}, {4000, 3000}}));
    // A room above as well: back to below.
    doc.raeume.push_back(raum(g, 0, 3000, 4000, 6000));
    EXPECT_EQ(punkteVon(CADBemassungsKette::fuerRaum(r, doc)[0]), (std::vector<CADPoint>{{4000, 0}, {0, 0}}));
    // A neighbour on the right moves the y dimension to the left, running upwards.
    doc.raeume.push_back(raum(g, 4000, 0, 8000, 3000));
    EXPECT_EQ(punkteVon(CADBemassungsKette::fuerRaum(r, doc)[1]), (std::vector<CADPoint>{{0, 0}, {0, 3000}}));
}

TEST(CADBemassungsKette, WasNichtBelegt) {
    const UUID g = UUID::generate();
    const Raum r = raum(g, 0, 0, 4000, 3000);
    const auto xPunkte = [&](const Raum& nachbar) {
        CADDocument doc = testhilfen::leeresDokument();
        doc.raeume.push_back(r);
        doc.raeume.push_back(nachbar);
        return punkteVon(CADBemassungsKette::fuerRaum(r, doc)[0]);
    };
    const std::vector<CADPoint> unten{{4000, 0}, {0, 0}};
    const std::vector<CADPoint> oben{{0, 3000}, {4000, 3000}};
    EXPECT_EQ(xPunkte(raum(g, 0, -1000, 4000, 0)), oben);                   // shares the lower edge line
    EXPECT_EQ(xPunkte(raum(g, 0, -5000, 4000, -1600)), unten);              // ends exactly at minY - 1600
    EXPECT_EQ(xPunkte(raum(g, 3999, -1000, 6000, -10)), unten);             // 1 mm into the x extent
    EXPECT_EQ(xPunkte(raum(UUID::generate(), 0, -1000, 4000, -10)), unten); // another storey
    Raum leer = raum(g, 0, -1000, 4000, -10);
    leer.umriss.clear();
    EXPECT_EQ(xPunkte(leer), unten);
    // The room itself never counts as a neighbour, even with a copy of its outline.
    CADDocument doc = testhilfen::leeresDokument();
    doc.raeume.push_back(r);
    EXPECT_EQ(punkteVon(CADBemassungsKette::fuerRaum(r, doc)[0]), unten);
}

TEST(CADBemassungsKette, KeineBemassung) {
    CADDocument doc = testhilfen::leeresDokument();
    Raum r = raum(UUID::generate(), 0, 0, 4000, 3000);
    r.umriss.pop_back();
    r.umriss.pop_back();
    EXPECT_TRUE(CADBemassungsKette::fuerRaum(r, doc).empty());
    Raum flach = raum(UUID::generate(), 0, 0, 4000, 0);
    EXPECT_TRUE(CADBemassungsKette::fuerRaum(flach, doc).empty());
}

} // namespace cad_bemassung_tests
