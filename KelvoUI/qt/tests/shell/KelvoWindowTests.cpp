// The document window shell: columns hiding by window width, drawn and written widths, the resize
// handles, the header title, the empty slots, the canvas container and pictures in both themes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVariantAnimation>

#include <functional>
#include <type_traits>

#include <memory>

#include "KelvoUI/design/ThemeManager.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasContainer.hpp"
#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/panels/StatusBar.hpp"
#include "KelvoUI/qt/shell/KelvoWindow.hpp"
#include "KelvoUI/qt/shell/ResizeHandle.hpp"
#include "KelvoUI/qt/tests/panels/AnimationTestSupport.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo_window_tests {

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

// The window's theme manager is named by its caller, the shared one as none.
static_assert(!std::is_constructible_v<KelvoWindow, QString, std::optional<AppIdentity>, KelvoPanelState&,
                                       bool, KelvoWindowSlots>);

// Every slot must be named; a window builds from the empty ones and fills what a test sets.
static_assert(!std::is_default_constructible_v<KelvoWindowSlots>);
// The canvas container names its content and overlay; null stands for an empty one.
static_assert(!std::is_default_constructible_v<CanvasContainer>);
// Handing over just one widget does not compile either, so a caller that has no overlay must say
// so with a second null.
static_assert(!std::is_constructible_v<CanvasContainer, QWidget*>);

// One null for each of the ten slots, filled by position. The last place is the measurement
// palette: the nine-entry list further down, which stops at the context row, is a window without
// one.
KelvoWindowSlots leer() {
    return {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
}

// Starts from the empty slots and lets the callback overwrite the ones a test cares about, by
// name, so a test does not depend on the order of the slots.
KelvoWindowSlots mit(const std::function<void(KelvoWindowSlots&)>& setzen) {
    KelvoWindowSlots p = leer();
    setzen(p);
    return p;
}

// Gives each test its own panel state, layout store and theme manager on top of the defaults of
// DefaultsTest. Tests change the state through panels_ and then look both at the window and at the
// stored keys, which start with "kelvo.KelvoCAD.panel.".
class KelvoWindowTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        // The base comes first, since the stores built below take defaults().
        DefaultsTest::SetUp();
        L10n::setOverrideLanguage(AppLanguage::en);
        layout_ = std::make_unique<PanelLayoutStore>(defaults(), "KelvoCAD");
        panels_ = std::make_unique<KelvoPanelState>(defaults(), layout_.get());
        panels_->configure("KelvoCAD");
        // A manager of its own, dark and without an identity, so that an identity set by a window
        // does not carry over to the next test.
        themes_ = std::make_unique<ThemeManager>(Themes::dark(), DesignTokens::ColorScheme::dark,
                                                 std::nullopt, false);
    }
    void TearDown() override {
        // The panel state holds a raw pointer to the layout store, so it goes first. Both were
        // built on defaults() and therefore go before the base tears down.
        panels_.reset();
        layout_.reset();
        themes_.reset();
        L10n::setOverrideLanguage(AppLanguage::system);
        DefaultsTest::TearDown();
    }

    // Builds a CAD window on the shared panel state and shows it at once, 600 px high. The showing
    // matters: it gives the window its measured width and, for a narrow sidebar, starts the
    // migration of the stored width. Two windows from one test read and write the same panels_.
    std::unique_ptr<KelvoWindow> fenster(int breite, KelvoWindowSlots plaetze = leer(), bool schmal = false,
                                         QString titel = QStringLiteral("Plan")) {
        auto w = std::make_unique<KelvoWindow>(titel, AppIdentity::cad(), *panels_, schmal, plaetze,
                                               themes_.get());
        w->resize(breite, 600);
        w->show();
        return w;
    }

    std::unique_ptr<PanelLayoutStore> layout_;
    std::unique_ptr<KelvoPanelState> panels_;
    std::unique_ptr<ThemeManager> themes_;
};

TEST_F(KelvoWindowTest, ColumnsHideBelowTheirThresholdsAndComeBackWithTheirWidths) {
    panels_->setSidebarWidth(280);
    // Each pair straddles one limit: 639 and 640 for the sidebar, 859 and 860 for the inspector.
    // Both limits belong to the visible side, and between them the sidebar stands alone.
    const struct {
        int breite;
        bool sidebar;
        bool inspector;
    } faelle[] = {{639, false, false}, {640, true, false}, {859, true, false}, {860, true, true}};
    auto w = fenster(1000);
    for (const auto& fall : faelle) {
        w->resize(fall.breite, 600);
        EXPECT_EQ(w->windowWidth(), fall.breite);
        EXPECT_EQ(w->sidebarShown(), fall.sidebar) << fall.breite;
        // Read right after the resize with no turn of the event loop, so the column and its handle
        // must follow the width at once.
        EXPECT_EQ(w->sidebarSpalte()->isVisible(), fall.sidebar) << fall.breite;
        EXPECT_EQ(w->sidebarHandle()->isVisible(), fall.sidebar) << fall.breite;
        EXPECT_EQ(w->inspectorSpalte()->isVisible(), fall.inspector) << fall.breite;
    }
    // Narrowing never touches the stored flags.
    EXPECT_TRUE(panels_->isSidebarVisible());
    // The column was gone at 639 and is back with the 280 px set at the start, not with a default.
    EXPECT_EQ(w->sidebarSpalte()->width(), 280);
    EXPECT_EQ(defaults().boolean("kelvo.KelvoCAD.panel.sidebar"), true);
}

