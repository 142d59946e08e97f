// Ruler ticks and labels, the ruler picture, and the frame with its corner settings.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QCheckBox>
#include <QImage>
#include <QLayout>
#include <QLocale>
#include <QTest>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasRulerFrame.hpp"
#include "KelvoUI/qt/canvas/RulerScale.hpp"
#include "KelvoUI/qt/canvas/RulerSettingsForm.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_ruler_tests {

using namespace kelvo::ui;
using U = MeasurementUnit;
using A = RulerScale::Axis;

namespace {

// Shortens the constructor for a horizontal ruler with no marker position. Without punkte the
// unit's own size in points applies; a value given there replaces it, and faktor scales the
// labelled numbers.
RulerScale lineal(U unit, double scale, double origin = 0, bool invertiert = false,
                  std::optional<double> punkte = std::nullopt, double faktor = 1) {
    return RulerScale(A::horizontal, unit, scale, origin, std::nullopt, invertiert, punkte, faktor);
}

TEST(RulerScaleTest, StepKeepsTicksSixPointsApart) {
    // schritt is the expected number of units between two ticks. It doubles until a step spans six
    // points: a millimetre is about 2.83 points, so 2 mm give 5.67, too little, and 4 mm give
    // 11.3.
    struct Fall {
        U unit;
        double scale;
        int schritt;
    };
    // At 6 points per unit a step of 1 is just enough, while 5.9 already needs 2. At 0.011, 512
    // units span 5.63 points and 1024 span 11.26.
    const Fall faelle[] = {{U::millimeters, 1, 4}, {U::millimeters, 0.2, 16}, {U::inches, 1, 1},
                           {U::points, 6, 1},      {U::points, 5.9, 2},       {U::points, 0.011, 1024}};
    for (const Fall& f : faelle)
        EXPECT_EQ(lineal(f.unit, f.scale).schritt(), f.schritt) << rawValue(f.unit) << " " << f.scale;

    // Every fifth tick is a major one: with a step of 4 mm the labels come every 20 mm, or 56.7
    // points. 60 mm would lie at 170, beyond the length of 150.
    EXPECT_EQ(lineal(U::millimeters, 1).hauptbeschriftungen(150), (QStringList{"0", "20", "40"}));
    // Inch ticks lie 72 points apart, so 0 to 360 fit into 400, six in all. The size is asserted
    // first because zoll[5] is read afterwards.
    const auto zoll = lineal(U::inches, 1).marken(400);
    ASSERT_EQ(zoll.size(), 6u);
    EXPECT_TRUE(zoll[5].haupt);
    EXPECT_EQ(zoll[5].wert, 5);
    // At this scale 1024 units span only about one point. The ruler answers with no ticks at all
    // instead of crowding them.
    EXPECT_TRUE(lineal(U::points, 0.001).marken(300).empty());
    // An origin this remote would need tick indices no integer type can hold, so the expected
    // result is an empty list.
    EXPECT_TRUE(lineal(U::points, 1, 1e300).marken(300).empty());
}

TEST(RulerScaleTest, TicksAroundTheOrigin) {
    // u × step = 10: ticks from index -10 at 0 to 20 at 300, the major at the origin.
    const auto marken = lineal(U::points, 1, 100, false, 10).marken(300);
    ASSERT_EQ(marken.size(), 31u);
    // A Marke holds position, value and the major flag. Index -10 is major as well, so the rule of
    // five must also hold for negative indices.
    EXPECT_EQ(marken.front(), (RulerScale::Marke{0, -10, true}));
    EXPECT_EQ(marken[10], (RulerScale::Marke{100, 0, true}));
    EXPECT_EQ(marken.back(), (RulerScale::Marke{300, 20, true}));
    EXPECT_FALSE(marken[11].haupt);

    // Positive values above the origin on an inverted ruler.
    const auto oben = lineal(U::points, 1, 200, true, 10).marken(300);
    // Looked up by value, so the test does not depend on the order in which an inverted ruler
    // lists its ticks.
    const auto eins = std::find_if(oben.begin(), oben.end(), [](const auto& m) { return m.wert == 1; });
    ASSERT_NE(eins, oben.end());
    // 200 - 1 × 10: inversion subtracts the distance from the origin.
    EXPECT_EQ(eins->position, 190);

    // One point beyond either end still counts, more does not.
    EXPECT_EQ(lineal(U::points, 1, -1, false, 10).marken(99).front().position, -1);
    EXPECT_EQ(lineal(U::points, 1, -1, false, 10).marken(99).back().position, 99);
    // Index 10 lies at 100, exactly one point past the length of 99, and is kept.
    EXPECT_EQ(lineal(U::points, 1, 0, false, 10).marken(99).back().position, 100);
    // Index 0 would lie at -1.5, more than one point outside, so the list starts with index 1 at
    // -1.5 + 10.
    EXPECT_EQ(lineal(U::points, 1, -1.5, false, 10).marken(99).front().position, 8.5);
}

TEST(RulerScaleTest, LabelsRoundToSixDecimalsFirst) {
    // The major ticks 0, 5, 10, 15 and 20 are multiplied by the factor 0.1; whole results lose
    // their decimal places.
    EXPECT_EQ(lineal(U::points, 1, 0, false, 10, 0.1).hauptbeschriftungen(210),
              (QStringList{"0", "0.5", "1", "1.5", "2"}));
    // In floating point 3 × 0.1 is 0.30000000000000004; the rounding removes that tail before the
    // text is made.
    EXPECT_EQ(RulerScale::beschriftung(3, 0.1), "0.3");
    // 1.25 is exact in binary and lies halfway between two one-decimal labels; the even digit is
    // expected, not 1.3.
    EXPECT_EQ(RulerScale::beschriftung(1.25, 1), "1.2");
    EXPECT_EQ(RulerScale::beschriftung(-40, 1), "-40");
    // The value vanishes at six decimals, and the label must not keep its sign as "-0".
    EXPECT_EQ(RulerScale::beschriftung(-0.0000001, 1), "0");
}

// Neither the C locale nor Qt's default locale reaches a label; fails when the locale cannot be set.
TEST(RulerScaleTest, LabelsKeepThePointUnderAGermanLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    const QLocale qtVorher;
    // Leaving the test here needs no clean-up: a failed setlocale changes nothing, and Qt's
    // default is still untouched.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is missing";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(lineal(U::points, 1, 0, false, 10, 0.1).hauptbeschriftungen(160),
              (QStringList{"0", "0.5", "1", "1.5"}));
    // Five digits would show a German group separator if a locale-aware conversion were used.
    EXPECT_EQ(RulerScale::beschriftung(12345, 1), "12345");
    // Both locales are process-wide and would carry over into later tests. The checks above are
    // EXPECT, so a mismatch still reaches these two lines.
    QLocale::setDefault(qtVorher);
    std::setlocale(LC_ALL, vorher.c_str());
}

