// The canvas zoom model, its buttons and slider, and the View-menu items that follow the active window.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <type_traits>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/KelvoResourceBundle.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasScrollPolicy.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/canvas/KelvoWerkzeugleisteBeleg.hpp"
#include "KelvoUI/qt/canvas/KelvoZoomCommands.hpp"
#include "KelvoUI/qt/canvas/ZoomControls.hpp"
#include "KelvoUI/qt/canvas/ZoomFensterAnker.hpp"
#include "KelvoUI/qt/canvas/ZoomSlider.hpp"
#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace kelvo_canvas_zoom_tests {

using namespace kelvo::ui;

// The keymap is always named, also as none; no window is handed in.
static_assert(!std::is_default_constructible_v<KelvoZoomCommands>);
static_assert(!std::is_constructible_v<KelvoZoomCommands, KeymapManager*, QWidget*>);

namespace {

// With a step of 25 each zoom in multiplies by 1.25 and each zoom out divides by it. The ninth
// step in gives 100 * 1.25^9 = 745.06. The tenth would give 931.3 and stops at 800, where the
// eleventh stays.
TEST(CanvasZoomModelTest, StepsGeometricallyUpToTheBounds) {
    CanvasZoomModel zoom(100, 20, 800, 25);
    std::vector<double> hinein;
    for (int i = 0; i < 11; ++i) {
        zoom.zoomIn();
        hinein.push_back(zoom.percent());
    }
    EXPECT_EQ(hinein[0], 125);
    EXPECT_EQ(hinein[1], 156.25);
    EXPECT_EQ(hinein[8], 745.0580596923828);
    EXPECT_EQ(hinein[9], 800);
    EXPECT_EQ(hinein[10], 800);

    zoom.setPercent(100);
    // The seventh step out gives 20.97152. The eighth would give 16.78 and stops at 20. Division
    // by 1.25 is not exact in binary from 51.2 on, so these values are compared with a tolerance
    // of a few units in the last place.
    const double heraus[] = {80, 64, 51.2, 40.96, 32.768, 26.2144, 20.97152, 20, 20};
    for (const double erwartet : heraus) {
        zoom.zoomOut();
        EXPECT_DOUBLE_EQ(zoom.percent(), erwartet);
    }
    EXPECT_EQ(ZoomControls::percentLabel(20.97152), "21 %");
}

// Each operation assigns once, so observers hear of it even when the value stays.
TEST(CanvasZoomModelTest, OperationsAtAndBeyondTheBounds) {
    // One row per operation: the starting values for a new model, the call to make and the percent
    // expected after it. The lambdas capture nothing, so they convert to plain function pointers.
    struct Fall {
        const char* name;
        double percent, minimum, maximum, step;
        void (*tun)(CanvasZoomModel&);
        double erwartet;
    };
    // Zooming in applies no lower bound: 5 * 1.25 = 6.25 stays below the minimum of 20. A step of
    // 0 or less leaves the percent alone; taken literally, -25 would mean dividing by 0.75. Reset
    // and fit without a handler go to 100 even when the minimum is 200. With crossed bounds the
    // maximum wins: 150 is raised to 200, then cut to 100.
    const Fall faelle[] = {
        {"in at the maximum", 800, 20, 800, 25, [](CanvasZoomModel& z) { z.zoomIn(); }, 800},
        {"out at the minimum", 20, 20, 800, 25, [](CanvasZoomModel& z) { z.zoomOut(); }, 20},
        {"in below the minimum", 5, 20, 800, 25, [](CanvasZoomModel& z) { z.zoomIn(); }, 6.25},
        {"out above the maximum", 900, 20, 800, 25, [](CanvasZoomModel& z) { z.zoomOut(); }, 720},
        {"in with step 0", 130, 20, 800, 0, [](CanvasZoomModel& z) { z.zoomIn(); }, 130},
        {"out with a negative step", 130, 20, 800, -25, [](CanvasZoomModel& z) { z.zoomOut(); }, 130},
        {"reset below the minimum", 300, 200, 800, 25, [](CanvasZoomModel& z) { z.reset(); }, 100},
        {"fit without handler", 300, 200, 800, 25, [](CanvasZoomModel& z) { z.requestFit(); }, 100},
        {"clamp with crossed bounds", 150, 200, 100, 25, [](CanvasZoomModel& z) { z.clamp(); }, 100},
        {"clamp up to the minimum", 10, 20, 800, 25, [](CanvasZoomModel& z) { z.clamp(); }, 20},
    };
    for (const Fall& f : faelle) {
        // The constructor takes a percent outside the bounds as it is, which the rows starting at
        // 5 and 900 rely on. The spy is attached afterwards, so it counts nothing but the
        // operation.
        CanvasZoomModel zoom(f.percent, f.minimum, f.maximum, f.step);
        QSignalSpy spy(&zoom, &CanvasZoomModel::percentChanged);
        f.tun(zoom);
        EXPECT_EQ(zoom.percent(), f.erwartet) << f.name;
        EXPECT_EQ(spy.count(), 1) << f.name;
    }

    CanvasZoomModel zoom(300, 20, 800, 25);
    int gerufen = 0;
    // With a handler set, requestFit hands the work over completely: the model neither changes its
    // percent nor emits a signal, so the handler has to set the result itself.
    zoom.setFitHandler([&] { ++gerufen; });
    QSignalSpy spy(&zoom, &CanvasZoomModel::percentChanged);
    zoom.requestFit();
    EXPECT_EQ(gerufen, 1);
    EXPECT_EQ(zoom.percent(), 300);
    EXPECT_EQ(spy.count(), 0);
}

TEST(CanvasZoomModelTest, FitLeavesRoomForAFloatingPalette) {
    // The inset comes off both sides and the tighter axis decides: (800 - 40) / 1000 = 0.76 across
    // and (600 - 40) / 500 = 1.12 down, so 76. Empty content in either direction has no fitting
    // percent. In the last case below, 1 / 100000 gives 0.001 %, which is raised to the minimum of
    // 10.
    EXPECT_EQ(CanvasZoomModel::fittedPercent({1000, 500}, {800, 600}, 20, 10, 3200), 76);
    EXPECT_EQ(CanvasZoomModel::fittedPercent({0, 500}, {800, 600}, 20, 10, 3200), std::nullopt);
    EXPECT_EQ(CanvasZoomModel::fittedPercent({1000, 0}, {800, 600}, 20, 10, 3200), std::nullopt);
    // A viewport smaller than twice the inset counts each side as one point.
    EXPECT_EQ(CanvasZoomModel::fittedPercent({100000, 100000}, {30, 30}, 20, 10, 3200), 10);

    CanvasZoomModel zoom(100, 20, 800, 25);
    zoom.fit({1000, 500}, {800, 600}, 20);
    EXPECT_DOUBLE_EQ(zoom.percent(), 76);
    // A width of 60 takes 128 points off the usable width: 760 becomes 632, and 632 / 1000 gives
    // 63.2 %. The fit reads the width at the moment of the call, so it has to be set first.
    KelvoWerkzeugleisteBeleg::setBreite(60);
    zoom.fit({1000, 500}, {800, 600}, 20);
    EXPECT_DOUBLE_EQ(zoom.percent(), 63.2);
    // The width is static and shared by the whole process, so it goes back to 0 or later fits
    // would come out smaller.
    KelvoWerkzeugleisteBeleg::setBreite(0);

    QSignalSpy spy(&zoom, &CanvasZoomModel::percentChanged);
    // Content without a width leaves the percent as it was and stays silent, unlike the operations
    // that assign the same value again.
    zoom.fit({0, 500}, {800, 600}, 20);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_DOUBLE_EQ(zoom.percent(), 63.2);
}

TEST(CanvasZoomModelTest, ScrollBarsOnlyBeyondTheTolerance) {
    // Content may exceed the viewport by up to 50 points without bars: 850 against 800 is still
    // within it, 851 is not. Exceeding it in one direction is enough, and a true third argument
    // shows the bars whatever the sizes are.
    EXPECT_FALSE(CanvasScrollPolicy::zeigtRollbalken({850, 600}, {800, 600}, false));
    EXPECT_TRUE(CanvasScrollPolicy::zeigtRollbalken({851, 600}, {800, 600}, false));
    EXPECT_TRUE(CanvasScrollPolicy::zeigtRollbalken({800, 651}, {800, 600}, false));
    EXPECT_TRUE(CanvasScrollPolicy::zeigtRollbalken({10, 10}, {800, 600}, true));
}

TEST(ZoomControlsTest, PercentLabelRoundsHalvesAwayFromZero) {
    // 62.5 is the telling case: rounding halves to even would give 62. It is exact in binary, so
    // it really is a half.
    const std::pair<double, const char*> faelle[] = {
        {156.25, "156 %"}, {20.97152, "21 %"}, {62.5, "63 %"}, {3200, "3200 %"}, {0.4, "0 %"}};
    for (const auto& [percent, text] : faelle)
        EXPECT_EQ(ZoomControls::percentLabel(percent), text) << percent;
}

TEST(ZoomControlsTest, ButtonsStepAndReset) {
    CanvasZoomModel zoom(100, 20, 800, 25);
    ZoomControls zeile(zoom);
    zeile.show();
    EXPECT_EQ(zeile.percentButton()->cursor().shape(), Qt::ArrowCursor) << "no cursor of its own";
    QTest::mouseClick(zeile.zoomInButton(), Qt::LeftButton);
    EXPECT_EQ(zoom.percent(), 125);
    EXPECT_EQ(zeile.percentButton()->text(), "125 %");
    QTest::mouseClick(zeile.zoomInButton(), Qt::LeftButton);
    // The label is rounded for display while the model goes on holding 156.25.
    EXPECT_EQ(zeile.percentButton()->text(), "156 %");
    // The percent text is itself a button, and clicking it resets the zoom to 100.
    QTest::mouseClick(zeile.percentButton(), Qt::LeftButton);
    EXPECT_EQ(zoom.percent(), 100);
    QTest::mouseClick(zeile.zoomOutButton(), Qt::LeftButton);
    EXPECT_EQ(zoom.percent(), 80);
    // Measured while the text is the short "80 %".
    EXPECT_GE(zeile.percentButton()->width(), 48);
}

// Equal distances are equal ratios; the ends are the bounds exactly, and the thumb never rounds the
// model's percent.
TEST(ZoomSliderTest, LogarithmicWithExactEnds) {
    CanvasZoomModel zoom(100, 20, 800, 25);
    ZoomSlider regler(zoom);
    QSlider* s = regler.slider();
    // Halfway along a logarithmic scale lies the geometric mean of the bounds: sqrt(20 * 800) =
    // 126.49. A linear scale would give 410.
    s->setValue(ZoomSlider::positionen / 2);
    EXPECT_NEAR(zoom.percent(), 126.49, 0.005);
    EXPECT_EQ(regler.prozentText()->text(), "126 %");
    s->setValue(s->maximum());
    EXPECT_EQ(zoom.percent(), 800);
    s->setValue(s->minimum());
    EXPECT_EQ(zoom.percent(), 20);
    // QSlider limits the value to its range. The thumb stands at the minimum before this, so the
    // call is a real change and reaches the model.
    s->setValue(s->maximum() + 50);
    EXPECT_EQ(zoom.percent(), 800);

    zoom.setPercent(800);
    EXPECT_EQ(s->value(), s->maximum());
    zoom.setPercent(std::sqrt(20.0 * 800));
    EXPECT_EQ(s->value(), ZoomSlider::positionen / 2);
    // The thumb can rest on whole positions only, and 156.25 need not match one. Moving it from
    // the model must not write the rounded position back, or the percent would drift.
    zoom.setPercent(156.25);
    EXPECT_EQ(zoom.percent(), 156.25);
    // Below the minimum the thumb stops at 0, but the model keeps its 5.
    zoom.setPercent(5);
    EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(zoom.percent(), 5);
}

TEST(ZoomSliderTest, AssistiveToolsReadThePercentAndTheTitleFollowsALanguageChange) {
    L10n::setOverrideLanguage(AppLanguage::de);
    CanvasZoomModel zoom(100, 20, 800, 25);
    ZoomSlider regler(zoom);
    // Fetched once and kept: the later checks read through the same interface, so they see live
    // values.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(regler.slider());
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Slider);
    // By default a slider reports its raw position, which says nothing about the zoom to a
    // listener. The percent text takes its place.
    EXPECT_EQ(zugang->text(QAccessible::Value), "100 %");
    const QString deutsch = QString::fromStdString(L10n::resolve("zoom.slider"));
    EXPECT_EQ(zugang->text(QAccessible::Name), deutsch);
    zoom.setPercent(156.25);
    EXPECT_EQ(zugang->text(QAccessible::Value), "156 %");

