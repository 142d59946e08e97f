#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <type_traits>

#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipWindow.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTestTools.hpp"

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

// The text must be given; title and glyph may be left out.
static_assert(!std::is_default_constructible_v<KelvoTooltipContent>);
static_assert(std::is_constructible_v<KelvoTooltipContent, QString>);
static_assert(std::is_constructible_v<KelvoTooltipContent, std::optional<QString>, QString>);

namespace {

// Drives the shared presenter with its own clock, timers and pointer, and leaves it idle.
class KelvoTooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter().setUhr([this] { return jetzt; });
        presenter().setZeiger([this] { return zeiger; });
        presenter().anzeigeZeitgeber().setVonHand(true);
        presenter().verweilZeitgeber().setVonHand(true);
    }
    void TearDown() override {
        presenter().cancel();
        presenter().setUhr([] { return 0.0; });
        presenter().setZeiger([] { return QPoint(); });
        presenter().anzeigeZeitgeber().setVonHand(false);
        presenter().verweilZeitgeber().setVonHand(false);
    }
    static KelvoTooltipWindow& presenter() { return KelvoTooltipWindow::shared(); }

    // Shows at once: the delay is taken as over.
    QWidget* zeige(const QString& text, std::optional<QRect> element, QWindow* fenster = nullptr) {
        presenter().scheduleShow(KelvoTooltipContent::simple(text), Themes::dark(), element, fenster, 0);
        presenter().anzeigeZeitgeber().ausloesen();
        QApplication::processEvents();
        return presenter().panel();
    }

    double jetzt = 1000;
    QPoint zeiger{0, 0};
};

} // namespace

TEST_F(KelvoTooltipTest, PlacedBelowTheElementOrAboveNearTheBottom) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1440, 875));
    QWidget* panel = zeige(QStringLiteral("Wandstärke"), QRect(100, 200, 50, 20));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(100, 226));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The window system is told too: the pointer over the tooltip is still over what lies beneath.
    ASSERT_NE(panel->windowHandle(), nullptr);
    EXPECT_TRUE(panel->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    const int h = panel->height();
    EXPECT_GT(h, 0);

    panel = zeige(QStringLiteral("Wandstärke"), QRect(100, 850, 50, 20));
    EXPECT_EQ(panel->pos(), QPoint(100, 844 - h));

    // Near the right edge it ends 4 inside the screen.
    panel = zeige(QStringLiteral("Wandstärke"), QRect(1400, 200, 30, 20));
    EXPECT_EQ(panel->x() + panel->width(), 1436);

    // Without an element frame it hangs at the pointer: 12 right and 14 below it.
    zeiger = QPoint(300, 400);
    panel = zeige(QStringLiteral("Wandstärke"), std::nullopt);
    EXPECT_EQ(panel->pos(), QPoint(312, 414));
}

// An anchor on no screen is kept inside the screen of the window with the keyboard focus; with no such
// window it stays where it was asked for.
TEST_F(KelvoTooltipTest, OffEveryScreenItFollowsTheFocusedWindowsScreenOrStays) {
    const QRect fern(3000, 2000, 50, 20);
    {
        QWidget fenster;
        fenster.resize(200, 100);
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        QWidget* panel = zeige(QStringLiteral("Wandstärke"), fern);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->pos(), QPoint(1440 - 4 - panel->width(), 2000 - 6 - panel->height()));
        presenter().cancel();
    }
    QApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
    QWidget* panel = zeige(QStringLiteral("Wandstärke"), fern);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pos(), QPoint(3000, 2026));
}

TEST_F(KelvoTooltipTest, LongTextWrapsWithin280) {
    const QSize kurz = zeige(QStringLiteral("Höhe"), QRect(100, 200, 50, 20))->size();
    EXPECT_LT(kurz.width(), 280);
    // Each show replaces the window of the one before.
    QWidget* lang = zeige(QString(QStringLiteral("Ein langer Hinweis über mehrere Zeilen. ")).repeated(6),
                          QRect(100, 200, 50, 20));
    EXPECT_EQ(lang->width(), 280);
    EXPECT_GT(lang->height(), 2 * kurz.height());
}

TEST_F(KelvoTooltipTest, BlankContentShowsNothingAndHidesTheVisibleOne) {
    ASSERT_NE(zeige(QStringLiteral("sichtbar"), QRect(100, 200, 50, 20)), nullptr);
    presenter().scheduleShow({QStringLiteral(" \n"), QStringLiteral("\t \n "), std::nullopt}, Themes::dark(),
                             QRect(100, 200, 50, 20), nullptr, 0);
    EXPECT_EQ(presenter().panel(), nullptr);
    EXPECT_FALSE(presenter().istAusstehend());
    EXPECT_FALSE(presenter().anzeigeZeitgeber().ausloesen());
    EXPECT_EQ(presenter().panel(), nullptr);
}

TEST_F(KelvoTooltipTest, PointerAwayKeepsItForTheGracePeriodOnly) {
    zeiger = QPoint(110, 210);
    ASSERT_NE(zeige(QStringLiteral("Tipp"), QRect(100, 200, 50, 20)), nullptr);
    // Within the 12-pixel margin counts as inside.
    zeiger = QPoint(161, 210);
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    jetzt += 5;
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    ASSERT_NE(presenter().panel(), nullptr);

    zeiger = QPoint(600, 600);
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    jetzt += 0.3;
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    ASSERT_NE(presenter().panel(), nullptr);
    zeiger = QPoint(110, 210); // back in time
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    zeiger = QPoint(600, 600);
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    jetzt += 0.3;
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    EXPECT_NE(presenter().panel(), nullptr);
    jetzt += 0.4;
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    EXPECT_EQ(presenter().panel(), nullptr);
}

