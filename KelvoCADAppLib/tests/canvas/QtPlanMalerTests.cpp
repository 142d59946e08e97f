/*
 * Draws each list of plan calls twice, through QtPlanMaler and through CairoPlanMaler, into two
 * white images of equal size and compares the pixels. The cairo picture is the reference: it must
 * hold enough ink to mean something, and the Qt picture may differ from it only by a small share
 * of that ink. Other tests read single pixels of the Qt picture, where blending, unusable input or
 * the place of text has a known result. Plan coordinates run upwards while image rows run
 * downwards, so a point at height y is looked up near row 200 - y.
 */
#include <gtest/gtest.h>

#include "KelvoCAD/plan/CairoPlanMaler.hpp"
#include "KelvoCADAppLib/canvas/QtPlanMaler.hpp"

#include <QImage>
#include <QPainter>

#include <cairo.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace qt_plan_maler_tests {

using namespace kelvo::app;
using namespace kelvo::cad;

// Both the width and the height of every picture. One plan unit is one pixel here, so coordinates
// from 0 to 200 span the image and a stroke of width 1 is one pixel wide.
constexpr int seite = 200;
using Zeichnung = std::function<void(PlanMaler&)>;

// The painter is ended before the image is handed back, so no paint is still under way on it when
// the pixels are read.
QImage mitQt(const Zeichnung& z) {
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    QtPlanMaler maler(painter, seite);
    z(maler);
    painter.end();
    return bild;
}

// The same calls through the sheets' cairo painter, y up from the lower left as on a sheet.
QImage mitCairo(const Zeichnung& z) {
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    // Cairo writes straight into the image's own memory. That works because premultiplied ARGB32
    // has the same pixel layout in both libraries and the row length comes from the image itself.
    cairo_surface_t* flaeche = cairo_image_surface_create_for_data(
        bild.bits(), CAIRO_FORMAT_ARGB32, seite, seite, static_cast<int>(bild.bytesPerLine()));
    cairo_t* kontext = cairo_create(flaeche);
    // Turns y over: a point (x, y) lands at (x, 200 - y), so (20, 20) is drawn at row 180. The
    // scale applies to the points first, then the shift; in the other order the result would be
    // -(y + 200), above the image.
    cairo_translate(kontext, 0, seite);
    cairo_scale(kontext, 1, -1);
    CairoPlanMaler maler(kontext);
    z(maler);
    // The context goes before the surface it draws on. The pixels stay, as they belong to the
    // image and not to the surface.
    cairo_destroy(kontext);
    cairo_surface_destroy(flaeche);
    return bild;
}

// Pixels whose grey differs by more than a third: antialiasing differs between the two, shapes do not.
int verschieden(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < seite; ++y) {
        for (int x = 0; x < seite; ++x) {
            // 85 is a third of 255. An edge pixel of grey 100 in one picture and 180 in the other
            // still agrees; black against mid grey, 0 and 128, counts as different.
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 85) ++n;
        }
    }
    return n;
}

// Measures the ink in a picture. The comparisons use it to rule out blank pictures and to scale
// how many differing pixels they accept.
int dunkle(const QImage& bild) {
    int n = 0;
    for (int y = 0; y < seite; ++y) {
        for (int x = 0; x < seite; ++x)
            n += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    }
    return n;
}

