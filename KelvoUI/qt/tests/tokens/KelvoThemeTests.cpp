/*
 * Checks how themes reach widgets and how colour and font tokens turn into Qt objects. A theme set
 * on a widget applies to everything below it until a nearer widget sets its own, and dark applies
 * where none is set. The tests look at this through the lookup function, through the palettes of
 * plain labels and through actual paint events. The last two tests cover the conversion of colours
 * and the fonts built from the typography tokens.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

// One tree carried through a series of changes, so each check depends on the steps before it. The
// window is on the stack and deletes its children through Qt's parent ownership.
TEST(KelvoThemeTest, ReadThroughTheParentChain) {
    QWidget fenster;
    auto* mitte = new QWidget(&fenster);
    auto* blatt = new QLabel(QStringLiteral("x"), mitte);
    EXPECT_EQ(kelvoTheme(blatt), Themes::dark()); // nothing set anywhere

    setKelvoTheme(&fenster, Themes::light());
    EXPECT_EQ(kelvoTheme(blatt), Themes::light());
    EXPECT_EQ(blatt->palette().color(QPalette::WindowText), qColor(Themes::light().textPrimary));
    EXPECT_EQ(blatt->palette().color(QPalette::Window), qColor(Themes::light().backgroundPrimary));

    // A nearer theme wins, also for the palette of plain controls below it.
    DesignTokens::Theme eigen = Themes::dark().withAccent({1, 0, 0, 1});
    setKelvoTheme(mitte, eigen);
    EXPECT_EQ(kelvoTheme(blatt), eigen);
    EXPECT_EQ(kelvoTheme(&fenster), Themes::light());
    // The accent {1, 0, 0, 1} is pure red, which marks the nearer theme: the highlight shows that
    // its palette arrived, not just that the lookup finds it.
    EXPECT_EQ(blatt->palette().color(QPalette::Highlight), QColor(Qt::red));
    EXPECT_EQ(blatt->palette().color(QPalette::WindowText), qColor(Themes::dark().textPrimary));

    // A later change higher up leaves the nearer theme in place.
    setKelvoTheme(&fenster, Themes::dark());
    EXPECT_EQ(blatt->palette().color(QPalette::Highlight), QColor(Qt::red));

    // With its own theme gone, mitte passes on the window's again: dark at first, then light,
    // which shows that later changes get through once more.
    clearKelvoTheme(mitte);
    EXPECT_EQ(kelvoTheme(blatt), Themes::dark());
    setKelvoTheme(&fenster, Themes::light());
    EXPECT_EQ(blatt->palette().color(QPalette::WindowText), qColor(Themes::light().textPrimary));

    // A widget created later under a themed parent takes the theme as well.
    auto* spaeter = new QLabel(QStringLiteral("y"), mitte);
    EXPECT_EQ(kelvoTheme(spaeter), Themes::light());
    EXPECT_EQ(spaeter->palette().color(QPalette::WindowText), qColor(Themes::light().textPrimary));
}

namespace {

// Records the theme seen at the moment of painting. zuletzt starts as light, so reading dark after
// the first paint proves that paintEvent set it.
struct Zaehler : QWidget {
    using QWidget::QWidget;
    int malungen = 0;
    DesignTokens::Theme zuletzt = Themes::light();
    void paintEvent(QPaintEvent*) override {
        ++malungen;
        zuletzt = kelvoTheme(this);
    }
};

} // namespace

TEST(KelvoThemeTest, SettingRepaintsTheSubtree) {
    QWidget fenster;
    fenster.resize(80, 60);
    auto* mitte = new QWidget(&fenster);
    auto* blatt = new Zaehler(mitte);
    blatt->resize(20, 20);
    fenster.show();
    // Paint events wait in the queue after show(), and again after the theme change, so the loop
    // has to run before the counter is read.
    QCoreApplication::processEvents();
    // The number of first paints may differ between platforms, so the test asks for growth, not
    // for a fixed count.
    const int vorher = blatt->malungen;
    ASSERT_GT(vorher, 0);
    EXPECT_EQ(blatt->zuletzt, Themes::dark());
    setKelvoTheme(&fenster, Themes::light());
    QCoreApplication::processEvents();
    EXPECT_GT(blatt->malungen, vorher);
    EXPECT_EQ(blatt->zuletzt, Themes::light());
}

TEST(KelvoThemeTest, ColoursOutsideTheRangeAreClamped) {
    // 1.5 becomes 1 and gives 255, -0.2 becomes 0, and an alpha of 2 becomes 1 and gives 255.
    const QColor farbe = qColor({1.5, -0.2, 0.5, 2});
    EXPECT_TRUE(farbe.isValid());
    EXPECT_EQ(farbe.red(), 255);
    EXPECT_EQ(farbe.green(), 0);
    EXPECT_EQ(farbe.alpha(), 255);
}

TEST(KelvoFontsTest, SizesWeightsAndFaces) {
    namespace T = DesignTokens::Typography;
    struct Fall {
        const char* name;
        DesignTokens::FontToken token;
        int pixel;
        bool halbfett;
        bool mono;
    };
    const std::vector<Fall> faelle{
        {"title", T::title, 26, true, false},
        {"headline", T::headline, 13, true, false},
        {"body", T::body, 13, false, false},
        {"caption", T::caption, 10, false, false},
        {"monospaced", T::monospaced, 13, false, true},
        {"kpi", T::kpi, 28, true, false},
        {"code", T::code, 11, false, true},
        {"fieldLabel", T::fieldLabel, 11, false, false},
        {"fieldValue", T::fieldValue, 11, false, false},
        {"fieldUnit", T::fieldUnit, 10, false, false},
    };
    for (const auto& fall : faelle) {
        const QFont font = kelvoFont(fall.token);
        EXPECT_EQ(font.pixelSize(), fall.pixel) << fall.name;
        // Compares two truth values, so rows marked false must not be semi-bold either.
        EXPECT_EQ(font.weight() == QFont::DemiBold, fall.halbfett) << fall.name;
        // QFontInfo describes the font actually matched, so this fails if a proportional face
        // stands in for the monospaced one.
        if (fall.mono) {
            EXPECT_TRUE(QFontInfo(font).fixedPitch()) << fall.name;
        }
    }
    // Digits of equal width keep numbers aligned as they change; 1 is often narrower than 0 in a
    // proportional face.
    const QFontMetricsF ziffern(kelvoFont(T::fieldValue));
    for (const char c : {'1', '4', '7'})
        EXPECT_EQ(ziffern.horizontalAdvance(QLatin1Char(c)), ziffern.horizontalAdvance(QLatin1Char('0')))
            << c;
}