// An unshown window reports an assumed width of 1200. That is above both limits of 640 and 860, so
// no column is hidden for lack of room and a cleared flag is the one thing that removes it.
TEST_F(KelvoWindowTest, BeforeTheFirstMeasurementTheFlagsAloneDecide) {
    KelvoWindow w(QStringLiteral("Plan"), std::nullopt, *panels_, false, leer(), themes_.get());
    EXPECT_EQ(w.windowWidth(), 1200);
    EXPECT_TRUE(w.sidebarShown());
    EXPECT_TRUE(w.inspectorShown());
    panels_->setInspectorVisible(false);
    EXPECT_FALSE(w.inspectorShown());
}

TEST_F(KelvoWindowTest, StoredWidthsDrawClampedAndStayStored) {
    // Both values lie outside the drawn ranges: 500 is above the sidebar's 300, 100 is below the
    // inspector's 220. Clamping happens when drawing; the state and the defaults keep what was
    // set.
    panels_->setSidebarWidth(500);
    panels_->setInspectorWidth(100);
    auto w = fenster(1200);
    EXPECT_EQ(w->sidebarSpalte()->width(), 300);
    EXPECT_EQ(w->inspectorSpalte()->width(), 220);
    EXPECT_EQ(panels_->sidebarWidth(), 500);
    EXPECT_EQ(defaults().number("kelvo.KelvoCAD.panel.inspectorWidth"), 100);
    // Once migrated, a narrow window draws the stored 500 at its maximum.
    defaults().setBoolean("kelvo." + AppIdentity::mainBundleIdentifier() + ".sidebarSchmal.migriert.v1",
                          true);
    auto schmal = fenster(1200, leer(), true);
    // A narrow sidebar ends at 200 instead of 300. With the flag set beforehand the showing leaves
    // the stored 500 alone; it is cut for drawing only.
    EXPECT_EQ(schmal->sidebarSpalte()->width(), 200);
    EXPECT_EQ(panels_->sidebarWidth(), 500);
}

// Here the flag is still missing, so the showing itself rewrites the stored 240 to 160 and then
// sets the flag. This differs from clamping, which would have drawn 200 and stored nothing.
TEST_F(KelvoWindowTest, ANarrowSidebarWindowMigratesTheStoredWidthWhenItFirstShows) {
    panels_->setSidebarWidth(240);
    auto w = fenster(1200, leer(), true);
    EXPECT_EQ(w->sidebarSpalte()->width(), 160);
    EXPECT_EQ(defaults().number("kelvo.KelvoCAD.panel.sidebarWidth"), 160);
    EXPECT_EQ(
        defaults().boolean("kelvo." + AppIdentity::mainBundleIdentifier() + ".sidebarSchmal.migriert.v1"),
        true);
}

TEST_F(KelvoWindowTest, DoubleClickingAHandleRestoresTheColumnDefault) {
    panels_->setSidebarWidth(290);
    panels_->setInspectorWidth(400);
    auto w = fenster(1200);
    // The double click contains plain presses and releases without a move. They must not count as
    // a drag, or they would write a width of their own.
    QTest::mouseDClick(w->sidebarHandle(), Qt::LeftButton, {}, QPoint(4, 20));
    QTest::mouseDClick(w->inspectorHandle(), Qt::LeftButton, {}, QPoint(4, 20));
    EXPECT_EQ(panels_->sidebarWidth(), 240);
    EXPECT_EQ(panels_->inspectorWidth(), 260);
    EXPECT_EQ(defaults().number("kelvo.KelvoCAD.panel.inspectorWidth"), 260);
    // The narrow sidebar has a default of its own. Showing this window has already migrated the
    // restored 240 to 160, and the double click keeps it there rather than going back to 240.
    auto schmal = fenster(1200, leer(), true);
    QTest::mouseDClick(schmal->sidebarHandle(), Qt::LeftButton, {}, QPoint(4, 20));
    EXPECT_EQ(panels_->sidebarWidth(), 160);
}

