// The symbol drawing preview: fitted with 6 points free, y up, arcs counter-clockwise; probed on the
// widget's picture.
#include "KelvoCADAppLib/library/CADSymbolGrafikVorschau.hpp"

#include <gtest/gtest.h>

#include <QImage>

namespace symbol_grafik_vorschau_tests {

using kelvo::app::CADSymbolGrafikVorschau;
namespace G = kelvo::cad::CADSymbolGrafik;

// The widget is not shown on a screen: resize gives it the picture's size and grab paints it on
// demand, so the size must be set first. RGB32 fixes the alpha byte, so pixels can be compared as
// plain values.
QImage bildVon(G::Grafik grafik, int breite, int hoehe) {
    CADSymbolGrafikVorschau v(std::move(grafik));
    v.resize(breite, hoehe);
    return v.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Some pixel within one of (x, y) differs from the picture's corner, the untouched background.
bool getroffen(const QImage& bild, int x, int y) {
    const QRgb grund = bild.pixel(0, 0);
    // The tolerance cuts both ways: a stroke rounded to a neighbouring pixel still counts as a
    // hit, while a miss needs the whole 3 by 3 block to be background. Probes for a miss therefore
    // keep a few pixels away from the stroke.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= bild.width() || py >= bild.height()) continue;
            if (bild.pixel(px, py) != grund) return true;
        }
    return false;
}

bool leer(const QImage& bild) {
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != bild.pixel(0, 0)) return false;
    return true;
}

// The box of the pixels that differ from the corner.
QRect gezeichnet(const QImage& bild) {
    // A default QRect is null and uniting with it yields the other rectangle, so the first
    // differing pixel sets the box and a blank picture returns an empty one.
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != bild.pixel(0, 0)) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(CADSymbolGrafikVorschau, KreisLiegtMitRadius25UmDieMitte) {
    G::Grafik g;
    // The free area is 100 by 50 and the circle 1000 across, so the height decides: 50 / 1000 =
    // 0.05, radius 25 about (56, 31).
    g.kreise.push_back({{0, 0}, 500});
    const QImage b = bildVon(g, 112, 62);
    for (const QPoint p : {QPoint(81, 31), QPoint(31, 31), QPoint(56, 6), QPoint(56, 56)})
        EXPECT_TRUE(getroffen(b, p.x(), p.y())) << p.x() << "," << p.y();
    // The centre proves that the circle is not filled; the other four points lie 4 pixels outside
    // the stroke.
    for (const QPoint p : {QPoint(56, 31), QPoint(85, 31), QPoint(27, 31), QPoint(56, 2), QPoint(56, 60)})
        EXPECT_FALSE(getroffen(b, p.x(), p.y())) << p.x() << "," << p.y();
}

TEST(CADSymbolGrafikVorschau, RechteckLaesstSechsPunkteRand) {
    G::Grafik g;
    // 1000 by 2000 in 50 by 100 free points gives 0.05 both ways, so the edges run at x 6 and 56,
    // y 6 and 106. The left edge, probed at (6, 56), exists only through the closing flag.
    g.linienzuege.push_back({{{-500, -1000}, {500, -1000}, {500, 1000}, {-500, 1000}}, true});
    const QImage b = bildVon(g, 62, 112);
    for (const QPoint p :
         {QPoint(6, 6), QPoint(56, 6), QPoint(56, 106), QPoint(6, 106), QPoint(6, 56), QPoint(31, 106)})
        EXPECT_TRUE(getroffen(b, p.x(), p.y())) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(3, 56), QPoint(59, 56), QPoint(31, 3), QPoint(31, 109), QPoint(31, 56)})
        EXPECT_FALSE(getroffen(b, p.x(), p.y())) << p.x() << "," << p.y();
}

TEST(CADSymbolGrafikVorschau, FlacheLinieNimmtEinenMillimeterHoehe) {
    G::Grafik g;
    // The width decides with 100 / 400 = 0.25, so the line runs from x 6 to 106 at y 56.
    g.linienzuege.push_back({{{-200, 0}, {200, 0}}, false});
    const QImage b = bildVon(g, 112, 112);
    EXPECT_TRUE(getroffen(b, 7, 56));
    EXPECT_TRUE(getroffen(b, 105, 56));
    EXPECT_FALSE(getroffen(b, 3, 56));
    EXPECT_FALSE(getroffen(b, 109, 56));
    EXPECT_FALSE(getroffen(b, 56, 52));
}

TEST(CADSymbolGrafikVorschau, ViertelbogenLaeuftVonRechtsNachOben) {
    G::Grafik g;
    // The fit takes the whole circle, not the quarter: 100 / 1000 = 0.1 with the centre in the
    // middle. At 45° the offset is 50 * 0.707, about 35, hence (91, 21).
    g.boegen.push_back({{0, 0}, 500, 0, 90});
    const QImage b = bildVon(g, 112, 112);
    // Radius 50 about (56, 56): right point, top point and the 45° point between them.
    EXPECT_TRUE(getroffen(b, 105, 56));
    EXPECT_TRUE(getroffen(b, 56, 7));
    EXPECT_TRUE(getroffen(b, 91, 21));
    EXPECT_FALSE(getroffen(b, 56, 105)) << "bottom";
    EXPECT_FALSE(getroffen(b, 7, 56)) << "left";
    EXPECT_FALSE(getroffen(b, 91, 91)) << "the clockwise quarter";
    EXPECT_FALSE(getroffen(b, 21, 21));
}

TEST(CADSymbolGrafikVorschau, LeereZeichnungUndKatalogSymbol) {
    EXPECT_TRUE(leer(bildVon(G::Grafik{}, 112, 62)));
    G::Grafik ohnePunkte;
    // A polyline without points has no extent, so it must neither draw nor produce a box.
    ohnePunkte.linienzuege.push_back({{}, true});
    EXPECT_TRUE(leer(bildVon(ohnePunkte, 112, 62)));
    EXPECT_FALSE(CADSymbolGrafikVorschau::umschlag(ohnePunkte));

    // A catalogue symbol draws, and a new size draws it at the new scale.
    CADSymbolGrafikVorschau v(std::string("sofa"));
    // One widget serves both sizes: a scale kept from the first would leave the sofa about 118
    // wide where 248 is expected.
    for (const QSize groesse : {QSize(130, 90), QSize(260, 180)}) {
        v.resize(groesse);
        const QRect r = gezeichnet(v.grab().toImage().convertToFormat(QImage::Format_RGB32));
        ASSERT_FALSE(r.isEmpty());
        // The wide sofa fills the width less 6 points each side (and the stroke's width).
        EXPECT_NEAR(r.width(), groesse.width() - 12, 3) << groesse.width();
        EXPECT_LE(r.height(), groesse.height() - 12 + 3);
    }
}

TEST(CADSymbolGrafikVorschau, UmschlagZaehltBoegenAlsVolleKreise) {
    G::Grafik g;
    // The full circle spans x 50 to 150 and y -50 to 50, and the degenerate line at the origin
    // stretches x down to 0. The visible 10 degrees alone would be only about 9 high.
    g.boegen.push_back({{100, 0}, 50, 0, 10});
    g.linienzuege.push_back({{{0, 0}, {0, 0}}, false});
    const auto u = CADSymbolGrafikVorschau::umschlag(g);
    ASSERT_TRUE(u);
    EXPECT_DOUBLE_EQ(u->first, 150);
    EXPECT_DOUBLE_EQ(u->second, 100);
}

} // namespace symbol_grafik_vorschau_tests