TEST(QtPlanMalerTest, DrawsEveryCallWhereTheSheetsCairoPainterDoes) {
    constexpr double pi = std::numbers::pi;
    const PlanFarbe schwarz = PlanFarbe::schwarz();
    const struct {
        const char* name;
        Zeichnung z;
    } faelle[] = {
        {"fill",
         [&](PlanMaler& m) {
             m.flaecheFuellen({{20, 20}, {180, 40}, {60, 170}}, schwarz);
         }},
        {"open path",
         [&](PlanMaler& m) {
             m.pfadStrich({{20, 20}, {180, 20}, {180, 150}}, false, schwarz, 6);
         }},
        {"closed path",
         [&](PlanMaler& m) {
             m.pfadStrich({{30, 30}, {170, 30}, {100, 170}}, true, schwarz, 5);
         }},
        {"line",
         [&](PlanMaler& m) {
             m.linieStrich({10, 190}, {190, 10}, schwarz, 4);
         }},
        // Counter-clockwise on the sheet; an end below the start is lifted by whole turns.
        {"arc up",
         [&](PlanMaler& m) {
             m.bogenStrich({100, 100}, 70, 0, pi / 2, schwarz, 6);
         }},
        {"arc three quarters",
         [&](PlanMaler& m) {
             m.bogenStrich({100, 100}, 70, 0, -pi / 2, schwarz, 6);
         }},
        {"circle",
         [&](PlanMaler& m) {
             m.kreisStrich({100, 100}, 60, schwarz, 4);
         }},
        {"rect stroke",
         [&](PlanMaler& m) {
             m.rechteckStrich({30, 50, 140, 60}, schwarz, 5);
         }},
        {"rect fill",
         [&](PlanMaler& m) {
             m.rechteckFuellen({30, 120, 100, 50}, PlanFarbe::dunkelgrau());
         }},
        {"dashes",
         [&](PlanMaler& m) {
             m.strichmuster({12, 8});
             m.linieStrich({10, 100}, {190, 100}, schwarz, 6);
         }},
        {"odd dashes",
         [&](PlanMaler& m) {
             // With an odd count the roles swap on the second pass: 10 on, 6 off, 3 on, then 10
             // off, 6 on, 3 off, a period of 38. Cairo reads such a list this way, so the Qt side
             // has to arrive at the same six lengths.
             m.strichmuster({10, 6, 3});
             m.linieStrich({10, 60}, {190, 60}, schwarz, 5);
         }},
        {"clip cuts and restores",
         [&](PlanMaler& m) {
             // The fill covers the whole image, but only the 60 by 60 square inside the clip may
             // turn dark. The line at 180 lies outside it, so it also needs the clip lifted. If
             // one painter kept the dashes, about half of its 720 pixels would differ, against a
             // limit near 90.
             m.clipBeginn({50, 50, 60, 60});
             m.strichmuster({4, 4});
             m.rechteckFuellen({0, 0, 200, 200}, schwarz);
             m.clipEnde();
             m.linieStrich({10, 180}, {190, 180}, schwarz, 4); // solid again after the group
             m.clipEnde();                                     // without a group: nothing
         }},
        {"nested clips",
         [&](PlanMaler& m) {
             // The two clips overlap only from 80 to 140, so a square of 60 by 60 remains. An
             // inner clip that replaced the outer one would leave 100 by 100 instead.
             m.clipBeginn({20, 20, 120, 120});
             m.clipBeginn({80, 80, 100, 100});
             m.rechteckFuellen({0, 0, 200, 200}, schwarz);
             m.clipEnde();
             m.clipEnde();
         }},
    };
    for (const auto& fall : faelle) {
        const QImage qt = mitQt(fall.z), cairo = mitCairo(fall.z);
        // Two blank pictures would agree perfectly, so the reference has to show ink first.
        EXPECT_GT(dunkle(cairo), 100) << fall.name;
        // Two percent of the ink plus four pixels may differ: with 5000 dark pixels the limit is
        // 104.
        EXPECT_LE(verschieden(qt, cairo), dunkle(cairo) / 50 + 4) << fall.name;
    }
}