// Written into the build tree for review.
void sichern(const QImage& bild, const std::string& name) {
    const auto ordner = std::filesystem::path(KELVO_BINARY_DIR) / "pictures" / "canvas";
    std::filesystem::create_directories(ordner);
    bild.save(QString::fromStdString((ordner / name).string()));
}

TEST(RulerScaleTest, PictureShowsTheMajorTickAtTheOrigin) {
    for (const auto& [theme, name] : {std::pair{DesignTokens::Themes::dark(), "dark"},
                                      std::pair{DesignTokens::Themes::light(), "light"}}) {
        // 250.0 is the marker position, drawn in the accent colour; the origin is at 100 and ticks
        // follow every 10 pixels.
        RulerScale r(A::horizontal, U::points, 1, 100, 250.0, false, 10.0, 1);
        setKelvoTheme(&r, theme);
        r.resize(300, 20);
        const QImage bild = r.grab().toImage();
        sichern(bild, std::string("ruler-horizontal-") + name + ".png");
        // The pixel checks below assume one image pixel per widget unit; a scaled grab would shift
        // all of them.
        ASSERT_EQ(bild.size(), QSize(300, 20));
        // The major tick covers 0.55 of the thickness from the bottom; a minor one 0.3.
        EXPECT_EQ(bild.pixelColor(100, 12), qColor(theme.textSecondary)) << name;
        // With a thickness of 20 the major tick reaches up 11 pixels to y = 9, the minor one 6
        // pixels to y = 14. Row 16 therefore hits the minor tick, and row 12 passes above it.
        EXPECT_EQ(bild.pixelColor(110, 16), qColor(theme.textSecondary)) << name;
        EXPECT_EQ(bild.pixelColor(110, 12), qColor(theme.backgroundSecondary)) << name;
        // A major tick also stands at x = 250, but it ends at y = 9; row 2 can only show the
        // marker.
        EXPECT_EQ(bild.pixelColor(250, 2), qColor(theme.accent)) << name;
        // x = 30 carries a minor tick, yet the bottom row must show the separator, which therefore
        // lies over the ticks.
        EXPECT_EQ(bild.pixelColor(30, 19), qColor(theme.separator)) << name;

        RulerScale v(A::vertical, U::millimeters, 1, 20, std::nullopt, true, std::nullopt, 1);
        setKelvoTheme(&v, theme);
        v.resize(20, 300);
        sichern(v.grab().toImage(), std::string("ruler-vertical-") + name + ".png");
    }
}