TEST_F(KelvoTooltipTest, TheTickHidesItOnItsOwn) {
    zeiger = QPoint(600, 600);
    ASSERT_NE(zeige(QStringLiteral("Tipp"), QRect(100, 200, 50, 20)), nullptr);
    EXPECT_EQ(presenter().verweilZeitgeber().interval(), KelvoTooltipWindow::taktMs);
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen()); // first tick: away since now
    jetzt += 0.7;
    ASSERT_TRUE(presenter().verweilZeitgeber().ausloesen());
    EXPECT_EQ(presenter().panel(), nullptr);
    EXPECT_FALSE(presenter().verweilZeitgeber().isActive()) << "hidden, the tick stops";
}

TEST_F(KelvoTooltipTest, TheElementsWindowLosingFocusOrClosingHidesIt) {
    QWidget fenster;
    fenster.resize(200, 100);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    zeiger = QPoint(110, 210);
    ASSERT_NE(zeige(QStringLiteral("Tipp"), QRect(100, 200, 50, 20), fenster.windowHandle()), nullptr);

    QWidget anderes;
    anderes.resize(100, 100);
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    EXPECT_EQ(presenter().panel(), nullptr);

    // Closing the element's window, whether it had the focus or not.
    ASSERT_NE(zeige(QStringLiteral("Tipp"), QRect(100, 200, 50, 20), fenster.windowHandle()), nullptr);
    fenster.close();
    QApplication::processEvents();
    EXPECT_EQ(presenter().panel(), nullptr);
}

TEST_F(KelvoTooltipTest, HoverShowsAfterTheDelayAndLeavingHidesAtOnce) {
    QWidget fenster;
    fenster.setGeometry(0, 0, 300, 200);
    auto* element = new QLabel(QStringLiteral("Element"), &fenster);
    element->setGeometry(100, 200 - 0, 50, 20);
    element->move(100, 100);
    auto* zweites = new QLabel(QStringLiteral("Zweites"), &fenster);
    zweites->setGeometry(10, 10, 50, 20);
    kelvoTooltip(element, QStringLiteral("Hinweis <b>ohne</b> Auszeichnung"));
    kelvoTooltip(zweites, QStringLiteral("   "));
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    EXPECT_EQ(element->accessibleDescription(), "Hinweis <b>ohne</b> Auszeichnung");

    // Leaving before 0.6 s shows nothing.
    auto& verzoegerung = presenter().anzeigeZeitgeber();
    QTest::mouseMove(element, QPoint(10, 10));
    ASSERT_TRUE(presenter().istAusstehend());
    EXPECT_EQ(verzoegerung.interval(), KelvoTooltipWindow::verzoegerungMs);
    EXPECT_EQ(presenter().panel(), nullptr);
    QTest::mouseMove(&fenster, QPoint(250, 20));
    EXPECT_FALSE(verzoegerung.ausloesen());
    EXPECT_EQ(presenter().panel(), nullptr);

    // Staying until the delay is over shows it.
    QTest::mouseMove(element, QPoint(10, 10));
    ASSERT_TRUE(verzoegerung.ausloesen());
    QWidget* panel = presenter().panel();
    ASSERT_NE(panel, nullptr);
    const QPoint unten = element->mapToGlobal(QPoint(0, element->height() + 6));
    EXPECT_EQ(panel->pos(), unten);
    // Shown as plain text: the markup stays visible as characters.
    const auto texte = panel->findChildren<QLabel*>();
    ASSERT_EQ(texte.size(), 1);
    EXPECT_EQ(texte.front()->textFormat(), Qt::PlainText);

    // Entering an element with a blank tooltip hides the visible one and shows nothing.
    QTest::mouseMove(zweites, QPoint(5, 5));
    EXPECT_EQ(presenter().panel(), nullptr);
    EXPECT_FALSE(verzoegerung.ausloesen());
    EXPECT_EQ(presenter().panel(), nullptr);

    QTest::mouseMove(element, QPoint(10, 10));
    ASSERT_TRUE(verzoegerung.ausloesen());
    ASSERT_NE(presenter().panel(), nullptr);
    QTest::mouseMove(&fenster, QPoint(250, 20));
    EXPECT_EQ(presenter().panel(), nullptr);
}

TEST(KelvoTooltipContentTest, EmptinessLooksAtTextAndTitle) {
    EXPECT_TRUE(KelvoTooltipContent::simple(QStringLiteral(" \n\t\u00a0")).istLeer());
    EXPECT_TRUE((KelvoTooltipContent{QStringLiteral(" "), QString(), std::nullopt}).istLeer());
    EXPECT_FALSE((KelvoTooltipContent{QStringLiteral("Titel"), QString(), std::nullopt}).istLeer());
    EXPECT_FALSE(KelvoTooltipContent::simple(QStringLiteral("x")).istLeer());
}

// On a real X server the tooltip takes no input: a click on it reaches the button beneath.
TEST(KelvoTooltipXvfb, AClickOnTheTooltipReachesWhatLiesBeneath) {
    for (const char* werkzeug : {"Xvfb", "xdotool"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP " " KELVO_XVFB
        " -s '-screen 0 1024x768x24' " KELVO_FIXTURES_DIR "/xvfb-tooltip.sh " KELVO_TOOLTIP_PROBE " 2>&1");
    ASSERT_NE(text.find("tooltip "), std::string::npos) << text;
    EXPECT_NE(text.find("\nklick\n"), std::string::npos) << text;
}