TEST_F(KelvoWindowTest, DraggingAHandleWritesTheClampedWidth) {
    // The inspector's handle sits on its left edge, so the sign of the movement turns round: 50 px
    // to the right makes 240 + 50 = 290 for the sidebar, but 260 - 50 = 210 for the inspector,
    // which is raised to its minimum of 220. To the left it grows to 310.
    const struct {
        bool inspector;
        double start;
        int dx;
        int dy;
        double erwartet;
    } faelle[] = {
        {false, 240, 50, 0, 290},
        {true, 260, 50, 0, 220},
        {true, 260, -50, 0, 310},
        {false, 240, 0, 0, 240}, // under 1 px
        // Straight down is a drag too: it writes the start width clamped into the range.
        {false, 500, 0, 5, 300},
    };
    auto w = fenster(1200);
    for (const auto& fall : faelle) {
        // Every case writes its start width directly before the press, so no case depends on the
        // result of the one before, though all share one window.
        ResizeHandle* griff = fall.inspector ? w->inspectorHandle() : w->sidebarHandle();
        if (fall.inspector)
            panels_->setInspectorWidth(fall.start);
        else
            panels_->setSidebarWidth(fall.start);
        QTest::mousePress(griff, Qt::LeftButton, {}, QPoint(4, 20));
        QTest::mouseMove(griff, QPoint(4 + fall.dx, 20 + fall.dy));
        QTest::mouseRelease(griff, Qt::LeftButton, {}, QPoint(4 + fall.dx, 20 + fall.dy));
        // Read after the release, so the release must not apply the distance again: in the first
        // case that would end at the limit of 300 instead of 290.
        EXPECT_EQ(fall.inspector ? panels_->inspectorWidth() : panels_->sidebarWidth(), fall.erwartet)
            << fall.start << " by " << fall.dx << ", " << fall.dy;
    }
    // The last inspector case left 310 and the cases after it touch the sidebar alone, so this
    // compares the drawn column with the written width.
    EXPECT_EQ(w->inspectorSpalte()->width(), 310);
}

