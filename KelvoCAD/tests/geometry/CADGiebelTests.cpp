// Gables: JSON form, wall outline, opening rectangles, timber frame and lookups.
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/geometry/CADGiebelGeometrie.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// The ridge runs along the 10000 length and the eaves lie at 3000. At 45 degrees the outline
// therefore rises from 3000 by one millimetre for each millimetre inward.
CADDach dach(CADDach::Form form, double breite, double neigung = 45) {
    CADDach d(UUID::generate(), UUID(), UUID(), "", form, {0, 0}, 10000, breite, 0, neigung, 3000, 0,
              std::nullopt, std::nullopt);
    return d;
}

CADGiebel giebelMit(std::vector<CADGiebel::Oeffnung> oeffnungen,
                    CADGiebel::Stil stil = CADGiebel::Stil::putz) {
    return CADGiebel(UUID::generate(), UUID::generate(), UUID::generate(), "Giebel", 1, stil,
                     std::move(oeffnungen));
}

// Takes the centre across the gable, the sill height, the width and the height. Sill heights count
// from the same zero as the eaves at 3000, not from the eaves.
CADGiebel::Oeffnung oeffnung(double w, double bruestung, double breite, double hoehe) {
    return {UUID::generate(), w, bruestung, breite, hoehe};
}

} // namespace

TEST(CADGiebel, JSONFormAndSide) {
    // A gable and its openings are made from every field; nothing has a default.
    EXPECT_FALSE(std::is_default_constructible_v<CADGiebel>);
    EXPECT_FALSE(std::is_default_constructible_v<CADGiebel::Oeffnung>);
    const UUID oid = UUID::generate();
    const CADGiebel::Oeffnung o(oid, -500, 3300, 700, 900);
    EXPECT_EQ(o.id, oid);
    EXPECT_EQ(std::vector<double>({o.wMitte, o.bruestung, o.breite, o.hoehe}),
              std::vector<double>({-500, 3300, 700, 900}));
    // The constructor reduces the side to its sign, with 0 counting as positive.
    EXPECT_EQ(CADGiebel(UUID(), UUID(), UUID(), "", 0, CADGiebel::Stil::putz, {}).seite, 1);
    EXPECT_EQ(CADGiebel(UUID(), UUID(), UUID(), "", -7, CADGiebel::Stil::putz, {}).seite, -1);

    const auto g = giebelMit({oeffnung(0, 3200, 800, 1000)}, CADGiebel::Stil::fachwerk);
    const auto j = zuJSON(g);
    const std::vector<std::string> keys{"id", "dachId", "ebeneId", "name", "seite", "stil", "oeffnungen"};
    EXPECT_EQ(j.asObject()->keys(), keys);
    // Written as a whole number, without a decimal part.
    EXPECT_EQ(j.asObject()->get("seite")->serialized(), "1");
    EXPECT_EQ(ausJSON<CADGiebel>(j), g);
    EXPECT_EQ(zuJSON(giebelMit({})).asObject()->get("oeffnungen")->serialized(), "[]");

    auto zwei = *j.asObject();
    // The side 2 decodes on its own, so the refusals of the copies made from it below come from
    // the field each one changes.
    zwei.set("seite", json::JSONValue(json::JSONNumber::fromInt(2)));
    EXPECT_EQ(ausJSON<CADGiebel>(json::JSONValue(zwei)).seite, 2); // decoding does not normalise
    auto halb = zwei;
    // The side has to be a whole number; a fraction is refused rather than rounded.
    halb.set("seite", json::JSONValue(json::JSONNumber("1.5")));
    EXPECT_THROW(ausJSON<CADGiebel>(json::JSONValue(halb)), CADJSONFehler);
    auto ohne = zwei;
    // The style name is matched with its case.
    ohne.set("stil", json::JSONValue("Fachwerk"));
    EXPECT_THROW(ausJSON<CADGiebel>(json::JSONValue(ohne)), CADJSONFehler);
    const auto text = j.serialized();
    // The 11 characters are the key bruestung with its two quotes. Renaming it in the text takes a
    // required field away from the nested opening, which must fail the whole gable.
    auto fehlend = json::JSONValue::parse(std::string(text).replace(text.find("\"bruestung\""), 11, "\"x\""));
    EXPECT_THROW(ausJSON<CADGiebel>(fehlend), CADJSONFehler);
}