    // The key reads "Zoom" in every shipped language, so a title left from before stands in for
    // the old language: a language change looks the title up again.
    regler.slider()->setAccessibleName(QStringLiteral("veraltet"));
    L10n::setOverrideLanguage(AppLanguage::en);
    // The event is sent straight to the slider row and handled before sendEvent returns, so no
    // event loop is needed.
    QEvent wechsel(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&regler, &wechsel);
    EXPECT_EQ(zugang->text(QAccessible::Name), QString::fromStdString(L10n::resolve("zoom.slider")));
    // The override holds for the whole process, so it is put back for the tests that follow.
    L10n::setOverrideLanguage(AppLanguage::system);
}

// The nearest pixel of the region to the colour, by the largest channel difference.
int naechsterAbstand(const QImage& bild, QRect bereich, QColor farbe) {
    // Starts at the largest possible difference, so an empty region reports 255 and fails a
    // closeness check. For a pixel (100, 90, 80) and a colour (90, 95, 110) the differences are
    // 10, 5 and 30, so the distance is 30.
    int best = 255;
    // QRect's bottom and right are the last coordinates inside the rectangle, hence the inclusive
    // comparisons.
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            best =
                std::min(best, std::max({std::abs(c.red() - farbe.red()), std::abs(c.green() - farbe.green()),
                                         std::abs(c.blue() - farbe.blue())}));
        }
    return best;
}