// The sheets' cairo painter draws the batches through their defaults, one call at a time.
TEST(QtPlanMalerTest, BatchesDrawWhatTheirDefaultsDrawOnTheSheetsCairoPainter) {
    const PlanFarbe schwarz = PlanFarbe::schwarz();
    // The hole is listed in the same direction as the outline, and lochGegen holds the same
    // corners backwards. Under a nonzero winding rule the first would be counted twice and filled,
    // while the second would cancel out, so both directions need testing.
    const std::vector<PlanPunkt> umriss{{20, 20}, {180, 20}, {180, 180}, {20, 180}};
    const std::vector<PlanPunkt> loch{{70, 70}, {130, 70}, {130, 130}, {70, 130}};
    const std::vector<PlanPunkt> lochGegen(loch.rbegin(), loch.rend());
    const struct {
        const char* name;
        Zeichnung z;
    } faelle[] = {
        {"thin segments",
         [&](PlanMaler& m) {
             std::vector<PlanStrecke> s;
             // The half unit centres each thin stroke on a pixel row: height 20.5 with width 1
             // covers 20 to 21, which is exactly row 179. On a whole number it would spread as
             // grey over two rows.
             for (int i = 0; i < 8; ++i)
                 s.push_back({{10, 20.5 + 20 * i}, {190, 20.5 + 20 * i}});
             m.streckenStrich(s, schwarz, 1);
         }},
        {"wide dashed segments",
         [&](PlanMaler& m) {
             m.strichmuster({8, 4});
             m.streckenStrich({{{10, 40}, {190, 40}}, {{10, 150}, {150, 10}}}, schwarz, 5);
         }},
        {"open and closed paths",
         [&](PlanMaler& m) {
             PlanMaler::Zuege geschlossen, offen;
             geschlossen.haengeAn({{20, 20}, {180, 20}, {180, 90}}, true);
             geschlossen.haengeAn({{40, 120}, {160, 120}, {100, 180}}, true);
             m.zuegeStrich(geschlossen, schwarz, 4);
             offen.haengeAn({{10, 190}, {190, 190}}, false);
             // A path of a single point has no length to stroke, and it must not disturb the path
             // added before it.
             offen.haengeAn({{10, 5}}, false);
             m.zuegeStrich(offen, schwarz, 3);
         }},
        {"quadrilateral",
         [&](PlanMaler& m) {
             m.viereckFuellen({{{20, 30}, {170, 20}, {180, 160}, {40, 170}}}, schwarz);
         }},
        {"fills on whole pixels",
         [&](PlanMaler& m) {
             // The square's corners are whole numbers, so its sides run along pixel borders and
             // cover no pixel in part. The triangle's slanted sides still cut through pixels.
             m.flaechenFuellen(
                 {{{10, 10}, {90, 10}, {90, 90}, {10, 90}}, {{110, 110}, {190, 110}, {150, 190}}}, schwarz,
                 true);
         }},
        {"fine segments along rows, columns and a diagonal",
         [&](PlanMaler& m) {
             std::vector<PlanStrecke> s;
             for (int i = 0; i < 6; ++i) {
                 s.push_back({{10, 20.5 + 30 * i}, {190, 20.5 + 30 * i}});
                 s.push_back({{15.5 + 30 * i, 10}, {15.5 + 30 * i, 190}});
             }
             // The diagonal runs through pixel centres, so it is compared under the same
             // conditions as the rows and columns.
             s.push_back({{10.5, 10.5}, {190.5, 190.5}});
             m.feineStrecken(s, schwarz, 1);
         }},
        {"fine open and closed paths",
         [&](PlanMaler& m) {
             PlanMaler::Zuege z;
             z.haengeAn({{20.5, 20.5}, {180.5, 20.5}, {180.5, 120.5}, {20.5, 120.5}}, true);
             z.haengeAn({{10.5, 150.5}, {190.5, 150.5}, {190.5, 190.5}}, false);
             m.feineZuege(z, schwarz, 1);
         }},
        {"outline and fill",
         [&](PlanMaler& m) { m.flaecheMitRand(umriss, {}, PlanFarbe::dunkelgrau(), schwarz, 1); }},
        {"hole along the outline",
         [&](PlanMaler& m) { m.flaecheMitRand(umriss, {loch}, schwarz, schwarz, 3); }},
        {"hole against the outline",
         [&](PlanMaler& m) { m.flaecheMitRand(umriss, {lochGegen}, schwarz, schwarz, 3); }},
    };
    for (const auto& fall : faelle) {
        const QImage qt = mitQt(fall.z), cairo = mitCairo(fall.z);
        EXPECT_GT(dunkle(cairo), 100) << fall.name;
        EXPECT_LE(verschieden(qt, cairo), dunkle(cairo) / 50 + 4) << fall.name;
    }
    // Holes stay blank whichever way they run.
    for (const auto& l : {loch, lochGegen}) {
        const auto z = [&](PlanMaler& m) { m.flaecheMitRand(umriss, {l}, schwarz, schwarz, 1); };
        for (const QImage& bild : {mitQt(z), mitCairo(z)}) {
            // The first pixel is the middle of the hole, which spans 70 to 130; the second is at
            // height 159.5, inside the outline and clear of the hole. Both are checked on both
            // painters, since a matching mistake would pass the comparison above.
            EXPECT_EQ(qGray(bild.pixel(100, 100)), 255);
            EXPECT_EQ(qGray(bild.pixel(40, 40)), 0);
        }
    }
}

TEST(QtPlanMalerTest, TranslucentColoursBlendAndUnusableInputDrawsNothing) {
    const QImage halb = mitQt([](PlanMaler& m) {
        m.rechteckFuellen({0, 0, 100, 100}, PlanFarbe::rgba(0, 0, 0, 0.5));
        m.rechteckFuellen({50, 50, 100, 100}, PlanFarbe::rgba(0, 0, 0, 0.5));
    });
    // Half black over white gives 127.5. This pixel is at height 19.5, where only the first
    // rectangle reaches.
    EXPECT_NEAR(qGray(halb.pixel(20, 180)), 128, 3);
    EXPECT_NEAR(qGray(halb.pixel(75, 125)), 64, 3); // both halves over each other
    const double nan = std::nan("");
    const QImage leer = mitQt([&](PlanMaler& m) {
        m.flaecheFuellen({{0, 0}, {100, 0}}, PlanFarbe::schwarz());
        m.flaecheFuellen({{0, 0}, {100, nan}, {0, 100}}, PlanFarbe::schwarz());
        m.linieStrich({0, 0}, {nan, 100}, PlanFarbe::schwarz(), 3);
        m.pfadStrich({{10, 10}}, false, PlanFarbe::schwarz(), 3);
        m.bogenStrich({100, 100}, 50, 0, nan, PlanFarbe::schwarz(), 3);
        m.text("", {10, 10}, 12, PlanFarbe::schwarz());
        m.text("x", {10, 10}, 0, PlanFarbe::schwarz());
        m.strichmuster({-1, 3});
        // The fill after this covers the whole image, so a clip with a coordinate that is not a
        // number must shut everything out. Ignoring the clip would blacken the picture.
        m.clipBeginn({0, 0, nan, 10});
        m.rechteckFuellen({0, 0, 200, 200}, PlanFarbe::schwarz());
        m.clipEnde();
    });
    EXPECT_EQ(dunkle(leer), 0);
}