class RulerFrameTest : public ::testing::Test {
protected:
    // The language override is shared by the whole process, so the old value is saved before
    // English is set. TearDown puts it back even after a failed ASSERT.
    void SetUp() override {
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
    }
    void TearDown() override { L10n::setOverrideLanguage(sprache_); }
    AppLanguage sprache_{};
};

TEST_F(RulerFrameTest, CornerOpensTheSettingsOnADoubleClick) {
    U einheit = U::millimeters;
    bool sichtbar = true;
    // Each binding is a pair of reading and writing functions. They capture the locals by
    // reference, so those are declared before the settings and the frame and outlive both.
    CanvasRulerSettings einstellungen({[&] { return einheit; }, [&](U u) { einheit = u; }},
                                      {[&] { return sichtbar; }, [&](bool s) { sichtbar = s; }});
    CanvasRulerFrame rahmen(einheit, 1, {0, 0}, true, std::nullopt, einstellungen, new QWidget);
    rahmen.resize(300, 200);
    rahmen.show();
    // Both rulers are 20 thick, which leaves 300 - 20 by 200 - 20 for the content.
    EXPECT_EQ(rahmen.content()->geometry(), QRect(20, 20, 280, 180));
    RulerCorner* ecke = rahmen.corner();
    EXPECT_EQ(ecke->objectName(), "canvas.ruler.corner");
    // To assistive tools a button whose press opens the settings.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(ecke);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Button);
    EXPECT_EQ(zugang->text(QAccessible::Name),
              QString::fromStdString(L10n::resolve("canvas.ruler.settings")));
    ASSERT_NE(zugang->actionInterface(), nullptr);
    EXPECT_TRUE(zugang->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(ecke->einstellungenOffen());
    // Closes the window opened through the accessible action, so that the mouse checks start from
    // a closed state.
    ecke->formular()->window()->close();
    EXPECT_FALSE(ecke->einstellungenOffen());
    QTest::mouseClick(ecke, Qt::LeftButton);
    EXPECT_FALSE(ecke->einstellungenOffen());
    QTest::mouseDClick(ecke, Qt::LeftButton);
    ASSERT_TRUE(ecke->einstellungenOffen());
    RulerSettingsForm* form = ecke->formular();
    ASSERT_NE(form, nullptr);
    // The button ids stand for units: 2 is millimetres here, 4 below is inches.
    EXPECT_EQ(form->einheiten()->checkedId(), 2);
    form->einheiten()->button(4)->click();
    EXPECT_EQ(einheit, U::inches);
    form->sichtbar()->click();
    EXPECT_FALSE(sichtbar);
    // The frame draws the owner's values, never those of the bindings.
    EXPECT_TRUE(rahmen.horizontalRuler()->isVisible());
    // The click changed only the local variable; the owner has to hand the value to the frame
    // before the rulers disappear.
    rahmen.setShowsRulers(sichtbar);
    // Applies the pending layout at once; no event loop runs here that would do it before the
    // geometry is read.
    rahmen.layout()->activate();
    EXPECT_EQ(rahmen.content()->geometry(), QRect(0, 0, 300, 200));
}

TEST_F(RulerFrameTest, PicturesOfFrameAndSettings) {
    for (const auto& [theme, name] : {std::pair{DesignTokens::Themes::dark(), "dark"},
                                      std::pair{DesignTokens::Themes::light(), "light"}}) {
        // Constant bindings: reading gives fixed values and writing is dropped, since this test
        // only looks at the drawing.
        CanvasRulerSettings einstellungen({[] { return U::centimeters; }, [](U) {}},
                                          {[] { return true; }, [](bool) {}});
        auto* inhalt = new QWidget;
        inhalt->setAutoFillBackground(true);
        CanvasRulerFrame rahmen(U::centimeters, 1, {40, 30}, true, QPointF(120, 80), einstellungen, inhalt);
        setKelvoTheme(&rahmen, theme);
        rahmen.resize(320, 220);
        rahmen.show();
        const QImage bild = rahmen.grab().toImage();
        sichern(bild, std::string("ruler-frame-") + name + ".png");
        // The corner: filled and outlined.
        EXPECT_EQ(bild.pixelColor(10, 10), qColor(theme.backgroundSecondary)) << name;
        EXPECT_EQ(bild.pixelColor(0, 10), qColor(theme.separator)) << name;
        // The pointer marker on both rulers, in the content's coordinates.
        EXPECT_EQ(bild.pixelColor(20 + 120, 3), qColor(theme.accent)) << name;
        // Content coordinates start after the 20 pixel rulers, hence the added 20.
        EXPECT_EQ(bild.pixelColor(3, 20 + 80), qColor(theme.accent)) << name;

        RulerSettingsForm form(einstellungen);
        setKelvoTheme(&form, theme);
        form.setAutoFillBackground(true);
        form.show();
        EXPECT_GE(form.width(), 200);
        EXPECT_EQ(form.einheiten()->checkedId(), 3);
        sichern(form.grab().toImage(), std::string("ruler-settings-") + name + ".png");
    }
}

TEST_F(RulerFrameTest, CornerWithoutSettingsIgnoresDoubleClicks) {
    // With no settings the corner stays a plain area: it opens nothing and carries no object name.
    CanvasRulerFrame rahmen(U::points, 1, {0, 0}, true, std::nullopt, std::nullopt, new QWidget);
    rahmen.show();
    QTest::mouseDClick(rahmen.corner(), Qt::LeftButton);
    EXPECT_FALSE(rahmen.corner()->einstellungenOffen());
    EXPECT_TRUE(rahmen.corner()->objectName().isEmpty());
}

// Both bindings are required, each with its reading and its writing half.
static_assert(!std::is_default_constructible_v<CanvasRulerSettings>);
static_assert(!std::is_constructible_v<CanvasRulerSettings, KelvoBindung<U>>);

TEST(CanvasRulerSettingsTest, AnEmptyHalfIsRefusedWhenMade) {
    // The visibility binding is always complete, so an exception can only come from the half of
    // the unit binding left empty.
    const auto einheit = [](std::function<U()> lesen, std::function<void(U)> schreiben) {
        return CanvasRulerSettings({std::move(lesen), std::move(schreiben)},
                                   {[] { return true; }, [](bool) {}});
    };
    EXPECT_THROW(einheit({}, [](U) {}), std::invalid_argument);
    EXPECT_THROW(einheit([] { return U::points; }, {}), std::invalid_argument);
    EXPECT_THROW(CanvasRulerSettings({[] { return U::points; }, [](U) {}}, {{}, [](bool) {}}),
                 std::invalid_argument);
    // The counter-check: with both halves filled the same helper must succeed.
    EXPECT_NO_THROW(einheit([] { return U::points; }, [](U) {}));
}

} // namespace

} // namespace kelvo_ruler_tests
