#include <gtest/gtest.h>

#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCADAppLib/canvas/CADAnsichtHalter.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"

#include <type_traits>

namespace zeichen_transform_tests {

using namespace kelvo::app;
using kelvo::cad::CADDocument;
using kelvo::cad::CADPoint;
using kelvo::cad::Wand;

// A transform always names its scale and its origin.
static_assert(!std::is_default_constructible_v<ZeichenTransform>);

Wand wandVon(CADPoint a, CADPoint b) {
    Wand w(kelvo::UUID(), kelvo::UUID(), kelvo::UUID(), a, b, 200, 2800, kelvo::cad::WandAusrichtung::mittig,
           "", "vollwand");
    return w;
}

TEST(ZeichenTransformTest, FitsTheEmptyDocumentWithFortyPointMargins) {
    const ModellRechteck leer = inhaltGrenzen(kelvo::cad::testhilfen::leeresDokument());
    EXPECT_EQ(leer, (ModellRechteck{-500, -500, 5000, 5000}));
    struct Fall {
        double zoom, panX, punkteProMM, x, y;
    };
    for (const Fall f :
         {Fall{1, 0, 0.16, 220, 760}, Fall{2, 0, 0.32, -100, 1080}, Fall{2, 100, 0.32, 100, 1080}}) {
        const ZeichenTransform t = ZeichenTransform::fuer(1080, 880, leer, f.panX, 0, f.zoom);
        EXPECT_NEAR(t.punkteProMM, f.punkteProMM, 1e-12) << f.zoom;
        EXPECT_NEAR(t.offset.x, f.x, 1e-9) << f.zoom << " pan " << f.panX;
        EXPECT_NEAR(t.offset.y, f.y, 1e-9) << f.zoom;
    }
    // The rectangle spans view x 140…940 and y 40…840; zoom keeps the view centre on the same point.
    const ZeichenTransform eins = ZeichenTransform::fuer(1080, 880, leer, 0, 0, 1);
    const CADPoint links = eins.zuAnsicht({-500, 4500});
    EXPECT_NEAR(links.x, 140, 1e-9);
    EXPECT_NEAR(links.y, 40, 1e-9);
    const CADPoint rechts = eins.zuAnsicht({4500, -500});
    EXPECT_NEAR(rechts.x, 940, 1e-9);
    EXPECT_NEAR(rechts.y, 840, 1e-9);
    const CADPoint mitte = eins.zuModell({540, 440});
    const CADPoint mitte2 = ZeichenTransform::fuer(1080, 880, leer, 0, 0, 2).zuModell({540, 440});
    EXPECT_NEAR(mitte.x, mitte2.x, 1e-9);
    EXPECT_NEAR(mitte.y, mitte2.y, 1e-9);
}

TEST(ZeichenTransformTest, MapsBothWaysAndCountsSmallBoundsAsOneMetre) {
    const ZeichenTransform t{0.5, {100, 400}};
    EXPECT_EQ(t.zuAnsicht({1000, 1000}), (CADPoint{600, -100}));
    EXPECT_EQ(t.zuModell({600, -100}), (CADPoint{1000, 1000}));

    CADDocument punkt = kelvo::cad::testhilfen::leeresDokument();
    punkt.waende = {wandVon({2000, 3000}, {2000, 3000})};
    const ModellRechteck r = inhaltGrenzen(punkt);
    EXPECT_EQ(r, (ModellRechteck{1500, 2500, 1000, 1000}));
    // 1000 × 1000 fitted into 1000 × 600 less margins: the height decides.
    EXPECT_NEAR(ZeichenTransform::fuer(1000, 600, r, 0, 0, 1).punkteProMM, 0.52, 1e-12);

    EXPECT_FALSE(ZeichenTransform::zeichenbar(80, 400));
    EXPECT_FALSE(ZeichenTransform::zeichenbar(400, 80));
    EXPECT_TRUE(ZeichenTransform::zeichenbar(81, 81));
}

TEST(ZeichenTransformTest, ContentBoundsTakeWallsAndRoomsOnly) {
    CADDocument d = kelvo::cad::testhilfen::leeresDokument();
    d.waende = {wandVon({0, 0}, {4000, 0})};
    kelvo::cad::Raum raum({}, {}, {}, {{0, 0}, {1000, 0}, {1000, 6000}}, "Raum", {}, 2500, {}, std::nullopt,
                          std::nullopt, std::nullopt, kelvo::cad::FlaechenErmittlung::licht, {}, {}, {}, 0,
                          std::nullopt, std::nullopt);
    d.raeume = {raum};
    kelvo::cad::CADLinie fern(kelvo::UUID(), kelvo::UUID(), kelvo::cad::CADPoint{}, {90000, 90000}, 0);
    d.linien = {fern};
    EXPECT_EQ(inhaltGrenzen(d), (ModellRechteck{-500, -500, 5000, 7000}));
}

TEST(CADAnsichtHalterTest, HoldsTheScaleWhileDrawingAndShiftsWithoutResizing) {
    CADAnsichtHalter halter;
    const ModellRechteck start{0, 0, 5000, 5000};
    EXPECT_EQ(halter.ansichtGrenzen(start, false), start);
    ASSERT_TRUE(halter.grenzen);
    struct Fall {
        const char* name;
        ModellRechteck inhalt;
        ModellRechteck erwartet;
    };
    for (const Fall& f : {
             // Left edges equal, content past the right edge: the left edge keeps priority.
             Fall{"rechts hinaus", {0, 0, 9000, 5000}, {0, 0, 5000, 5000}},
             // Left edge 300 in, right edge 500 out: moves by the smaller 300.
             Fall{"kleinere Verschiebung", {300, 0, 5200, 5000}, {300, 0, 5000, 5000}},
             // Past the left edge: moves left by the full excess.
             Fall{"links hinaus", {-800, 0, 2000, 5000}, {-800, 0, 5000, 5000}},
             // The same rule on y, after x.
             Fall{"oben hinaus", {0, 100, 1000, 5300}, {0, 100, 5000, 5000}},
         }) {
        CADAnsichtHalter h{start};
        EXPECT_EQ(h.ansichtGrenzen(f.inhalt, false), f.erwartet) << f.name;
        EXPECT_EQ(h.grenzen, f.erwartet) << f.name;
    }
    // The selection tool forgets the held bounds and fits the content.
    const ModellRechteck gross{0, 0, 9000, 9000};
    EXPECT_EQ(halter.ansichtGrenzen(gross, true), gross);
    EXPECT_FALSE(halter.grenzen);
}

} // namespace zeichen_transform_tests
