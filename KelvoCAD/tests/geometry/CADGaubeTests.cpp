// Dormers: JSON form, edges, widths, footprint, profile and volume.
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADGaubenGeometrie.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// Sizes behind the expected numbers below: centred at u = 1000, 1600 wide, 2000 deep, 1200 high.
// With wMitte 2000 the dormer covers u from 200 to 1800 and w from 1000 to 3000.
CADGaube gaube(CADGaube::Typ typ, double wMitte = 2000) {
    return CADGaube(UUID::generate(), UUID::generate(), UUID::generate(), "Gaube", typ, 1000, wMitte, 1600,
                    2000, 1200);
}

// At 45 degrees the tangent is 1, so rise equals run and the expected volumes stay round.
CADDach dach45(CADDach::Form form = CADDach::Form::satteldach, double laenge = 10000, double breite = 8000) {
    CADDach d(UUID(), UUID(), UUID(), "", form, {0, 0}, laenge, breite, 0, 45, 0, 0, std::nullopt,
              std::nullopt);
    return d;
}

} // namespace

TEST(CADGaube, MadeFromEveryFieldInOrder) {
    EXPECT_FALSE(std::is_default_constructible_v<CADGaube>);
    const UUID id = UUID::generate(), dachId = UUID::generate(), ebeneId = UUID::generate();
    // Five different numbers, because swapped neighbours of the same type would still compile.
    const CADGaube g(id, dachId, ebeneId, "Ost", CADGaube::Typ::giebelgaube, 1, 2, 3, 4, 5);
    EXPECT_EQ(std::vector<UUID>({g.id, g.dachId, g.ebeneId}), std::vector<UUID>({id, dachId, ebeneId}));
    EXPECT_EQ(g.name, "Ost");
    EXPECT_EQ(g.typ, CADGaube::Typ::giebelgaube);
    EXPECT_EQ(std::vector<double>({g.uMitte, g.wMitte, g.breite, g.tiefe, g.hoehe}),
              std::vector<double>({1, 2, 3, 4, 5}));
}

TEST(CADGaube, JSONRoundTripAndRefusals) {
    const CADGaube g = gaube(CADGaube::Typ::fledermausgaube);
    const auto j = zuJSON(g);
    const std::vector<std::string> keys{"id",     "dachId", "ebeneId", "name",  "typ",
                                        "uMitte", "wMitte", "breite",  "tiefe", "hoehe"};
    // Compared as a list, so the order of the keys is part of the JSON form, not just their
    // presence.
    EXPECT_EQ(j.asObject()->keys(), keys);
    EXPECT_EQ(ausJSON<CADGaube>(j), g);

    auto ohneHoehe = *j.asObject();
    ohneHoehe.set("hoehe", json::JSONValue(nullptr));
    EXPECT_THROW(ausJSON<CADGaube>(json::JSONValue(ohneHoehe)), CADJSONFehler);
    auto falscherTyp = *j.asObject();
    // Type names are matched with their case: the capital S alone makes this one unknown.
    falscherTyp.set("typ", json::JSONValue("Schleppgaube"));
    EXPECT_THROW(ausJSON<CADGaube>(json::JSONValue(falscherTyp)), CADJSONFehler);
    EXPECT_EQ(alleFaelle<CADGaube::Typ>().size(), 4u);
}

TEST(CADGaube, EdgesAndWidths) {
    auto g = gaube(CADGaube::Typ::schleppgaube, 0);
    EXPECT_EQ(CADGaubenGeometrie::wVorne(g), 1000);
    EXPECT_EQ(CADGaubenGeometrie::wHinten(g), -1000);
    // The front is the edge farther from the ridge at w = 0, so on the negative side it lies at
    // -2000 - 1000 = -3000. A centre exactly on the ridge counts as the positive side.
    g.wMitte = -2000;
    EXPECT_EQ(CADGaubenGeometrie::wVorne(g), -3000);
    EXPECT_EQ(CADGaubenGeometrie::wHinten(g), -1000);

    const auto f = gaube(CADGaube::Typ::fledermausgaube);
    EXPECT_EQ(CADGaubenGeometrie::breiteAn(f, 0), 1600);
    // This type narrows evenly from the full width at the front to half of it at the back: halfway
    // along 2000 it is 1600 - 400 = 1200.
    EXPECT_EQ(CADGaubenGeometrie::breiteAn(f, 1000), 1200);
    EXPECT_EQ(CADGaubenGeometrie::breiteAn(f, 2000), 800);
    auto flach = f;
    // With no depth there is nothing to narrow along, so the full width is expected rather than a
    // division by zero.
    flach.tiefe = 0;
    EXPECT_EQ(CADGaubenGeometrie::breiteAn(flach, 1000), 1600);
    EXPECT_EQ(CADGaubenGeometrie::breiteAn(gaube(CADGaube::Typ::giebelgaube), 2000), 1600);
}