TEST(ZoomControlsTest, PicturesInBothThemes) {
    const auto ordner = std::filesystem::path(KELVO_BINARY_DIR) / "pictures" / "canvas";
    std::filesystem::create_directories(ordner);
    for (const auto& [theme, name] : {std::pair{DesignTokens::Themes::dark(), "dark"},
                                      std::pair{DesignTokens::Themes::light(), "light"}}) {
        // Both controls share this model. It is declared before the window, so it outlives the
        // widgets that refer to it.
        CanvasZoomModel zoom(156.25, 20, 800, 25);
        QWidget leiste;
        auto* reihe = new QHBoxLayout(&leiste);
        auto* knoepfe = new ZoomControls(zoom);
        auto* regler = new ZoomSlider(zoom);
        reihe->addWidget(knoepfe);
        reihe->addWidget(regler);
        setKelvoTheme(&leiste, theme);
        leiste.setAutoFillBackground(true);
        leiste.resize(leiste.sizeHint());
        leiste.show();
        const QImage bild = leiste.grab().toImage();
        bild.save(
            QString::fromStdString((ordner / (std::string("zoom-controls-") + name + ".png")).string()));
        EXPECT_EQ(knoepfe->height(), KelvoIconButton::seite) << name;
        // A geometry is relative to the parent widget, so the row's own position is added to get
        // coordinates in the picture.
        const QRect prozent = knoepfe->percentButton()->geometry().translated(knoepfe->pos());
        // Smoothed text may contain no pixel of the exact text colour, so the nearest pixel has to
        // come within 40 per channel instead of matching.
        EXPECT_LT(naechsterAbstand(bild, prozent, qColor(theme.textPrimary)), 40) << name;
        const QRect text = regler->prozentText()->geometry().translated(regler->pos());
        EXPECT_LT(naechsterAbstand(bild, text, qColor(theme.textSecondary)), 40) << name;
        EXPECT_EQ(regler->prozentText()->text(), "156 %");
    }
}

