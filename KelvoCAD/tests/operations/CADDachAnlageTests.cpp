/*
 * Checks how legeDachAn turns a request and a placement into a roof, where the placement is two
 * corners, a centre with measures, or an outline. The call returns a variant: either the roof,
 * which is then also stored in the document, or a refusal, after which the document must equal its
 * earlier copy. A last argument decides whether measures are taken as given or limited to their
 * ranges. The tests share one helper that builds a request for the first storey and layer of the
 * document, and they set further fields on it where a case needs them.
 */
#include "KelvoCAD/operations/CADDachAnlage.hpp"

#include "KelvoCAD/model/CADListenZugriff.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace kelvo::cad {
namespace {

namespace dachops = CADDokumentOperationen;

// Takes the first storey and the first layer, so the document must have one of each, as a new
// document does here. Fields not named keep their defaults, which is where the slope of 35
// expected below comes from.
dachops::CADDachAnlage dachVorgabe(const CADDocument& d, CADDach::Form form = CADDach::Form::satteldach) {
    return {.geschossId = d.geschosse[0].id, .ebeneId = d.ebenen[0].id, .form = form};
}

TEST(CADDachAnlage, RechteckZwischenEckenOderAbgelehnt) {
    // Rows with a refusal leave the measures at zero; the loop moves on before it would compare
    // them.
    struct Fall {
        CADPoint ecke, gegenEcke;
        std::optional<dachops::CADDachAblehnung> ablehnung;
        double laenge = 0, breite = 0, richtung = 0;
        CADPoint mitte{};
    };
    // The longer side becomes the length and the direction follows it: 8000 by 5000 gives
    // direction 0, 5000 by 8000 gives the same measures with direction 90. Sides count by their
    // absolute size, so a far corner at -3000 gives 3000, while -100 is refused for being small
    // and not for its sign.
    const Fall faelle[] = {
        {{0, 0}, {8000, 5000}, std::nullopt, 8000, 5000, 0, {4000, 2500}},
        {{0, 0}, {5000, 8000}, std::nullopt, 8000, 5000, 90, {2500, 4000}},
        {{0, 0}, {-3000, -3000}, std::nullopt, 3000, 3000, 0, {-1500, -1500}}, // a square keeps x
        {{0, 0}, {100, 5000}, dachops::CADDachAblehnung::zuKlein},
        {{0, 0}, {5000, -100}, dachops::CADDachAblehnung::zuKlein},
        // Corners at both ends of the number range: their distance is infinite, their centre is not.
        {{-1.7e308, 0}, {1.7e308, 5000}, dachops::CADDachAblehnung::unendlich},
        {{0, 0}, {NAN, 5000}, dachops::CADDachAblehnung::unendlich},
    };
    for (const auto& f : faelle) {
        // Names the failing row by the x of its far corner, since the loop runs through one shared
        // body.
        SCOPED_TRACE(f.gegenEcke.x);
        CADDocument d = CADDocument::neu("Unbenannt");
        const CADDocument vorher = d;
        const auto r = dachops::legeDachAn(d, dachVorgabe(d), dachops::CADDachRechteck{f.ecke, f.gegenEcke},
                                           dachops::CADDachMasse::wieGegeben);
        if (f.ablehnung) {
            ASSERT_TRUE(std::holds_alternative<dachops::CADDachAblehnung>(r));
            EXPECT_EQ(std::get<dachops::CADDachAblehnung>(r), *f.ablehnung);
            EXPECT_TRUE(d == vorher);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<CADDach>(r));
        const auto& dach = std::get<CADDach>(r);
        EXPECT_EQ(dach.laenge, f.laenge);
        EXPECT_EQ(dach.breite, f.breite);
        EXPECT_EQ(dach.richtungGrad, f.richtung);
        EXPECT_EQ(dach.mitte, f.mitte);
        EXPECT_EQ(dach.neigungGrad, 35);
        EXPECT_FALSE(dach.polygonUmriss);
        ASSERT_TRUE(d.daecher);
        // The returned roof is a copy, so the one stored in the document is looked up by its id
        // and compared in full.
        EXPECT_EQ(listenzugriff::finde<CADDach>(d.daecher, dach.id), dach);
    }
}

TEST(CADDachAnlage, BegrenzenNurAufVerlangenUndEinzugNurBeimKrueppelwalm) {
    CADDocument d = CADDocument::neu("Unbenannt");
    auto anlage = dachVorgabe(d, CADDach::Form::krueppelwalm);
    anlage.neigungGrad = 89;
    anlage.traufhoeheMm = -50;
    anlage.krueppelEinzugMm = 5000;
    // Centre, length and width in that order. The width of 200 lies below the lower limit on
    // purpose.
    const dachops::CADDachMass mass{{1, 2}, 10000, 200};

    const auto gegeben =
        std::get<CADDach>(dachops::legeDachAn(d, anlage, mass, dachops::CADDachMasse::wieGegeben));
    EXPECT_EQ(gegeben.neigungGrad, 89);
    EXPECT_EQ(gegeben.breite, 200);
    EXPECT_EQ(gegeben.traufhoeheMm, -50);
    EXPECT_EQ(gegeben.krueppelEinzugMm, 5000.0);

    const auto begrenzt =
        std::get<CADDach>(dachops::legeDachAn(d, anlage, mass, dachops::CADDachMasse::begrenzen));
    EXPECT_EQ(begrenzt.neigungGrad, 80);
    EXPECT_EQ(begrenzt.breite, 500);
    EXPECT_EQ(begrenzt.traufhoeheMm, 0);
    // The largest inset depends on the width after limiting: 500 * 0.5 * 0.5857864376269049 is
    // about 146.4, and the requested 5000 is cut down to it. Working from the requested width of
    // 200 would give about 58.6, so the width has to be limited first.
    EXPECT_DOUBLE_EQ(*begrenzt.krueppelEinzugMm, 500 * 0.5 * 0.5857864376269049);
    EXPECT_EQ(begrenzt.mitte, (CADPoint{1, 2}));

    anlage.form = CADDach::Form::walmdach;
    const auto walm =
        std::get<CADDach>(dachops::legeDachAn(d, anlage, mass, dachops::CADDachMasse::begrenzen));
    // The request still carries the inset of 5000, but a hipped roof drops it instead of storing a
    // value its form does not use.
    EXPECT_FALSE(walm.krueppelEinzugMm);

    // Names count on from the roofs already there.
    ASSERT_EQ(listenzugriff::anzahl(d.daecher), 3u);
    EXPECT_NE(walm.name, begrenzt.name);
    // Three roofs have gone into the same document in this test, so the third name has to carry
    // the number 3.
    EXPECT_NE(walm.name.find('3'), std::string::npos);
}

TEST(CADDachAnlage, UmrissRahmenJeNachRegelUndTauglichkeit) {
    // An L shape: a square of 8000 whose upper right quarter of 4000 by 4000 is missing.
    const std::vector<CADPoint> l{{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}};
    CADDocument d = CADDocument::neu("Unbenannt");
    const auto rahmen = std::get<CADDach>(dachops::legeDachAn(
        d, dachVorgabe(d), dachops::CADDachUmriss{l, dachops::CADUmrissRahmen::umgebendesRechteck},
        dachops::CADDachMasse::begrenzen));
    EXPECT_EQ(rahmen.polygonUmriss, l);
    EXPECT_EQ(rahmen.mitte, (CADPoint{4000, 4000}));
    EXPECT_EQ(rahmen.laenge, 8000);
    EXPECT_EQ(rahmen.breite, 8000);

    // The mean of the six corners is 24000 / 6 = 4000 on both axes, which is also the centre of
    // the bounding box. The rules are told apart by the measures instead: 1000 by 1000 here, 8000
    // by 8000 above.
    const auto mittel = std::get<CADDach>(dachops::legeDachAn(
        d, dachVorgabe(d), dachops::CADDachUmriss{l, dachops::CADUmrissRahmen::punktmittel},
        dachops::CADDachMasse::wieGegeben));
    EXPECT_EQ(mittel.mitte, (CADPoint{24000.0 / 6, 24000.0 / 6}));
    EXPECT_EQ(mittel.laenge, 1000);
    EXPECT_EQ(mittel.breite, 1000);

    const CADDocument vorher = d;
    // An outline without points counts as too small, so no frame is worked out from an empty list.
    EXPECT_EQ(std::get<dachops::CADDachAblehnung>(dachops::legeDachAn(
                  d, dachVorgabe(d), dachops::CADDachUmriss{}, dachops::CADDachMasse::begrenzen)),
              dachops::CADDachAblehnung::zuKlein);
    // Each coordinate is finite, but the six x values add up to about 9.6e308, beyond the largest
    // double of about 1.8e308. The mean becomes infinite, and this has to be noticed although no
    // single corner is at fault.
    const std::vector<CADPoint> weit{{1.7e308, 0}, {1.7e308, 1}, {1.6e308, 1},
                                     {1.6e308, 2}, {1.5e308, 2}, {1.5e308, 0}};
    EXPECT_EQ(std::get<dachops::CADDachAblehnung>(dachops::legeDachAn(
                  d, dachVorgabe(d), dachops::CADDachUmriss{weit, dachops::CADUmrissRahmen::punktmittel},
                  dachops::CADDachMasse::wieGegeben)),
              dachops::CADDachAblehnung::unendlich);
    EXPECT_TRUE(d == vorher);

    EXPECT_TRUE(dachops::dachUmrissTauglich(l, CADDach::Form::satteldach));
    // Suitability is asked for a form, not for an outline alone. This one has slanted edges, such
    // as the one from (6000, 0) to (5000, 4000), and is turned down for a hipped roof.
    EXPECT_FALSE(dachops::dachUmrissTauglich({{0, 0}, {6000, 0}, {5000, 4000}, {1000, 4000}, {0, 2000}},
                                             CADDach::Form::walmdach));
}

} // namespace
} // namespace kelvo::cad