TEST(QtPlanMalerTest, ABatchIsOneStrokeWhereTheDefaultLaysTranslucentCrossingsTwice) {
    // A cross, a closed triangle, a path of one point and one with a point that is not finite.
    PlanMaler::Zuege z;
    // Points are appended to one shared list, and each beende closes off those added since the
    // previous call as one path, with its flag saying whether that path is closed.
    z.punkte = {{20, 100}, {180, 100}};
    z.beende(false);
    z.punkte.insert(z.punkte.end(), {{100, 20}, {100, 180}});
    z.beende(false);
    z.punkte.insert(z.punkte.end(), {{20, 20}, {60, 20}, {20, 60}});
    z.beende(true);
    z.punkte.push_back({150, 150});
    z.beende(false);
    z.punkte.insert(z.punkte.end(), {{150, 20}, {std::nan(""), 50}});
    z.beende(false);
    const PlanFarbe halb = PlanFarbe::rgba(0, 0, 0, 0.5);
    const QImage eins = mitQt([&](PlanMaler& m) { m.zuegeStrich(z, halb, 10); });
    // The qualified name bypasses the override and runs the base class's default on the same Qt
    // painter, so the two pictures differ only in how the batch is laid.
    const QImage einzeln = mitQt([&](PlanMaler& m) { m.PlanMaler::zuegeStrich(z, halb, 10); });
    EXPECT_NEAR(qGray(eins.pixel(50, 100)), 128, 3);
    EXPECT_NEAR(qGray(eins.pixel(100, 100)), 128, 3); // the crossing laid once
    // Laid path by path, the crossing is halved twice: 255 to about 128, then to 64.
    EXPECT_NEAR(qGray(einzeln.pixel(100, 100)), 64, 3);
    EXPECT_NEAR(qGray(eins.pixel(20, 160)), 128, 3); // the triangle's closing side
    // The path of one point leaves its place white.
    EXPECT_EQ(qGray(eins.pixel(150, 50)), 255);
    // Height 21.5 is just above the finite start of the broken path, within half the stroke width
    // of 5, so a stroke begun there would show.
    EXPECT_EQ(qGray(eins.pixel(150, 178)), 255);
    // Each path where the plain path stroke puts it.
    const QImage dunkel = mitQt([&](PlanMaler& m) { m.zuegeStrich(z, PlanFarbe::schwarz(), 4); });
    // Opaque black laid twice looks like black laid once, so here the crossing makes no difference
    // and the two ways must match without tolerance.
    const QImage dunkelEinzeln =
        mitQt([&](PlanMaler& m) { m.PlanMaler::zuegeStrich(z, PlanFarbe::schwarz(), 4); });
    EXPECT_GT(dunkle(dunkel), 500);
    EXPECT_EQ(verschieden(dunkel, dunkelEinzeln), 0);
}

TEST(QtPlanMalerTest, TextSitsAboveItsPointAndRunsToTheRight) {
    const QImage bild = mitQt([](PlanMaler& m) { m.text("HHHH", {50, 100}, 20, PlanFarbe::schwarz()); });
    // The start values lie at the far ends, so the first dark pixel replaces them. Without any
    // dark pixel links stays 200 and fails the check against 56.
    int links = seite, unten = 0, oben = seite;
    for (int y = 0; y < seite; ++y) {
        for (int x = 0; x < seite; ++x) {
            if (qGray(bild.pixel(x, y)) >= 128) continue;
            links = std::min(links, x);
            unten = std::max(unten, y);
            oben = std::min(oben, y);
        }
    }
    // The line's box stands on the point (device row 100): letters end above it, within the font's height
    // and a pixel of antialiasing.
    EXPECT_GE(links, 50);
    // Leaves up to six pixels for the blank margin a font puts before its first letter.
    EXPECT_LT(links, 56);
    EXPECT_LT(unten, 100);
    EXPECT_GE(oben, 100 - 20 - 1);
}

} // namespace qt_plan_maler_tests