TEST(CADGiebel, WallOutlines) {
    const auto g = giebelMit({});
    const auto sattel = CADGiebelGeometrie::wandPolygon(dach(CADDach::Form::satteldach, 8000));
    ASSERT_TRUE(sattel);
    // Five points at the quarters of the 8000 width, from eaves to eaves. At w = -2000 the roof is
    // 2000 in from the eaves, hence 3000 + 2000 = 5000, and the ridge reaches 7000.
    const std::vector<CADPoint> erwartet{{-4000, 3000}, {-2000, 5000}, {0, 7000}, {2000, 5000}, {4000, 3000}};
    ASSERT_EQ(sattel->size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_NEAR((*sattel)[i].x, erwartet[i].x, 1e-9);
        EXPECT_NEAR((*sattel)[i].y, erwartet[i].y, 1e-9);
    }
    const auto pult = CADGiebelGeometrie::wandPolygon(dach(CADDach::Form::pultdach, 8000));
    ASSERT_TRUE(pult);
    // A shed roof climbs over the full width to 3000 + 8000 = 11000. The sixth point drops back to
    // the eaves height at the high end, which closes the outline with an upright edge.
    const std::vector<CADPoint> pultErwartet{{-4000, 3000}, {-2000, 5000}, {0, 7000},
                                             {2000, 9000},  {4000, 11000}, {4000, 3000}};
    ASSERT_EQ(pult->size(), pultErwartet.size());
    for (std::size_t i = 0; i < pultErwartet.size(); ++i)
        EXPECT_NEAR((*pult)[i].y, pultErwartet[i].y, 1e-9);

    // Neither hipped form yields a gable wall here, and callers get no outline instead of an empty
    // one.
    EXPECT_FALSE(CADGiebelGeometrie::wandPolygon(dach(CADDach::Form::walmdach, 8000)));
    EXPECT_FALSE(CADGiebelGeometrie::wandPolygon(dach(CADDach::Form::krueppelwalm, 8000)));
    auto polygon = dach(CADDach::Form::satteldach, 8000);
    // A free outline rules out the gable even though the form is still a saddle roof.
    polygon.polygonUmriss = std::vector<CADPoint>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_FALSE(CADGiebelGeometrie::wandPolygon(polygon));
    // Pitch 0 counts as 0.1°: 1145 mm wide rises no more than 1 mm, 1150 does.
    EXPECT_FALSE(CADGiebelGeometrie::wandPolygon(dach(CADDach::Form::satteldach, 1145, 0)));
    // The rise is measured over half the width: 575 * tan(0.1°) is about 1.0036, while 572.5 gives
    // about 0.9992.
    EXPECT_TRUE(CADGiebelGeometrie::wandPolygon(dach(CADDach::Form::satteldach, 1150, 0)));
}

TEST(CADGiebel, OpeningsAndFrame) {
    const CADDach d = dach(CADDach::Form::satteldach, 8000);
    // The first opening is too small, the second would top out at 7500 above the ridge at 7000,
    // the third starts under the eaves at 3000, and the last one fits.
    const auto g = giebelMit({oeffnung(0, 3500, 100, 100), oeffnung(0, 6500, 1000, 1000),
                              oeffnung(0, 2900, 600, 600), oeffnung(-1000, 3200, 800, 1000)});
    const auto r = CADGiebelGeometrie::oeffnungsRechtecke(g, d);
    ASSERT_EQ(r.size(), 2u); // above the roof line and below the eaves are dropped
    // The 100 by 100 opening is widened to 200 each way: about its centre in width, and upwards
    // from the sill in height.
    EXPECT_EQ(r[0], (std::vector<CADPoint>{{-100, 3500}, {100, 3500}, {100, 3700}, {-100, 3700}}));
    // Each rectangle starts at its lower left corner, here -1000 - 400 = -1400. The dropped
    // openings leave no gaps, so result indices need not match those of the gable.
    EXPECT_EQ(r[1][0], (CADPoint{-1400, 3200}));
    EXPECT_TRUE(CADGiebelGeometrie::oeffnungsRechtecke(g, dach(CADDach::Form::walmdach, 8000)).empty());
    // The plaster style has no timber lines, even on a roof that carries a gable.
    EXPECT_TRUE(CADGiebelGeometrie::fachwerkLinien(g, d).empty());

    const auto fw = giebelMit({}, CADGiebel::Stil::fachwerk);
    const auto linien = CADGiebelGeometrie::fachwerkLinien(fw, d);
    ASSERT_EQ(linien.size(), 4u);
    // The first line is the post, from the eaves height up to the ridge.
    EXPECT_NEAR(linien[0].second.y, 7000, 1e-9);
    EXPECT_EQ(linien[0].first.y, 3000);
    // The fourth line starts halfway between the eaves at 3000 and the ridge at 7000.
    EXPECT_NEAR(linien[3].first.y, 5000, 1e-9);
    // Shed roof: the post stands at the high end and the right brace coincides with it.
    const auto pult = CADGiebelGeometrie::fachwerkLinien(fw, dach(CADDach::Form::pultdach, 8000));
    EXPECT_NEAR(pult[0].first.x, 4000, 1e-9);
    // Both ends are compared, so the brace is expected to stay in the list as a duplicate of the
    // post and the line count does not depend on the roof form.
    EXPECT_EQ(pult[2].first, pult[0].first);
    EXPECT_EQ(pult[2].second, pult[0].second);
}

TEST(CADGiebel, Lookups) {
    CADDocument doc = testhilfen::leeresDokument();
    const auto dachId = UUID::generate();
    EXPECT_TRUE(giebelZuDach(doc, dachId).empty());
    auto a = giebelMit({});
    a.dachId = dachId;
    auto b = giebelMit({});
    auto c = giebelMit({});
    c.dachId = dachId;
    // The side plays no part in the lookup by roof: both gables of one roof are returned, in
    // document order.
    c.seite = -1;
    doc.giebel = CADListe<CADGiebel>{a, b, c};
    EXPECT_EQ(giebelZuDach(doc, dachId), (std::vector<CADGiebel>{a, c}));
    EXPECT_EQ(giebel(doc, b.id), b);
    EXPECT_FALSE(giebel(doc, UUID::generate()));
}
