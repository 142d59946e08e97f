/*
 * Checks the brand widgets by what can be observed from outside: computed geometry, pixels of
 * grabbed pictures, child positions and palettes. The background tests call the static geometry
 * functions directly or resize a widget and grab it, which works without showing a window. The
 * header bar and outline tests show a window and process events first, because their geometry is
 * settled only once the layouts have run. A widget given no theme is expected in the dark one, so
 * light colours need a setKelvoTheme call. The tests share just two small helpers and depend on
 * the QApplication that the test environment creates.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <set>

#include "KelvoUI/qt/brand/AppBrandBackground.hpp"
#include "KelvoUI/qt/brand/AppBrandBorder.hpp"
#include "KelvoUI/qt/brand/AppBrandedHeader.hpp"
#include "KelvoUI/qt/brand/AppHeader.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;
using Style = AppBrandBackground::Style;

namespace {

// Compares channel by channel, so a difference of 2 in red, green and blue at once still passes at
// the default tolerance. Alpha is not compared; a caller that cares about transparency has to
// check it separately.
bool nahe(const QColor& a, const QColor& b, int toleranz = 2) {
    return std::abs(a.red() - b.red()) <= toleranz && std::abs(a.green() - b.green()) <= toleranz &&
           std::abs(a.blue() - b.blue()) <= toleranz;
}

// Works on its own copy of the CAD identity, so a test can pick an accent whose blended result is
// easy to calculate while the name and the rest stay as they are.
AppIdentity mitAkzent(DesignTokens::KelvoColor akzent) {
    AppIdentity identity = AppIdentity::cad();
    identity.accentColor = akzent;
    return identity;
}

} // namespace

// Each pattern is tried just at and just past a step of its grid, where an off-by-one in a loop
// limit would show.
TEST(AppBrandBackgroundTest, PatternGeometryAtTheEdges) {
    std::set<double> spalten;
    for (const auto& p : AppBrandBackground::punktMitten({36, 30}))
        spalten.insert(p.x());
    // Dot centres start at 12 and lie 24 apart, and one is kept only while it is strictly inside
    // the width: at 36 the second centre would fall on the edge and is dropped, at 36.5 it fits.
    // The set reduces the dots to their distinct columns.
    EXPECT_EQ(spalten, (std::set<double>{12}));
    spalten.clear();
    for (const auto& p : AppBrandBackground::punktMitten({36.5, 30}))
        spalten.insert(p.x());
    EXPECT_EQ(spalten, (std::set<double>{12, 36}));
    // A size of exactly 12 in either direction puts even the first centre on the edge, so no dot
    // is left, however long the other side is.
    EXPECT_TRUE(AppBrandBackground::punktMitten({12, 400}).empty());
    EXPECT_TRUE(AppBrandBackground::punktMitten({400, 12}).empty());

    // Counts the vertical lines alone: both ends share the same x. Horizontal lines are in the
    // same list and would otherwise spoil the count.
    const auto senkrechte = [](QSizeF size) {
        int n = 0;
        for (const auto& l : AppBrandBackground::gitterlinien(size))
            n += l.x1() == l.x2();
        return n;
    };
    // Lines begin at 0 and repeat every 32 with the same strict limit: width 32 keeps only x = 0,
    // width 32.5 also gets x = 32.
    EXPECT_EQ(senkrechte({32, 10}), 1);
    EXPECT_EQ(senkrechte({32.5, 10}), 2);
    EXPECT_TRUE(AppBrandBackground::gitterlinien({0, 0}).empty());

    // Width 10: per wave its start and one point at x = 0; width 0: five lone starts.
    const auto schmal = AppBrandBackground::wellen({10, 60});
    // The five base lines divide the height into six equal parts, here 60 / 6 = 10, giving 10, 20,
    // 30, 40 and 50.
    ASSERT_EQ(schmal.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(schmal[i].size(), 2u);
        EXPECT_EQ(schmal[i][0], QPointF(0, 10.0 * double(i + 1)));
        EXPECT_DOUBLE_EQ(schmal[i][1].x(), 0);
        // The start point sits on the base line, but the first computed point already carries the
        // wave's phase of 0.5 per index. For i = 1 that is 20 + 24 * sin(0.5), about 31.5, so the
        // path opens with a vertical step.
        EXPECT_DOUBLE_EQ(schmal[i][1].y(), 10.0 * double(i + 1) + 24 * std::sin(0.5 * double(i)));
    }
    for (const auto& welle : AppBrandBackground::wellen({0, 60}))
        EXPECT_EQ(welle.size(), 1u);
    // Two full periods over the width: the wave is back at its base line after half of it.
    const auto breit = AppBrandBackground::wellen({400, 60});
    // One start point plus the 40 points x = 0, 10 to 390. Index 21 is therefore x = 200, half the
    // width, where one full period has passed and the first wave, having phase 0, returns to 10.
    EXPECT_EQ(breit[0].size(), 41u);
    EXPECT_NEAR(breit[0][21].y(), 10, 1e-9);

    // Blob 1 on 500 × 300: a 400 × 180 frame, radii between 0.75 and 1.25 of 90, the same for the same seed.
    const QRectF rahmen(50 + 75, 60 - 60, 400, 180);
    // The base radius 90 is half the shorter side of the frame, so the distances from its centre
    // must lie between 67.5 and 112.5.
    const QPainterPath blob = AppBrandBackground::blob(rahmen, 1);
    ASSERT_EQ(blob.elementCount(), 9);
    // Only the first eight elements are measured; the ninth is covered by the count alone. The
    // 1e-9 allows for rounding in the square root.
    for (int i = 0; i < 8; ++i) {
        const QPointF p = blob.elementAt(i);
        const double r = std::hypot(p.x() - rahmen.center().x(), p.y() - rahmen.center().y());
        EXPECT_GE(r, 0.75 * 90 - 1e-9);
        EXPECT_LE(r, 1.25 * 90 + 1e-9);
    }
    EXPECT_EQ(blob, AppBrandBackground::blob(rahmen, 1));
    EXPECT_NE(blob, AppBrandBackground::blob(rahmen, 2));
}

TEST(AppBrandBackgroundTest, IntensityIsClamped) {
    const struct {
        double eingabe, gespeichert;
    } faelle[] = {{1.7, 1}, {-0.2, 0}, {std::numeric_limits<double>::quiet_NaN(), 1}, {0.4, 0.4}};
    // NaN compares false with everything, so it would slip through a clamp made of plain
    // comparisons; it has to end up as 1. The exact comparison also fails if NaN itself were
    // stored, since NaN is not equal to any number.
    for (const auto& fall : faelle)
        EXPECT_EQ(AppBrandBackground(AppIdentity::cad(), Style::dots, fall.eingabe).intensity(),
                  fall.gespeichert);
}

TEST(AppBrandBackgroundTest, IntensityZeroWithoutThemeIsTheDarkBackgroundAlone) {
    for (const Style style : {Style::waves, Style::blobs, Style::grid, Style::gradient, Style::dots}) {
        AppBrandBackground hintergrund(AppIdentity::cad(), style, 0);
        hintergrund.resize(200, 150);
        const QImage bild = hintergrund.grab().toImage();
        // The result is gathered in one flag, so a style that fails reports once with its enum
        // number instead of once for each of its 30000 pixels.
        bool gleich = true;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                gleich = gleich && bild.pixelColor(x, y) == QColor(0x1C, 0x1C, 0x1E);
        EXPECT_TRUE(gleich) << static_cast<int>(style);
    }
}

TEST(AppBrandBackgroundTest, AccentAlphaScalesThePatternOpacity) {
    // The gradient's centre is the top right corner: there the colour stands at alpha times intensity.
    const DesignTokens::KelvoColor rot{1, 0, 0, 0.5};
    AppBrandBackground hintergrund(mitAkzent(rot), Style::gradient, 0.8);
    setKelvoTheme(&hintergrund, Themes::light());
    hintergrund.resize(400, 300);
    const QColor ecke = hintergrund.grab().toImage().pixelColor(399, 0);
    // 0.5 * 0.8 = 0.4 of red over white leaves green and blue at 0.6, so the corner should be
    // about (255, 153, 153). The tolerance of 3 covers rounding and the half pixel between the
    // corner and the pixel's centre.
    const double deckkraft = 0.5 * 0.8;
    EXPECT_TRUE(nahe(ecke, QColor::fromRgbF(1, float(1 - deckkraft), float(1 - deckkraft)), 3))
        << ecke.name().toStdString();

    // A right-to-left layout moves the centre to the top left.
    hintergrund.setLayoutDirection(Qt::RightToLeft);
    const QImage rtl = hintergrund.grab().toImage();
    // The mirrored corner is compared with the colour measured before, so both directions must
    // have the same strength. The corner diagonally opposite has to be back at the plain white
    // background.
    EXPECT_TRUE(nahe(rtl.pixelColor(0, 0), ecke, 3));
    EXPECT_TRUE(nahe(rtl.pixelColor(399, 299), QColor(Qt::white), 3));
}

TEST(AppBrandBackgroundTest, BlurKeepsTheAmountOfColourAndSoftensEdges) {
    QImage bild(80, 80, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is read; the blur must not run on an
        // image that is still being painted.
        QPainter p(&bild);
        p.fillRect(30, 30, 20, 20, Qt::white);
    }
    const QImage weich = AppBrandBackground::weichgezeichnet(bild, 4);
    double vorher = 0, nachher = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            vorher += qAlpha(bild.pixel(x, y));
            nachher += qAlpha(weich.pixel(x, y));
        }
    // The square holds 400 * 255 = 102000 of alpha, so the sum may drift by 1020. Its 30 pixel
    // margin leaves room for the spread; colour pushed off the picture would be lost from the sum.
    EXPECT_NEAR(nachher, vorher, vorher * 0.01);
    // The square covers columns 30 to 49: column 26 lies 4 outside it, column 30 is its first, and
    // 40 is far enough inside to stay almost opaque.
    EXPECT_GT(qAlpha(weich.pixel(26, 40)), 0);   // colour spreads beyond the edge
    EXPECT_LT(qAlpha(weich.pixel(30, 40)), 255); // and the edge fades
    EXPECT_GE(qAlpha(weich.pixel(40, 40)), 250);
}

// The five patterns at 800 × 600 in both themes, for review.
TEST(AppBrandBackgroundTest, WritesThePatternPictures) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/brand"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    const struct {
        Style style;
        const char* name;
    } stile[] = {{Style::waves, "waves"},
                 {Style::blobs, "blobs"},
                 {Style::grid, "grid"},
                 {Style::gradient, "gradient"},
                 {Style::dots, "dots"}};
    for (const auto* theme : {&Themes::light(), &Themes::dark()})
        for (const auto& stil : stile) {
            AppBrandBackground hintergrund(AppIdentity::cad(), stil.style, 0.4);
            setKelvoTheme(&hintergrund, *theme);
            hintergrund.resize(800, 600);
            const QImage bild = hintergrund.grab().toImage();
            ASSERT_EQ(bild.size(), QSize(800, 600));
            const QString datei = ordner.filePath(
                QStringLiteral("brand-%1-%2.png").arg(stil.name, QString::fromStdString(theme->name)));
            ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
            // The pattern is there: some pixels are tinted away from the background.
            const QColor grund = qColor(theme->backgroundPrimary);
            // Every second pixel in both directions is looked at, 120000 in all. More than 100
            // must differ by over 4 in some channel, which a blank or barely visible pattern would
            // not reach.
            int getoent = 0;
            for (int y = 0; y < 600; y += 2)
                for (int x = 0; x < 800; x += 2)
                    getoent += !nahe(bild.pixelColor(x, y), grund, 4);
            EXPECT_GT(getoent, 100) << datei.toStdString();
        }
}

TEST(AppHeaderTest, TitleCentredBetweenTheSlotsAtAFixedHeight) {
    // Both slots have to be passed, even when one is empty as below; leaving one out is meant to
    // be a compile error, so this is checked without running anything.
    static_assert(!std::is_constructible_v<AppHeader, QString> &&
                  !std::is_constructible_v<AppHeader, QString, AppHeader::Inhalt>);
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    spalte->setContentsMargins(0, 0, 0, 0);
    int aufrufe = 0;
    auto* kopf = new AppHeader(QStringLiteral("Titel"),
                               [&] {
                                   ++aufrufe;
                                   auto* w = new QWidget;
                                   w->setFixedSize(120, 60); // taller than the bar
                                   return w;
                               },
                               {});
    spalte->addWidget(kopf);
    spalte->addStretch(1);
    fenster.resize(600, 200);
    fenster.show();
    QApplication::processEvents();
    // The slot is built by a function, and showing and laying out the bar must not call it a
    // second time.
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(kopf->height(), 36);
    // The spacers share the free width equally; the empty trailing slot adds no spacing, so the title
    // sits one spacing (9) further from the leading slot than from the right padding.
    const QRect titel = kopf->titel()->geometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1. On the other side,
    // 600 - 9 is where the right padding begins. The tolerance of 1 absorbs an odd width that the
    // two spacers cannot halve.
    const int linksFrei = titel.left() - (kopf->leading()->geometry().right() + 1);
    const int rechtsFrei = (600 - 9) - (titel.right() + 1);
    EXPECT_EQ(kopf->leading()->x(), 9);
    EXPECT_NEAR(linksFrei - rechtsFrei, 9, 1);
    // The taller slot keeps its size and is centred on the bar, overflowing it by 12 above and below,
    // also after the bar is laid out again.
    EXPECT_EQ(kopf->leading()->geometry(), QRect(9, -12, 120, 60));
    // A new width forces another layout pass. The slot hangs on the left padding, so it must
    // neither move nor be squeezed to the 36 high bar: (36 - 60) / 2 stays -12.
    fenster.resize(500, 200);
    QApplication::processEvents();
    EXPECT_EQ(kopf->leading()->geometry(), QRect(9, -12, 120, 60));
    fenster.resize(600, 200);
    QApplication::processEvents();

    // Without a theme: the dark secondary background and its separator along the bottom.
    const QImage bild = kopf->grab().toImage();
    EXPECT_EQ(bild.pixelColor(300, 2), qColor(Themes::dark().backgroundSecondary));
    // Row 35 is the last of the bar's 36 rows.
    EXPECT_EQ(bild.pixelColor(300, 35), qColor(Themes::dark().separator));
    EXPECT_EQ(kopf->titel()->palette().color(QPalette::WindowText), qColor(Themes::dark().textPrimary));
    // The theme is set on the window, not on the bar, and the title is read without processing
    // events: the change must reach nested children at once.
    setKelvoTheme(&fenster, Themes::light());
    EXPECT_EQ(kopf->titel()->palette().color(QPalette::WindowText), qColor(Themes::light().textPrimary));
}

TEST(AppBrandBorderTest, OutlineReachesHalfItsWidthBeyondTheViewWhoseSizeStays) {
    QWidget fenster;
    setKelvoTheme(&fenster, Themes::dark());
    fenster.setAutoFillBackground(true);
    auto* spalte = new QVBoxLayout(&fenster);
    spalte->setContentsMargins(50, 50, 50, 50);
    auto* inhalt = new QWidget;
    // 200 less two margins of 50 leaves exactly 100 by 50, so the view fills its cell and all
    // pixel positions below follow from the margins.
    inhalt->setFixedSize(100, 50);
    spalte->addWidget(inhalt);
    fenster.resize(200, 150);
    const DesignTokens::KelvoColor weiss{1, 1, 1, 1};
    AppBrandBorder* rand = appBrandBorder(inhalt, mitAkzent(weiss), 4, 0);
    fenster.show();
    QApplication::processEvents();
    EXPECT_EQ(inhalt->size(), QSize(100, 50));
    EXPECT_EQ(inhalt->pos(), QPoint(50, 50));
    // A width of 4 reaches 2 beyond each side: 50 - 2 = 48 and 100 + 4 = 104. These are window
    // coordinates, since an outline drawn inside the view would be cut off at the view's edge.
    EXPECT_EQ(rand->geometry(), QRect(48, 48, 104, 54));

    const QImage bild = fenster.grab().toImage();
    const QColor grund = qColor(Themes::dark().backgroundPrimary);
    // White at half opacity over the background, from 2 outside the edge to 2 inside.
    const QColor linie = QColor::fromRgbF(float(0.5 + 0.5 * grund.redF()), float(0.5 + 0.5 * grund.greenF()),
                                          float(0.5 + 0.5 * grund.blueF()));
    // The left line covers columns 48 to 51, the right one 148 to 151, and the bottom one rows 98
    // to 101; these points lie on the outermost or innermost of them.
    for (const QPoint p :
         {QPoint(48, 75), QPoint(51, 75), QPoint(151, 75), QPoint(100, 48), QPoint(100, 101)})
        EXPECT_TRUE(nahe(bild.pixelColor(p), linie, 3)) << p.x() << "," << p.y();
    // One pixel further out on each side, and the middle of the view, must show the untouched
    // background.
    for (const QPoint p :
         {QPoint(47, 75), QPoint(152, 75), QPoint(100, 47), QPoint(100, 102), QPoint(100, 75)})
        EXPECT_TRUE(nahe(bild.pixelColor(p), grund, 1)) << p.x() << "," << p.y();

    // The outline follows the view.
    inhalt->setFixedSize(60, 40);
    QApplication::processEvents();
    // Compared with the view's present geometry, because the layout may also have moved it when it
    // shrank.
    EXPECT_EQ(rand->geometry(), inhalt->geometry().adjusted(-2, -2, 2, 2));
}

TEST(AppBrandedHeaderTest, IconAndNameSpacingAndNothingWhenBothOff) {
    const AppIdentity identity = mitAkzent({0, 0, 1, 0.8});
    // With both parts off the accessors return null and the header claims no space at all, so
    // callers have to check before using icon() or name().
    AppBrandedHeader leer(identity, false, false);
    EXPECT_EQ(leer.sizeHint(), QSize(0, 0));
    EXPECT_EQ(leer.icon(), nullptr);
    EXPECT_EQ(leer.name(), nullptr);

    AppBrandedHeader nurIcon(identity, true, false);
    EXPECT_EQ(nurIcon.sizeHint().width(), 16);
    // The icon takes the accent with its alpha of 0.8 intact, while the name further down uses the
    // theme's text colour.
    EXPECT_EQ(nurIcon.icon()->palette().color(QPalette::WindowText), qColor(identity.accentColor));

    AppBrandedHeader beide(identity, true, true);
    EXPECT_EQ(beide.name()->text(), QStringLiteral("KelvoCAD"));
    // The gap of 6 exists only between two parts: the icon alone above is exactly 16 wide.
    EXPECT_EQ(beide.sizeHint().width(), 16 + 6 + beide.name()->sizeHint().width());
    EXPECT_EQ(beide.name()->palette().color(QPalette::WindowText), qColor(Themes::dark().textPrimary));
}