TEST(CADGaube, FootprintRunsCounterClockwiseOnBothSides) {
    const CADDach d = dach45();
    // Mirroring the dormer across the ridge would reverse the winding, so the corner order has to
    // depend on the side; 0 covers the boundary.
    for (const double w : {0.0, 2000.0, -2000.0}) {
        const auto p = CADGaubenGeometrie::grundriss(gaube(CADGaube::Typ::fledermausgaube, w), d);
        ASSERT_EQ(p.size(), 4u);
        EXPECT_GT(CADGeometrie::polygonFlaecheVorzeichen(p), 0) << w;
    }
    const auto p = CADGaubenGeometrie::grundriss(gaube(CADGaube::Typ::fledermausgaube, 2000), d);
    // The front edge comes first, from u = 1800 to u = 200, then the back edge, which is 800 long
    // for this type.
    EXPECT_EQ(p[0], (CADPoint{1800, 3000}));
    EXPECT_EQ(p[1], (CADPoint{200, 3000}));
    EXPECT_NEAR(p[2].abstand(p[3]), 800, 1e-9);

    // A hip roof wider than long turns its ridge, and the dormer follows.
    const CADDach walm = dach45(CADDach::Form::walmdach, 6000, 10000);
    const auto q = CADGaubenGeometrie::grundriss(gaube(CADGaube::Typ::schleppgaube, 2000), walm);
    // The turned ridge maps (u, w) to (-w, u), so the front corner (1800, 3000) lands at (-3000,
    // 1800).
    EXPECT_NEAR(q[0].x, -3000, 1e-9);
    EXPECT_NEAR(q[0].y, 1800, 1e-9);
}

TEST(CADGaube, ProfilesAndVolumes) {
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(CADGaubenGeometrie::querschnitt(gaube(CADGaube::Typ::schleppgaube), 0),
              CADGaubenGeometrie::querschnitt(gaube(CADGaube::Typ::flachdachgaube), 0));
    // The second argument acts as a slope: the apex lies half the depth in, at 1200 + 1000 * 1 =
    // 2200. The profile starts 300 below zero, which makes the side walls 1500 tall.
    EXPECT_EQ(CADGaubenGeometrie::querschnitt(gaube(CADGaube::Typ::giebelgaube), 1),
              (P{{0, -300}, {0, 1200}, {1000, 2200}, {2000, 1200}, {2000, -300}}));

    const CADDach d = dach45();
    EXPECT_NEAR(CADGaubenGeometrie::volumenKubikmeter(gaube(CADGaube::Typ::fledermausgaube), d), 4.8, 1e-9);
    // The profile is 2000 * 1500 plus a triangle of 2000 * 2000 / 2, together 5 square metres,
    // times 1.6 m of width. The flat roof below lacks the triangle and keeps 3 square metres.
    EXPECT_NEAR(CADGaubenGeometrie::volumenKubikmeter(gaube(CADGaube::Typ::schleppgaube), d), 8.0, 1e-9);
    EXPECT_NEAR(CADGaubenGeometrie::volumenKubikmeter(gaube(CADGaube::Typ::flachdachgaube), d), 1.6 * 3,
                1e-9);

    // Pitch 0 counts as 0.1 degrees.
    CADDach flach = d;
    flach.neigungGrad = 0;
    const double t = std::tan(0.1 * M_PI / 180);
    EXPECT_NEAR(CADGaubenGeometrie::volumenKubikmeter(gaube(CADGaube::Typ::schleppgaube), flach),
                1.6 * (2000 * 1500 + 2000 * 2000 * t / 2) / 1e6, 1e-12);
}

TEST(CADGaube, LookupInDocument) {
    CADDocument doc = testhilfen::leeresDokument();
    const auto g = gaube(CADGaube::Typ::giebelgaube);
    // The qualified name picks the document lookup, not the helper of the same name above.
    EXPECT_FALSE(kelvo::cad::gaube(doc, g.id));
    doc.gauben = CADListe<CADGaube>{g};
    EXPECT_EQ(kelvo::cad::gaube(doc, g.id), g);
    EXPECT_FALSE(kelvo::cad::gaube(doc, UUID::generate()));
}