// The active model and the override language are both static. The fixture clears the first and
// restores the second, so that no test leaves a pointer to a destroyed model or a foreign language
// behind.
class ZoomCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
    }
    void TearDown() override {
        KelvoZoomCommands::setActiveModel(nullptr);
        L10n::setOverrideLanguage(sprache_);
    }
    AppLanguage sprache_{};
};

// A document window: content with the marker and its own menu group.
struct Fenster {
    // Declared first and so destroyed last: the model is still there while the menu group and the
    // window are taken down.
    CanvasZoomModel zoom{100, 20, 800, 25};
    QWidget fenster;
    QWidget* inhalt = new QWidget(&fenster);
    KelvoZoomCommands befehle{nullptr};
    Fenster() {
        // Each window carries its own four actions, although all groups share one active model.
        fenster.addActions({befehle.zoomIn(), befehle.zoomOut(), befehle.zoomFit(), befehle.zoomReset()});
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->addWidget(inhalt);
        // Ties the model to whichever window holds the content, so showing or activating that
        // window makes this model the active one.
        kelvoZoomImFenster(*inhalt, zoom);
        fenster.resize(300, 200);
    }
};

TEST_F(ZoomCommandsTest, ItemsActOnTheModelOfTheActivatedWindow) {
    Fenster a;
    Fenster b;
    EXPECT_EQ(KelvoZoomCommands::activeModel(), nullptr);
    a.fenster.show();
    // Entering a window registers at once, before it is active.
    EXPECT_EQ(KelvoZoomCommands::activeModel(), &a.zoom);
    b.fenster.show();
    EXPECT_EQ(KelvoZoomCommands::activeModel(), &b.zoom);
    QApplication::setActiveWindow(&a.fenster);
    EXPECT_EQ(KelvoZoomCommands::activeModel(), &a.zoom);
    QApplication::setActiveWindow(&b.fenster);
    ASSERT_EQ(KelvoZoomCommands::activeModel(), &b.zoom);

    // The item belongs to window a but zooms b: the target is looked up when the item is
    // triggered, not when the menu group is made.
    a.befehle.zoomIn()->trigger();
    EXPECT_EQ(b.zoom.percent(), 125);
    EXPECT_EQ(a.zoom.percent(), 100);

    QApplication::setActiveWindow(&a.fenster);
    b.befehle.zoomIn()->trigger();
    EXPECT_EQ(a.zoom.percent(), 125);
    // No fit handler is set, so fitting falls back to 100.
    a.befehle.zoomFit()->trigger();
    EXPECT_EQ(a.zoom.percent(), 100);
    a.befehle.zoomOut()->trigger();
    EXPECT_EQ(a.zoom.percent(), 80);
    a.befehle.zoomReset()->trigger();
    EXPECT_EQ(a.zoom.percent(), 100);
    EXPECT_EQ(b.zoom.percent(), 125);
}