TEST_F(KelvoWindowTest, TheHandleReadsAndAdjustsThroughAccessibility) {
    auto w = fenster(1200);
    auto* sidebar = QAccessible::queryAccessibleInterface(w->sidebarHandle());
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(sidebar->text(QAccessible::Name),
              QString::fromStdString(L10n::resolve("inspector.column.resize")));
    // If the lookup handed back the bare key, the comparison above would hold all the same; this
    // line rules that out.
    EXPECT_NE(sidebar->text(QAccessible::Name), QStringLiteral("inspector.column.resize"));
    panels_->setInspectorWidth(259.7);
    // The value is read out in whole pixels, cut and not rounded: 259.7 becomes 259, not 260.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w->inspectorHandle())->text(QAccessible::Value), "259");
    // The starts lie 10 and 5 px from the limits, so the results show that the accessible actions
    // stop at 300 and 200. They do not fix the size of one step.
    panels_->setSidebarWidth(290);
    w->sidebarHandle()->zugangsAktion(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(panels_->sidebarWidth(), 300);
    panels_->setSidebarWidth(205);
    w->sidebarHandle()->zugangsAktion(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(panels_->sidebarWidth(), 200);
}

TEST_F(KelvoWindowTest, TheSidebarToggleInvertsTheStoredFlagEvenInANarrowWindow) {
    // At 600 px the sidebar is hidden for lack of room, yet its button stays active, because it
    // shows the stored flag and not what is drawn. A click therefore turns the flag off although
    // no column disappears.
    auto w = fenster(600);
    EXPECT_TRUE(w->sidebarToggle()->aktiv());
    QTest::mouseClick(w->sidebarToggle(), Qt::LeftButton);
    EXPECT_FALSE(panels_->isSidebarVisible());
    EXPECT_EQ(defaults().boolean("kelvo.KelvoCAD.panel.sidebar"), false);
    EXPECT_FALSE(w->sidebarToggle()->aktiv());
    QTest::mouseClick(w->inspectorToggle(), Qt::LeftButton);
    EXPECT_EQ(defaults().boolean("kelvo.KelvoCAD.panel.inspector"), false);
    EXPECT_EQ(w->sidebarToggle()->tooltipText(),
              QString::fromStdString(L10n::resolve("shell.panel.sidebar")));
}

// Two things are kept apart here: isVisible() of a column changes in the same call as the flag,
// while the width or a picture of the column catches up through the animation.
TEST_F(KelvoWindowTest, ColumnsComeAndGoOver150msEaseInOutWhileTheirStateChangesAtOnce) {
    panels_->setSidebarWidth(260);
    auto w = fenster(1200);
    QApplication::processEvents();
    // The argument picks the side: false is the sidebar, true the inspector. Each has its own
    // animation, so both can run at once.
    QVariantAnimation* seite = w->spaltenAnimation(false);
    EXPECT_EQ(seite->duration(), 150);
    EXPECT_EQ(seite->easingCurve().type(), QEasingCurve::InOutQuad);
    // The first layout does not animate.
    EXPECT_NE(seite->state(), QAbstractAnimation::Running);
    EXPECT_EQ(w->sidebarSpalte()->width(), 260);

    panels_->setSidebarVisible(false);
    // The real column is already hidden while the animation runs; what still moves is a picture of
    // it.
    EXPECT_FALSE(w->sidebarSpalte()->isVisible());
    EXPECT_EQ(seite->state(), QAbstractAnimation::Running);
    ASSERT_TRUE(test::laeuftAus(seite));
    // The picture of the gone column went with the animation.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The picture is a label placed beside the column in the same parent. One left behind would
    // stay on screen over the main row, hence the search among the direct children.
    EXPECT_EQ(w->sidebarSpalte()->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(),
              0);

    panels_->setSidebarVisible(true);
    EXPECT_TRUE(w->sidebarSpalte()->isVisible());
    EXPECT_EQ(seite->state(), QAbstractAnimation::Running);
    test::haltBeiHalb(seite);
    // Halfway, the width only has to lie strictly between nothing and the full 260; the exact
    // pixel is left open.
    const int mitte = w->sidebarSpalte()->width();
    EXPECT_GT(mitte, 0);
    EXPECT_LT(mitte, 260);
    ASSERT_TRUE(test::laeuftAus(seite));
    EXPECT_EQ(w->sidebarSpalte()->width(), 260);
    // A change while one runs ends the running one where it was heading.
    panels_->setInspectorVisible(false);
    // Off, on and a new sidebar width follow each other without a turn of the event loop. The
    // second call meets an inspector that is still leaving, and the end must match the last flags
    // and widths, not the interrupted step.
    panels_->setInspectorVisible(true);
    panels_->setSidebarWidth(280);
    EXPECT_EQ(w->inspectorSpalte()->isVisible(), true);
    ASSERT_TRUE(test::laeuftAus(seite));
    ASSERT_TRUE(test::laeuftAus(w->spaltenAnimation(true)));
    EXPECT_EQ(w->sidebarSpalte()->width(), 280);
    // This test never sets an inspector width, so the column comes back with the default from the
    // design tokens.
    EXPECT_EQ(w->inspectorSpalte()->width(), static_cast<int>(DesignTokens::Layout::inspectorWidth));
}

TEST_F(KelvoWindowTest, AColumnThatComesSlidesItsWholeContentInFromItsEdge) {
    panels_->setSidebarWidth(260);
    panels_->setInspectorWidth(300);
    auto* links = new QWidget;
    auto* rechts = new QWidget;
    auto w = fenster(1200, mit([&](KelvoWindowSlots& p) {
                         p.sidebar = links;
                         p.inspector = rechts;
                     }));
    QApplication::processEvents();
    // From the left the content's right part shows first, from the right its left part; the
    // content keeps its full width all the way.
    const struct {
        bool inspector;
        QWidget* inhalt;
        int breite;
    } faelle[] = {{false, links, 260}, {true, rechts, 300}};
    for (const auto& fall : faelle) {
        QWidget* spalte = fall.inspector ? w->inspectorSpalte() : w->sidebarSpalte();
        QVariantAnimation* animation = w->spaltenAnimation(fall.inspector);
        // Switches the flag of the side under test, so both columns go through the same steps.
        const auto zeigen = [&](bool an) {
            if (fall.inspector)
                panels_->setInspectorVisible(an);
            else
                panels_->setSidebarVisible(an);
        };
        zeigen(false);
        // The leaving has to end first, so that the coming starts from a closed column and not
        // from an interrupted one.
        ASSERT_TRUE(test::laeuftAus(animation));
        zeigen(true);
        ASSERT_EQ(animation->state(), QAbstractAnimation::Running);
        test::haltBeiHalb(animation);
        const int sichtbar = spalte->width();
        ASSERT_GT(sichtbar, 0) << fall.inspector;
        ASSERT_LT(sichtbar, fall.breite) << fall.inspector;
        EXPECT_EQ(fall.inhalt->width(), fall.breite) << fall.inspector;
        // With, say, 130 of 260 px open, the sidebar's content sits at x = 130 - 260 = -130 and
        // shows its right half. The inspector's content stays at 0 and its right part is cut off.
        EXPECT_EQ(fall.inhalt->x(), fall.inspector ? 0 : sichtbar - fall.breite);
        ASSERT_TRUE(test::laeuftAus(animation));
        // At rest no offset may remain, or the column would show its content shifted.
        EXPECT_EQ(fall.inhalt->geometry(), QRect(0, 0, fall.breite, spalte->height())) << fall.inspector;
    }
}

TEST_F(KelvoWindowTest, TheMeasurementPaletteFadesAndMovesFromTheBottomEdge) {
    auto* palette = new QLabel(QStringLiteral("mass"));
    palette->setFixedSize(200, 30);
    auto w = fenster(1000, mit([&](KelvoWindowSlots& p) { p.measurementPalette = palette; }));
    QApplication::processEvents();
    QVariantAnimation* animation = w->paletteAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_NE(animation->state(), QAbstractAnimation::Running) << "the first layout does not animate";
    ASSERT_TRUE(palette->isVisible());
    const QRect ruhe = palette->geometry();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. The
    // palette rests 9 px above the canvas's lower edge.
    EXPECT_EQ(ruhe.bottom() + 1, w->canvas()->height() - 9);
    // The opacity effect exists only while the palette moves; without one it is drawn fully
    // opaque, hence 1.0.
    const auto deckkraft = [&] {
        auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(palette->graphicsEffect());
        return effekt ? effekt->opacity() : 1.0;
    };

    // Leaving: still drawn while it sinks and fades, hidden at the end.
    panels_->setMeasurementPaletteVisible(false);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    test::haltBeiHalb(animation);
    // Unlike a column, the palette itself stays visible until its animation ends, since it is the
    // widget and not a picture that fades.
    EXPECT_TRUE(palette->isVisible());
    EXPECT_GT(palette->y(), ruhe.y());
    EXPECT_LT(deckkraft(), 1.0);
    EXPECT_GT(deckkraft(), 0.0);
    ASSERT_TRUE(test::laeuftAus(animation));
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(palette->graphicsEffect(), nullptr);

    // Coming: from below the edge, transparent, to its place, opaque.
    panels_->setMeasurementPaletteVisible(true);
    EXPECT_TRUE(palette->isVisible());
    // The margins of 1 px and 0.05 still hold if the animation has already made a first tiny step.
    EXPECT_GE(palette->y(), w->canvas()->height() - 1);
    EXPECT_LT(deckkraft(), 0.05);
    test::haltBeiHalb(animation);
    EXPECT_GT(palette->y(), ruhe.y());
    EXPECT_LT(palette->y(), w->canvas()->height());
    ASSERT_TRUE(test::laeuftAus(animation));
    EXPECT_EQ(palette->geometry(), ruhe);
    // The effect must be gone at rest after coming as well as after leaving, not merely stand at
    // 1.0.
    EXPECT_EQ(palette->graphicsEffect(), nullptr);
    EXPECT_EQ(animation->duration(), 200);
    EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::InOutQuad);
}

TEST_F(KelvoWindowTest, TheHeaderDropsTheAppNameEnding) {
    const auto cad = AppIdentity::cad();
    const QString name = QString::fromStdString(cad.name);
    // The ending is a space, an en dash, a space and the app's name. A title that is just the name
    // becomes empty. A plain hyphen does not count, and without an identity there is no name to
    // drop.
    const struct {
        QString titel;
        std::optional<AppIdentity> identity;
        QString erwartet;
    } faelle[] = {
        {QStringLiteral("Haus \u2013 ") + name, cad, QStringLiteral("Haus")},
        {name, cad, QString()},
        {QStringLiteral("Haus - ") + name, cad, QStringLiteral("Haus - ") + name},
        {QStringLiteral("Haus \u2013 ") + name, std::nullopt, QStringLiteral("Haus \u2013 ") + name},
    };
    for (const auto& fall : faelle) {
        // These windows are never shown, so the title's visibility is asked relative to the
        // window; isVisible() would be false for each case.
        KelvoWindow w(fall.titel, fall.identity, *panels_, false, leer(), themes_.get());
        ASSERT_NE(w.headerTitel(), nullptr);
        EXPECT_EQ(w.headerTitel()->accessibleName(), fall.erwartet) << fall.titel.toStdString();
        // An empty title is not shown at all.
        EXPECT_EQ(w.headerTitel()->isVisibleTo(&w), !fall.erwartet.isEmpty()) << fall.titel.toStdString();
    }
}

TEST_F(KelvoWindowTest, EmptySlotsFallBackAsTheTableSays) {
    auto* palette = new QLabel(QStringLiteral("mass"));
    palette->setFixedSize(200, 30);
    auto w = fenster(1000, mit([&](KelvoWindowSlots& p) { p.measurementPalette = palette; }), false,
                     QStringLiteral("Haus \u2013 ") + QString::fromStdString(AppIdentity::cad().name));
    EXPECT_EQ(w->contextRow(), nullptr);
    ASSERT_NE(w->headerTitel(), nullptr);
    EXPECT_EQ(w->headerTitel()->accessibleName(), "Haus");
    // The status row keeps the full title with the app's name; only the header shortens it.
    EXPECT_EQ(w->statusBar()->findChild<QWidget*>("kelvoWindow.status.title")->accessibleName(), w->title());
    // The window tells the shared panel state whether it was given a palette, so that the state
    // knows if there is one to switch.
    EXPECT_TRUE(panels_->hatMassPalette());
    EXPECT_TRUE(palette->isVisible());
    // Bottom centre of the canvas, 9 px above its lower edge.
    EXPECT_EQ(palette->geometry(),
              QRect((w->canvas()->width() - 200) / 2, w->canvas()->height() - 9 - 30, 200, 30));
    panels_->setMeasurementPaletteVisible(false);
    ASSERT_TRUE(test::laeuftAus(w->paletteAnimation())); // after its fade
    EXPECT_FALSE(palette->isVisible());

    auto* werkzeuge = new QLabel(QStringLiteral("zoom"));
    auto* kontext = new QLabel(QStringLiteral("context"));
    // The palette left out: the nine-slot form.
    auto ohne =
        fenster(1000, {nullptr, nullptr, werkzeuge, nullptr, nullptr, nullptr, nullptr, nullptr, kontext});
    // The first window with its palette is still alive, but the window built last decides what the
    // shared state says.
    EXPECT_FALSE(panels_->hatMassPalette());
    // With a toolbar in its slot the header has no title, while the first window, which left that
    // slot empty, showed one.
    EXPECT_EQ(ohne->headerTitel(), nullptr);
    EXPECT_EQ(ohne->contextRow(), kontext);
    // The context row starts directly under the header, which is 36 px high.
    EXPECT_EQ(kontext->y(), 36);
    // A toolbar keeps its width while it fits, and scrolls once the header is narrower.
    EXPECT_EQ(werkzeuge->width(), werkzeuge->sizeHint().width());
    auto* breit = new QLabel(QString(200, QLatin1Char('x')));
    auto eng = fenster(700, mit([&](KelvoWindowSlots& p) { p.toolbar = breit; }));
    const auto* mitte = eng->findChild<QWidget*>("kelvoWindow.header.center");
    ASSERT_NE(mitte, nullptr);
    EXPECT_LT(mitte->width(), breit->sizeHint().width());
    // The label keeps the width it asks for although the space around it is narrower, so it is
    // scrolled and not squeezed.
    EXPECT_GE(breit->width(), breit->sizeHint().width());
    // Scrolling must not cost height: the header stays at 36 px.
    EXPECT_EQ(eng->headerRow()->height(), 36);
}

TEST_F(KelvoWindowTest, TheIdentityReachesTheThemeManagerOnlyWhenItDiffers) {
    int aenderungen = 0;
    // The manager reports several properties; only identity counts here, so changes of the theme
    // do not disturb the number.
    const auto token = themes_->subscribe([&](ThemeManager::Property p) {
        if (p == ThemeManager::Property::identity) ++aenderungen;
    });
    auto w = fenster(1000);
    EXPECT_EQ(themes_->identity(), AppIdentity::cad());
    EXPECT_EQ(aenderungen, 1);
    // The identity's accent tints the shell; the rest of the environment theme stays.
    EXPECT_EQ(kelvoTheme(w->headerRow()).accent, AppIdentity::cad().accentColor);
    EXPECT_EQ(kelvoTheme(w->headerRow()).backgroundPrimary, kelvoTheme(w.get()).backgroundPrimary);
    // A second showing hands over the same identity, which must not notify the subscribers again.
    w->hide();
    w->show();
    EXPECT_EQ(aenderungen, 1);
    // A window without an identity is a difference too: showing it clears the one the first window
    // had set.
    KelvoWindow ohne(QStringLiteral("x"), std::nullopt, *panels_, false, leer(), themes_.get());
    ohne.show();
    EXPECT_EQ(themes_->identity(), std::nullopt);
    // The callback refers to a local counter while the manager lives on until TearDown, so it has
    // to be removed before this function ends.
    themes_->unsubscribe(token);
}

TEST_F(KelvoWindowTest, OnlyTheFirstShowingTakesTheFocusFromATextField) {
    auto* feld = new QLineEdit;
    KelvoWindow w(QStringLiteral("Plan"), std::nullopt, *panels_, false,
                  mit([&](KelvoWindowSlots& p) { p.headerLeading = feld; }), themes_.get());
    // From here the timer behind the second look moves only through vorruecken(), so the test
    // neither waits for real time nor depends on the machine's speed.
    w.fokusNachpruefung().setVonHand(true);
    w.resize(1000, 600);
    w.show();
    // hasFocus() is true only inside the active window, so without this the checks for a missing
    // focus would pass for the wrong reason.
    QApplication::setActiveWindow(&w);
    feld->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(feld->hasFocus());
    // A focus the platform hands out late goes at the second look.
    feld->setFocus();
    // The second look must still be pending after the first one has run, otherwise advancing the
    // time would do nothing.
    ASSERT_TRUE(w.fokusNachpruefung().isActive());
    w.fokusNachpruefung().vorruecken(400);
    EXPECT_FALSE(feld->hasFocus());
    w.hide();
    w.show();
    // The same steps as at the first showing, now with the opposite result: the field keeps the
    // focus because a later showing takes nothing away.
    QApplication::setActiveWindow(&w);
    feld->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(feld->hasFocus());
    EXPECT_FALSE(w.fokusNachpruefung().isActive()) << "no second look after a later showing";
}

TEST_F(KelvoWindowTest, AShowingLeavesTheFocusOfOtherWindows) {
    QWidget anderes;
    auto* fremd = new QLineEdit(&anderes);
    anderes.show();
    QApplication::processEvents(); // the platform's activations first
    fremd->setFocus();
    // focusWidget() is the field a window remembers for itself. It holds even when another window
    // is active, where hasFocus() would be false.
    ASSERT_EQ(anderes.focusWidget(), fremd);
    KelvoWindow w(QStringLiteral("Plan"), std::nullopt, *panels_, false, leer(), themes_.get());
    w.fokusNachpruefung().setVonHand(true);
    w.resize(1000, 600);
    w.show();
    QApplication::processEvents();
    // Both looks have passed by now, the one after the showing and the delayed one.
    w.fokusNachpruefung().vorruecken(400);
    EXPECT_EQ(anderes.focusWidget(), fremd) << "someone typing in another window keeps the field";
}

// The counterpart to the line edit in the same slot: a QPlainTextEdit is left alone at the first
// look and at the second.
TEST_F(KelvoWindowTest, AMultiLineEditorKeepsTheFirstFocus) {
    auto* notiz = new QPlainTextEdit;
    KelvoWindow w(QStringLiteral("Plan"), std::nullopt, *panels_, false,
                  mit([&](KelvoWindowSlots& p) { p.headerLeading = notiz; }), themes_.get());
    w.fokusNachpruefung().setVonHand(true);
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    notiz->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(notiz->hasFocus());
    w.fokusNachpruefung().vorruecken(400);
    EXPECT_TRUE(notiz->hasFocus());
}

TEST_F(KelvoWindowTest, TheNarrowSidebarMigratesOnce) {
    const std::string flagge = "kelvo." + AppIdentity::mainBundleIdentifier() + ".sidebarSchmal.migriert.v1";
    panels_->setSidebarWidth(240);
    // The returned window is not kept, so it is shown and destroyed within this line. What remains
    // is what the showing wrote to the shared state.
    fenster(1200, leer(), true);
    EXPECT_EQ(panels_->sidebarWidth(), 160);
    EXPECT_EQ(defaults().boolean(flagge), true);
    // With the flag set, 260 stays stored although a narrow sidebar draws at most 200; a width
    // chosen after the migration is not rewritten.
    panels_->setSidebarWidth(260);
    fenster(1200, leer(), true);
    EXPECT_EQ(panels_->sidebarWidth(), 260);
    defaults().remove(flagge);
    // 200 still fits a narrow sidebar, so it is not turned into 160. The flag is set nevertheless,
    // which ends the matter for later windows.
    panels_->setSidebarWidth(200);
    fenster(1200, leer(), true);
    EXPECT_EQ(panels_->sidebarWidth(), 200);
    EXPECT_EQ(defaults().boolean(flagge), true);
    // A window with the wide sidebar leaves both the width and the flag alone.
    defaults().remove(flagge);
    panels_->setSidebarWidth(240);
    fenster(1200);
    EXPECT_EQ(panels_->sidebarWidth(), 240);
    // An absent flag and a stored false are different results; asking for has_value() shows that
    // nothing was written at all.
    EXPECT_FALSE(defaults().boolean(flagge).has_value());
}

TEST(CanvasContainerTest, LaysTheOverlayBottomRightAndCentresASmallContent) {
    CanvasContainer box(nullptr, nullptr);
    auto* inhalt = new QWidget;
    inhalt->setMaximumSize(300, 200);
    auto* ueber = new QWidget;
    ueber->setFixedSize(100, 40);
    box.setContent(inhalt);
    box.setOverlay(ueber);
    box.resize(800, 600);
    box.show();
    // 9 px from both edges: 800 - 100 - 9 = 691 and 600 - 40 - 9 = 551.
    EXPECT_EQ(ueber->geometry(), QRect(691, 551, 100, 40));
    // A content with a maximum size is centred: (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200.
    EXPECT_EQ(inhalt->geometry(), QRect(250, 200, 300, 200));
    // The trailing corner is the left one from right to left, and back again.
    box.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(ueber->geometry(), QRect(9, 551, 100, 40));
    box.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(ueber->geometry(), QRect(691, 551, 100, 40));
    auto* gross = new QWidget;
    gross->setMinimumSize(1000, 700);
    box.setContent(gross);
    // The same centring gives negative positions for a content that cannot shrink: (800 - 1000) /
    // 2 = -100 and (600 - 700) / 2 = -50.
    EXPECT_EQ(gross->geometry(), QRect(-100, -50, 1000, 700));
    // Cut at the container's edges.
    EXPECT_EQ(box.grab().size(), QSize(800, 600));
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/shell"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        setKelvoTheme(&box, *theme);
        // A plain QWidget paints no background by itself; without this the palette set next would
        // leave no accent colour to measure.
        ueber->setAutoFillBackground(true);
        ueber->setPalette(QPalette(qColor(theme->accent)));
        const QImage bild = box.grab().toImage();
        ASSERT_TRUE(bild.save(ordner.filePath(
            QStringLiteral("canvas-container-%1.png").arg(QString::fromStdString(theme->name)))));
        // The overlay covers x from 691 to 790 and y from 551 to 590. The four points are its
        // first and last pixel and a neighbour just outside each corner, so a shift by one pixel
        // shows.
        EXPECT_EQ(bild.pixel(691, 551), qColor(theme->accent).rgb());
        EXPECT_EQ(bild.pixel(690, 551), qColor(theme->backgroundPrimary).rgb());
        EXPECT_EQ(bild.pixel(790, 590), qColor(theme->accent).rgb());
        EXPECT_EQ(bild.pixel(791, 591), qColor(theme->backgroundPrimary).rgb());
    }
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        // This local name hides the helper leer() inside the loop. With neither content nor
        // overlay the container must still paint its own background.
        CanvasContainer leer(nullptr, nullptr);
        setKelvoTheme(&leer, *theme);
        leer.resize(200, 100);
        EXPECT_EQ(leer.grab().toImage().pixelColor(100, 50), qColor(theme->backgroundPrimary));
    }
}