// The row reads small magnifier, slider, large magnifier, percent; the magnifiers are decoration.
TEST(ZoomSliderTest, TheSliderSitsBetweenTwoSilentMagnifiers) {
    CanvasZoomModel zoom(100, 20, 800, 25);
    ZoomSlider regler(zoom);
    setKelvoTheme(&regler, DesignTokens::Themes::dark());
    auto* reihe = regler.layout();
    ASSERT_EQ(reihe->count(), 4);
    // The widgets are collected in layout order, which is the order the checks below are about.
    std::vector<QWidget*> folge;
    for (int i = 0; i < reihe->count(); ++i)
        folge.push_back(reihe->itemAt(i)->widget());
    auto* klein = qobject_cast<KelvoGlyphView*>(folge[0]);
    auto* gross = qobject_cast<KelvoGlyphView*>(folge[2]);
    ASSERT_NE(klein, nullptr);
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(klein->glyph(), KelvoGlyph::magnifyingGlassMinus);
    EXPECT_EQ(gross->glyph(), KelvoGlyph::magnifyingGlassPlus);
    EXPECT_EQ(folge[1], regler.slider());
    EXPECT_EQ(folge[3], regler.prozentText());
    // Both magnifiers are inactive, have the same size and take the secondary text colour, so that
    // only the minus and plus shapes tell them apart.
    for (auto* lupe : {klein, gross}) {
        EXPECT_FALSE(lupe->aktiv());
        EXPECT_EQ(lupe->groesse(), DesignTokens::Layout::GlyphSize::status);
        EXPECT_EQ(lupe->palette().color(QPalette::WindowText),
                  qColor(DesignTokens::Themes::dark().textSecondary));
    }

    // Four widgets are in the row, but assistive tools are offered two children: the slider and
    // the percent text.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&regler);
    ASSERT_NE(zugang, nullptr);
    std::vector<QObject*> kinder;
    for (int i = 0; i < zugang->childCount(); ++i)
        kinder.push_back(zugang->child(i)->object());
    EXPECT_EQ(kinder, (std::vector<QObject*>{regler.slider(), regler.prozentText()}));
}

TEST(ZoomSliderTest, ThePercentFormatIsLookedUpAndReadsAsTheLabelUntranslated) {
    // 99.5 covers a half that rounds up to 100, and 1234.4 a number above a thousand, which both
    // sides have to write alike.
    for (const double p : {5.0, 99.5, 156.25, 1234.4, 6400.0})
        EXPECT_EQ(ZoomSlider::prozentText(p), ZoomControls::percentLabel(p)) << p;

    // A table that rewords the format, for a language no other test reads.
    kelvo::testwerkzeuge::TempOrdner ordner{"kelvo-zoom-format"};
    std::filesystem::create_directories(ordner / "it.lproj");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the bundle is opened from the folder.
    std::ofstream(ordner / "it.lproj" / "Localizable.strings") << "\"%lld %\" = \"%lld per cento\";\n";
    L10n::registerBundle(ResourceBundle::open(ordner.path));
    CanvasZoomModel zoom(100, 20, 800, 25);
    ZoomSlider regler(zoom);
    zoom.setPercent(156.25);
    // Registering the table changes nothing yet, since its language is not in force.
    EXPECT_EQ(regler.prozentText()->text(), "156 %");
    L10n::setOverrideLanguage(AppLanguage::it);
    QEvent wechsel(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&regler, &wechsel);
    // The percent has not moved: the language event alone makes the row format its text again.
    EXPECT_EQ(regler.prozentText()->text(), "156 per cento");
    L10n::setOverrideLanguage(AppLanguage::system);
}

TEST_F(ZoomCommandsTest, TheItemsFollowALiveLanguageChange) {
    L10n::setOverrideLanguage(AppLanguage::de);
    KelvoZoomCommands befehle(nullptr);
    EXPECT_EQ(befehle.zoomIn()->text(), QString::fromStdString(L10n::resolve("zoom.in")));
    const QString deutsch = befehle.zoomIn()->text();
    L10n::setOverrideLanguage(AppLanguage::en);
    QEvent wechsel(QEvent::LanguageChange);
    // The application object receives this event, not the commands themselves, and the titles
    // still have to follow.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &wechsel);
    EXPECT_EQ(befehle.zoomIn()->text(), QString::fromStdString(L10n::resolve("zoom.in")));
    // Guards against an empty check: if both languages used the same title, the comparison above
    // would pass without any update.
    EXPECT_NE(befehle.zoomIn()->text(), deutsch);
    EXPECT_EQ(befehle.zoomReset()->text(), QString::fromStdString(L10n::resolve("zoom.reset")));
    L10n::setOverrideLanguage(AppLanguage::system);
}

TEST_F(ZoomCommandsTest, WithoutALiveModelTheItemsDoNothing) {
    KelvoZoomCommands befehle(nullptr);
    {
        // The inner scope ends the model's life while it is the active one. Its destruction has to
        // clear the active pointer, or the trigger below would reach a dead object.
        CanvasZoomModel zoom(100, 20, 800, 25);
        KelvoZoomCommands::attach(zoom);
        EXPECT_EQ(KelvoZoomCommands::activeModel(), &zoom);
    }
    EXPECT_EQ(KelvoZoomCommands::activeModel(), nullptr);
    befehle.zoomIn()->trigger();
    // The items stay enabled and keep title and shortcut without a model: triggering one simply
    // has no effect.
    EXPECT_TRUE(befehle.zoomIn()->isEnabled());
    EXPECT_EQ(befehle.zoomIn()->text(), QString::fromStdString(L10n::resolve("zoom.in")));
    EXPECT_FALSE(befehle.zoomIn()->shortcut().isEmpty());
}

class ZoomKeysTest : public test::DefaultsTest {};

// The keymap's binding wins; an unbound item or one whose key has no Qt form falls back.
TEST_F(ZoomKeysTest, ShortcutsFollowTheKeymapWithFallbacks) {
    // The commands keep following this keymap, so it is declared first and outlives them.
    KeymapManager keymap("KelvoCAD", defaults());
    KelvoZoomCommands befehle(&keymap);
    // Converted to Qt's portable text, in which the command modifier reads "Ctrl" on every
    // platform.
    const auto kuerzel = [](const QAction* a) { return a->shortcut().toString().toStdString(); };
    EXPECT_EQ(kuerzel(befehle.zoomIn()), "Ctrl++");
    EXPECT_EQ(kuerzel(befehle.zoomOut()), "Ctrl+-");
    EXPECT_EQ(kuerzel(befehle.zoomFit()), "Ctrl+0");
    EXPECT_EQ(kuerzel(befehle.zoomReset()), "Ctrl+Alt+0");

    // The existing action picks up the new binding at once, without the commands being made again.
    keymap.setShortcut(KeyboardShortcut("i", {ModifierFlags::command}), "view.zoomIn");
    EXPECT_EQ(kuerzel(befehle.zoomIn()), "Ctrl+I");
    // Removing the binding does not leave the item without a shortcut: the built-in one returns.
    keymap.setShortcut(std::nullopt, "view.zoomIn");
    EXPECT_EQ(kuerzel(befehle.zoomIn()), "Ctrl++");
    keymap.setShortcut(KeyboardShortcut("f13", {ModifierFlags::command}), "view.zoomOut");
    EXPECT_EQ(kuerzel(befehle.zoomOut()), "Ctrl+-");
}

} // namespace

} // namespace kelvo_canvas_zoom_tests