// The whole shell at 1000 × 600 in both themes, for review; header and status row measured.
TEST_F(KelvoWindowTest, WritesTheShellPictures) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/shell"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        // New widgets for each theme, as each round builds a window of its own that takes them
        // into its slots.
        auto* inhalt = new QLabel(QStringLiteral("canvas"));
        inhalt->setAlignment(Qt::AlignCenter);
        auto w =
            fenster(1000, mit([&](KelvoWindowSlots& p) {
                        p.content = inhalt;
                        p.statusTrailing = new QLabel(QStringLiteral("100 %"));
                    }),
                    false, QStringLiteral("Haus \u2013 ") + QString::fromStdString(AppIdentity::cad().name));
        // The manager of the fixture is dark, so the light picture depends on setting the theme on
        // the window itself, after it is shown and before it is grabbed.
        setKelvoTheme(w.get(), *theme);
        const QImage bild = w->grab().toImage();
        ASSERT_TRUE(bild.save(
            ordner.filePath(QStringLiteral("shell-%1.png").arg(QString::fromStdString(theme->name)))));
        EXPECT_EQ(w->headerRow()->geometry(), QRect(0, 0, 1000, 36));
        // The status row takes the lowest 26 px: 600 - 26 = 574.
        EXPECT_EQ(w->statusBar()->geometry(), QRect(0, 574, 1000, 26));
        // No context row: the main row starts right under the header.
        EXPECT_EQ(w->sidebarSpalte()->mapTo(w.get(), QPoint(0, 0)).y(), 36);
        // Row 35 is the last of the header's 36 rows and holds its separator line. Row 4 is
        // checked next, above the title text, to get the plain header colour.
        EXPECT_EQ(bild.pixel(500, 35), qColor(theme->separator).rgb());
        EXPECT_EQ(bild.pixel(500, 4), qColor(DesignTokens::Color::backgroundHeader(*theme)).rgb());
        // The point lies inside the sidebar column. The one after it lies in the canvas, well
        // above the centred label, so no text falls on the measured pixel.
        EXPECT_EQ(bild.pixel(100, 300), qColor(theme->backgroundSecondary).rgb());
        EXPECT_EQ(bild.pixel(500, 100), qColor(theme->backgroundPrimary).rgb());
    }
}

} // namespace kelvo_window_tests
