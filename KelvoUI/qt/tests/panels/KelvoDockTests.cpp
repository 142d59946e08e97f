// The docks end to end offscreen: floating windows and their remembered frames, the re-dock check,
// the detachable sections' menus, drops between docks, the add menu and tab groups.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <type_traits>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/DetachableInspectorSection.hpp"
#include "KelvoUI/qt/panels/DetachablePanelSection.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/KelvoDockGriff.hpp"
#include "KelvoUI/qt/panels/KelvoDockHost.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"
#include "KelvoUI/qt/panels/KelvoTabGroup.hpp"
#include "KelvoUI/qt/panels/KelvoTabGroupZustand.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"

using namespace kelvo::ui;

// Tabs and extra menu entries are made only from their three values.
static_assert(!std::is_default_constructible_v<KelvoTabReiter>);
static_assert(!std::is_default_constructible_v<KelvoTabMenuEintrag>);
// A dock panel is made from its five fields; side and expansion have no value of their own.
static_assert(!std::is_default_constructible_v<KelvoDockPanel>);

namespace kelvo_dock_tests {

using Ids = std::vector<std::string>;

// Returns a factory rather than a widget, because a panel's content is made anew when it changes
// between dock and window. The text is captured by value, so the factory can outlive the caller's
// string.
PanelInhalt etikett(const QString& text) {
    return [text] { return new QLabel(text); };
}

// The fixture joins the layout store, which knows what is shown or hidden, with the detach state,
// which knows order, floating windows and frames. Both work on the same test defaults, so a test
// can compare what the docks show with what was stored.
class DockTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        layout_ = std::make_unique<PanelLayoutStore>(defaults(), "KelvoCAD");
        zustand_ = std::make_unique<KelvoPanelDetachState>(defaults());
        zustand_->configure("KelvoCAD");
        KelvoTabGroupZustand::setDefaults(defaults());
        InspectorSectionZustand::setDefaults(defaults());
        // The re-dock check looks at the cursor, so it starts at a spot outside both docks; the
        // test window begins at (200, 100).
        QCursor::setPos(5, 5);
    }
    void TearDown() override {
        hosts_.clear();
        zustand_.reset();
        layout_.reset();
        // No event loop runs between tests, and processEvents called outside one does not carry
        // out deleteLater. Delivering these deletions here removes such widgets before the base
        // tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefaultsTest::TearDown();
    }

    // Panels a, b on the left and c, d on the right; the two docks side by side in one window.
    void zweiDocks(bool platziert = true) {
        std::vector<KelvoDockPanel> panels;
        for (const auto& [id, seite] :
             std::vector<std::pair<std::string, KelvoDockSeite>>{{"a", KelvoDockSeite::links},
                                                                 {"b", KelvoDockSeite::links},
                                                                 {"c", KelvoDockSeite::rechts},
                                                                 {"d", KelvoDockSeite::rechts}})
            panels.push_back({id, QString::fromStdString(id).toUpper(), seite, true, etikett("Inhalt")});
        // Without this call neither side has a stored order, and the docks place the panels by
        // their own side field. One test needs that state.
        if (platziert) z().anwenden({{"a", "b"}, {"c", "d"}, {}, {}});
        fenster_ = std::make_unique<QWidget>();
        // In screen coordinates the left dock covers x 200 to 449 and the right one 950 to 1199,
        // both y 100 to 799. The cursor positions in the drag tests are chosen against these
        // ranges.
        fenster_->setGeometry(200, 100, 1000, 700);
        links_ = new KelvoDockHost(KelvoDockSeite::links, panels, *zustand_, layout_.get(), fenster_.get());
        links_->setGeometry(0, 0, 250, 700);
        rechts_ = new KelvoDockHost(KelvoDockSeite::rechts, panels, *zustand_, layout_.get(), fenster_.get());
        rechts_->setGeometry(750, 0, 250, 700);
        fenster_->show();
        // A failed ASSERT leaves only this helper, not the test, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE before they use the dock pointers.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster_.get()));
    }

    // Fetches the state through the pointer on each call, so it stays right after a test has
    // replaced the object to play a restart.
    KelvoPanelDetachState& z() { return *zustand_; }

    std::unique_ptr<PanelLayoutStore> layout_;
    std::unique_ptr<KelvoPanelDetachState> zustand_;
    std::vector<std::unique_ptr<QWidget>> hosts_;
    std::unique_ptr<QWidget> fenster_;
    KelvoDockHost* links_ = nullptr;
    KelvoDockHost* rechts_ = nullptr;
};

// Keeps the menu's order, so comparisons check the sequence of the entries as well as their
// presence.
Ids keys(const std::vector<KelvoAbkoppelSektion::MenueEintrag>& menue) {
    Ids ids;
    for (const auto& e : menue)
        ids.push_back(e.key);
    return ids;
}

// Plays a drag from entry to drop in the target's own coordinates. True means that both the entry
// and the drop were accepted; a refused entry ends it at once, as no drop would follow.
bool abgelegt(QWidget* ziel, const QString& text, QPoint wo) {
    QMimeData daten;
    daten.setText(text);
    // A drop reaches the widget that took the drag's entry.
    QDragEnterEvent eintritt(wo, Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &eintritt);
    if (!eintritt.isAccepted()) return false;
    QDropEvent ereignis(QPointF(wo), Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &ereignis);
    return ereignis.isAccepted();
}

} // namespace kelvo_dock_tests

using namespace kelvo_dock_tests;

TEST_F(DockTest, DetachingCentresTheWindowAndAMoveIsRememberedPerScreenSet) {
    KELVO_JQ_NOETIG();
    z().abkoppeln("p", "P", {320, 420}, etikett("Inhalt"));
    QWidget* f = z().fenster("p");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // Centred on a 1920 × 1080 screen: (1920 − 320) / 2 = 800 and (1080 − 420) / 2 = 330.
    EXPECT_EQ(f->geometry(), QRect(800, 330, 320, 420));
    EXPECT_TRUE(f->windowFlags() & Qt::Tool);
    EXPECT_EQ(f->windowTitle(), "P");
    // Opening is no move of the user's: nothing remembered yet. Offscreen queues the window system's
    // reports at once, so one pass delivers them.
    QApplication::processEvents();
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.dock"].rahmen)"), "{}");

    f->move(100, 100);
    // The move is reported by the window system and may arrive later, so the test waits for the
    // frame to be stored instead of reading it straight away.
    QTRY_VERIFY_WITH_TIMEOUT(z().dock().rahmen.contains("p"), 60000);
    // The key is built from the names and indices of both screens, so another set of screens has
    // frames of its own. The relative x stored below it is 100 / 1920.
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.framesByDisplay"] | keys)"), R"(["Links#0+Rechts#1"])");
    EXPECT_EQ(
        jq(R"(.["kelvo.KelvoCAD.panels.framesByDisplay"][].p | [.relativ.x, .bildschirm, .ansicht.art])"),
        R"([0.052083333333333336,"Links#0","p"])");
    // y-up: 1080 − (100 + 420).
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.dock"].rahmen.p)"),
              R"({"x":100,"y":560,"width":320,"height":420,"bildschirm":"Links"})");
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.detached"])"), R"(["p"])");

    // A second detach opens no second window.
    z().abkoppeln("p", "P", {320, 420}, etikett("Inhalt"));
    z().stelleWiederHer("p", "P", {320, 420}, etikett("Inhalt"));
    EXPECT_EQ(z().fenster("p"), f);
    z().stelleWiederHer("q", "Q", {320, 420}, etikett("Inhalt"));
    // Restoring opens a window only for a panel already marked as detached. "q" never was, so the
    // call leaves it without one.
    EXPECT_EQ(z().fenster("q"), nullptr);
}

TEST_F(DockTest, AFloatingPanelReopensAtItsRememberedFrameAfterARestart) {
    z().abkoppeln("p", "P", {320, 420}, etikett("Inhalt"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(z().fenster("p")));
    // x = 2000 lies beyond the first screen's 1920, so the restart also has to bring back a place
    // on the other screen.
    z().fenster("p")->setGeometry(2000, 50, 400, 300);
    QTRY_VERIFY_WITH_TIMEOUT(z().dock().rahmen.contains("p"), 60000);
    // Destroying the state and making a new one over the same defaults plays the restart: what the
    // new object knows can only come from the store.
    zustand_.reset();

    zustand_ = std::make_unique<KelvoPanelDetachState>(defaults());
    zustand_->configure("KelvoCAD");
    EXPECT_TRUE(z().istAbgekoppelt("p"));
    // The stored mark alone opens no window, since the state has no content to fill it with. That
    // comes with the section, whose placeholder asks for the window once shown.
    EXPECT_EQ(z().fenster("p"), nullptr);
    // Its section's placeholder brings the window back when shown.
    DetachablePanelSection sektion("p", "P", true, {}, {}, {}, {}, z(), etikett("Inhalt"), layout_.get());
    sektion.show();
    ASSERT_NE(z().fenster("p"), nullptr);
    EXPECT_EQ(z().fenster("p")->geometry(), QRect(2000, 50, 400, 300));
    // While the panel floats, its place in the dock holds a placeholder with a dock button and no
    // section.
    EXPECT_EQ(sektion.sektion(), nullptr);
    ASSERT_NE(sektion.andockKnopf(), nullptr);
    EXPECT_EQ(sektion.andockKnopf()->objectName(), "panel.dock.p");
}

TEST_F(DockTest, ReleasedOverTheRightDockThePanelDocksThereButNotWhileAButtonIsHeld) {
    ASSERT_NO_FATAL_FAILURE(zweiDocks());
    links_->zeile("a")->abkoppeln();
    QWidget* f = z().fenster("a");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_NE(links_->zeile("a")->platzhalter(), nullptr);

    // Still dragging: the check keeps looking and docks nothing.
    z().setZeitgeberVonHand(true);
    // Screen position (1050, 700): within the right dock and below its rows, so the panel is put
    // at the end.
    const QPoint ueberRechts = rechts_->mapToGlobal(QPoint(100, 600));
    QCursor::setPos(ueberRechts);
    // This press stands for the button held while a title bar is dragged; the check reads the
    // application's button state, not the floating window's events.
    QTest::mousePress(fenster_->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    f->move(900, 300);
    // The move starts the check, but its report may come later. With the timers driven by hand,
    // the check then stays pending until the test advances it.
    QTRY_VERIFY_WITH_TIMEOUT(z().andockPruefung("a") && z().andockPruefung("a")->isActive(), 60000);
    KelvoZeitgeber& pruefung = *z().andockPruefung("a");
    EXPECT_EQ(pruefung.interval(), KelvoPanelDetachState::pruefVerzug);
    // Three full intervals pass with the button down. Each look finds it held, leaves the panel
    // floating and starts the timer again, so a long drag is not docked halfway.
    for (int blick = 0; blick < 3; ++blick) {
        pruefung.vorruecken(KelvoPanelDetachState::pruefVerzug);
        EXPECT_TRUE(z().istAbgekoppelt("a"));
        EXPECT_TRUE(pruefung.isActive()) << "looks again";
    }
    EXPECT_EQ(z().fenster("a"), f);

    QTest::mouseRelease(fenster_->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    // The release was sent at (5, 5) of the window, so the cursor is put over the right dock again
    // before the check takes its next look.
    QCursor::setPos(ueberRechts);
    pruefung.vorruecken(KelvoPanelDetachState::pruefVerzug);
    EXPECT_FALSE(z().istAbgekoppelt("a"));
    EXPECT_EQ(z().dock().rechts, (Ids{"c", "d", "a"}));
    EXPECT_EQ(z().fenster("a"), nullptr);
    // The state changes at once, but the docks may rebuild their rows later, hence the wait before
    // the visible panels are compared.
    QTRY_COMPARE_WITH_TIMEOUT(rechts_->sichtbare(), (Ids{"c", "d", "a"}), 60000);
    EXPECT_EQ(links_->sichtbare(), Ids{"b"});
}

TEST_F(DockTest, AMoveOverNoDockKeepsItFloatingAndClosingDocksItAtItsPlace) {
    ASSERT_NO_FATAL_FAILURE(zweiDocks());
    // Without a target panel, a move goes to the end of the side. Moving b and then a turns the
    // order into b, a, which differs from the panels' own order, so docking b again must go by the
    // stored place.
    z().verschiebe("b", KelvoDockSeite::links, std::nullopt, {});
    z().verschiebe("a", KelvoDockSeite::links, std::nullopt, {});
    links_->zeile("b")->abkoppeln();
    QWidget* f = z().fenster("b");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    z().setZeitgeberVonHand(true);
    // Right of both docks and below the window, so the check finds no dock under the cursor.
    QCursor::setPos(1500, 900);
    f->move(1400, 700);
    QTRY_VERIFY_WITH_TIMEOUT(z().andockPruefung("b") && z().andockPruefung("b")->isActive(), 60000);
    z().andockPruefung("b")->vorruecken(KelvoPanelDetachState::pruefVerzug);
    EXPECT_TRUE(z().istAbgekoppelt("b"));
    EXPECT_FALSE(z().andockPruefung("b")->isActive()) << "released over no dock: the check is done";

    // Closing the window means docking, not hiding: b returns to first place, ahead of a, and not
    // to the end.
    f->close();
    EXPECT_FALSE(z().istAbgekoppelt("b"));
    EXPECT_EQ(z().fenster("b"), nullptr);
    EXPECT_EQ(z().dock().links, (Ids{"b", "a"}));
    // The last frame stays remembered for the next detach.
    ASSERT_TRUE(z().dock().rahmen.contains("b"));
    EXPECT_EQ(z().dock().rahmen.at("b").x, 1400);
    // The section in the dock may be rebuilt after the state has changed, so the test waits for
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(links_->zeile("b")->sektion() != nullptr, 60000);
}

TEST_F(DockTest, DockMenusFollowTheSideAndWhetherThePanelFloats) {
    ASSERT_NO_FATAL_FAILURE(zweiDocks());
    // A docked panel is offered the other side only, since it already stands on this one.
    // Floating, it is offered both sides and neither detaching nor hiding.
    EXPECT_EQ(keys(links_->zeile("a")->dockMenue()),
              (Ids{"panel.dock.rechts", "panel.detach", "panel.hide"}));
    EXPECT_EQ(keys(rechts_->zeile("c")->dockMenue()),
              (Ids{"panel.dock.links", "panel.detach", "panel.hide"}));
    ASSERT_NE(links_->zeile("a")->sektion()->griff(), nullptr);
    // The grip carries the bare panel id as its drag text, which is the same text the docks accept
    // in a drop.
    EXPECT_EQ(links_->zeile("a")->sektion()->griff()->ziehText(), "a");

    links_->zeile("a")->abkoppeln();
    EXPECT_EQ(keys(links_->zeile("a")->dockMenue()), (Ids{"panel.dock.links", "panel.dock.rechts"}));
    // What a screen reader meets: a group with the three dock commands, docked or floating.
    for (KelvoAbkoppelSektion* sektion : {static_cast<KelvoAbkoppelSektion*>(links_->zeile("a")),
                                          static_cast<KelvoAbkoppelSektion*>(rechts_->zeile("c"))}) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(sektion);
        ASSERT_NE(zugang, nullptr);
        EXPECT_EQ(zugang->role(), QAccessible::Grouping) << sektion->panelID();
        ASSERT_NE(zugang->actionInterface(), nullptr);
        EXPECT_EQ(zugang->actionInterface()->actionNames(),
                  (QStringList{"Dock Left", "Dock Right", "Detach Panel"}))
            << sektion->panelID();
    }

    // Choosing "dock right" for the floating panel docks it at the end of the right dock.
    links_->zeile("a")->dockMenue()[1].aktion();
    // Index 1 is "panel.dock.rechts" in the floating menu. The indices follow the order checked
    // above, so a change to that order also changes which action runs here.
    EXPECT_FALSE(z().istAbgekoppelt("a"));
    EXPECT_EQ(z().fenster("a"), nullptr);
    EXPECT_EQ(z().dock().rechts, (Ids{"c", "d", "a"}));

    // Hiding touches the layout store only.
    rechts_->zeile("c")->dockMenue()[2].aktion();
    EXPECT_FALSE(layout_->istSichtbar("c"));
    // The hidden panel keeps its place in the order, so it can come back between its old
    // neighbours.
    EXPECT_EQ(z().dock().rechts, (Ids{"c", "d", "a"}));

    // Outside a dock: no side entries and no grip.
    DetachablePanelSection frei("x", "X", true, {}, {}, {}, {}, z(), etikett("Inhalt"), layout_.get());
    EXPECT_EQ(keys(frei.dockMenue()), (Ids{"panel.detach", "panel.hide"}));
    EXPECT_EQ(frei.sektion()->griff(), nullptr);
    frei.abkoppeln();
    // Once detached outside a dock there are no sides to offer, and the remaining entries are for
    // docked panels only, so the menu is empty.
    EXPECT_TRUE(frei.dockMenue().empty());
}

// A panel titled by a key takes the new language's text everywhere the title shows; a fixed title stays.
TEST_F(DockTest, TitlesOfKeysFollowALanguageChange) {
    KelvoDockPanel a{"a", "veraltet", KelvoDockSeite::links, true, etikett("Inhalt")};
    // The key wins over the given title: "veraltet" must not appear anywhere below. The keys are
    // borrowed from the menu texts because those have known translations.
    a.titelSchluessel = "panel.detach";
    KelvoDockPanel b{"b", "B", KelvoDockSeite::links, true, etikett("Inhalt")};
    KelvoDockPanel c{"c", "veraltet", KelvoDockSeite::links, true, etikett("Inhalt")};
    c.titelSchluessel = "panel.dock.links";
    z().anwenden({{"a", "b", "c"}, {}, {}, {}});
    QWidget fenster;
    auto* host = new KelvoDockHost(KelvoDockSeite::links, {a, b, c}, z(), layout_.get(), &fenster);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // The two hidden panels fill the add menu and a floats, so one language change covers the
    // placeholder, the window title, the menu and the layout store's titles.
    layout_->setzeSichtbar("b", false);
    layout_->setzeSichtbar("c", false);
    host->zeile("a")->abkoppeln();
    QCoreApplication::processEvents();
    ASSERT_NE(host->zeile("a")->andockKnopf(), nullptr);

    L10n::setOverrideLanguage(AppLanguage::de);
    QEvent wechsel(QEvent::LanguageChange);
    // Setting the language alone changes no title already shown; the docks take the new texts when
    // this event reaches the application.
    QCoreApplication::sendEvent(qApp, &wechsel);
    QCoreApplication::processEvents();
    // The override is lifted before the checks, so a failed ASSERT cannot leave later tests in
    // German. The expected texts stay German because no second LanguageChange is sent.
    L10n::setOverrideLanguage(AppLanguage::system);

    EXPECT_EQ(host->zeile("a")->accessibleName(), "Panel lösen");
    ASSERT_NE(host->zeile("a")->andockKnopf(), nullptr);
    EXPECT_EQ(host->zeile("a")->andockKnopf()->text(), "Andocken");
    ASSERT_NE(z().fenster("a"), nullptr);
    EXPECT_EQ(z().fenster("a")->windowTitle(), "Panel lösen");
    z().andocken("a");
    QCoreApplication::processEvents();
    ASSERT_NE(host->zeile("a")->sektion(), nullptr);
    // Docking shows the section again after the override has gone, yet its header is German: the
    // title is the text taken at the language change, not a new lookup.
    EXPECT_EQ(host->zeile("a")->sektion()->kopf()->accessibleName(), "Panel lösen");
    QStringList menue;
    for (QAction* eintrag : host->hinzufuegen()->menu()->actions())
        menue << eintrag->text();
    EXPECT_EQ(menue, (QStringList{"B", "Links andocken"}));
    std::vector<std::string> namen;
    for (const auto& r : layout_->registrierte())
        namen.push_back(r.titel);
    EXPECT_NE(std::find(namen.begin(), namen.end(), "Links andocken"), namen.end());
}

TEST_F(DockTest, InspectorSectionOffersNoHidingAndFloatsWithItsOwnSection) {
    // The host has no panels of its own; it only gives the section a right-hand dock as parent.
    // The menu therefore offers the left side alone.
    KelvoDockHost host(KelvoDockSeite::rechts, {}, z(), layout_.get());
    auto* sektion = new DetachableInspectorSection("i", "Masse", true, z(), etikett("Inhalt"), &host);
    // Unlike DetachablePanelSection, this section is given no layout store, so there is nothing to
    // hide it in and no hide entry.
    EXPECT_EQ(keys(sektion->dockMenue()), (Ids{"panel.dock.links", "panel.detach"}));
    ASSERT_NE(sektion->sektion(), nullptr);
    sektion->abkoppeln();
    EXPECT_EQ(keys(sektion->dockMenue()), (Ids{"panel.dock.links", "panel.dock.rechts"}));
    ASSERT_NE(z().fenster("i"), nullptr);
    auto* imFenster = z().fenster("i")->findChild<InspectorSection*>();
    ASSERT_NE(imFenster, nullptr);
    // The window holds a section of its own, not the docked one moved over. Both use the same key,
    // and that is how the expansion passes between them.
    EXPECT_EQ(imFenster->speicherKey(), InspectorSectionZustand::key("Masse", "i"));
    // Collapsing in the window writes the key the docked section reads when it is made anew.
    imFenster->umschalten();
    // Docking closes the window, so imFenster must not be used from here on; the collapsed state
    // is read from the section made anew in the dock.
    sektion->andockKnopf()->click();
    EXPECT_EQ(z().fenster("i"), nullptr);
    ASSERT_NE(sektion->sektion(), nullptr);
    EXPECT_FALSE(sektion->sektion()->isExpanded());
}

TEST_F(DockTest, DropsBetweenDocksTakeOnlyKnownPanels) {
    ASSERT_NO_FATAL_FAILURE(zweiDocks());
    EXPECT_FALSE(abgelegt(rechts_, "foo", QPoint(100, 650)));
    EXPECT_FALSE(abgelegt(rechts_, "", QPoint(100, 650)));
    const QPoint aufD = rechts_->zeile("d")->geometry().center();
    // A panel dropped on itself is refused, so the order stays untouched.
    EXPECT_FALSE(abgelegt(rechts_, "d", aufD));
    EXPECT_EQ(z().dock().rechts, (Ids{"c", "d"}));

    EXPECT_TRUE(abgelegt(rechts_, "a\nb", aufD));
    // Only the first line of the text counts: a moves and b stays on the left. Dropped on the
    // centre of d, a lands before d.
    EXPECT_EQ(rechts_->sichtbare(), (Ids{"c", "a", "d"}));
    EXPECT_EQ(links_->sichtbare(), Ids{"b"});
    // At the end of an emptied dock.
    EXPECT_TRUE(abgelegt(links_, "c", QPoint(100, 650)));
    // y = 650 lies below the last row, so each drop appends: c first, then d behind it.
    EXPECT_TRUE(abgelegt(links_, "d", QPoint(100, 650)));
    EXPECT_EQ(links_->sichtbare(), (Ids{"b", "c", "d"}));
    EXPECT_EQ(rechts_->sichtbare(), Ids{"a"});
}

TEST_F(DockTest, HiddenPanelsComeBackThroughTheAddMenu) {
    ASSERT_NO_FATAL_FAILURE(zweiDocks());
    EXPECT_EQ(links_->hinzufuegen()->objectName(), "dock.links.add");
    EXPECT_EQ(rechts_->hinzufuegen()->objectName(), "dock.rechts.add");
    EXPECT_FALSE(links_->hinzufuegen()->isVisible());
    // Both docks are given all four panels, yet four are registered and not eight: the same id
    // registered again adds no second entry.
    EXPECT_EQ(layout_->registrierte().size(), 4u);

    layout_->setzeSichtbar("b", false);
    EXPECT_TRUE(links_->hinzufuegen()->isVisible());
    // A dock offers only the hidden panels of its own side. b belongs to the left, so the right
    // dock's button stays away.
    EXPECT_FALSE(rechts_->hinzufuegen()->isVisible());
    const auto eintraege = links_->hinzufuegen()->menu()->actions();
    ASSERT_EQ(eintraege.size(), 1);
    EXPECT_EQ(eintraege[0]->text(), "B");
    EXPECT_EQ(links_->hinzufuegen()->text(), "+ Panel");
    {
        // 6 points of padding left and right and 4 above and below, around the plain menu button.
        QToolButton blank;
        blank.setText(links_->hinzufuegen()->text());
        blank.setFont(links_->hinzufuegen()->font());
        blank.setAutoRaise(true);
        blank.setPopupMode(QToolButton::InstantPopup);
        blank.setMenu(new QMenu(&blank));
        EXPECT_EQ(links_->hinzufuegen()->sizeHint(), blank.sizeHint() + QSize(12, 8));
        // The button keeps its natural size and is not stretched to the dock's width of 250.
        EXPECT_EQ(links_->hinzufuegen()->size(), links_->hinzufuegen()->sizeHint());
    }
    eintraege[0]->trigger();
    EXPECT_TRUE(layout_->istSichtbar("b"));
    EXPECT_FALSE(links_->hinzufuegen()->isVisible());

    // Another panel set is registered again and shown.
    links_->setPanels({{"e", "E", KelvoDockSeite::links, true, etikett("Inhalt")}});
    // Registrations add up: the four earlier panels stay known and e makes five, although the left
    // dock now shows only e.
    EXPECT_EQ(layout_->registrierte().size(), 5u);
    // e is missing from the stored order of the left side, which names a and b, and is shown there
    // because of its own side field.
    EXPECT_EQ(links_->sichtbare(), Ids{"e"});
}

TEST_F(DockTest, StandardGroupsAreTabGroupsNamedPerApp) {
    EXPECT_EQ(kennung(KelvoStandardGruppe::ebenen, "KelvoCAD"), "KelvoCAD.panel.ebenen");
    EXPECT_EQ(standardGruppe("farbe"), KelvoStandardGruppe::farbe);
    // Names are matched with their exact case, and an unknown one gives no value instead of some
    // default group.
    EXPECT_EQ(standardGruppe("Farbe"), std::nullopt);
    const std::vector<KelvoTabReiter> reiter{{"a", "A", [] { return new QLabel("A"); }},
                                             {"b", "B", [] { return new QLabel("B"); }}};
    const auto panel = KelvoDockPanel::gruppe(KelvoStandardGruppe::ebenen, "KelvoCAD", KelvoDockSeite::rechts,
                                              true, reiter, {});
    EXPECT_EQ(panel.id, "KelvoCAD.panel.ebenen");
    EXPECT_EQ(panel.titel, "Layers");
    EXPECT_NE(KelvoDockPanel::gruppe(KelvoStandardGruppe::ebenen, "KelvoPLAN", KelvoDockSeite::rechts, true,
                                     reiter, {})
                  .id,
              panel.id);

    // Each call of the factory makes an independent group widget. Both carry the same group id, so
    // they stand for one group shown in two windows of the app.
    std::unique_ptr<QWidget> eins(panel.inhalt());
    std::unique_ptr<QWidget> zwei(panel.inhalt());
    auto* g1 = qobject_cast<KelvoTabGroup*>(eins.get());
    auto* g2 = qobject_cast<KelvoTabGroup*>(zwei.get());
    ASSERT_TRUE(g1 && g2);
    EXPECT_EQ(g1->gruppe(), "KelvoCAD.ebenen");
    EXPECT_EQ(g1->reiterKnoepfe()[0]->objectName(), "tabgroup.KelvoCAD.ebenen.a");
    EXPECT_EQ(g1->menueKnopf()->objectName(), "tabgroup.KelvoCAD.ebenen.menue");
    const auto gewaehlt = [](QAbstractButton* knopf) {
        return QAccessible::queryAccessibleInterface(knopf)->state().selected;
    };
    EXPECT_TRUE(gewaehlt(g1->reiterKnoepfe()[0]));
    EXPECT_FALSE(gewaehlt(g1->reiterKnoepfe()[1]));

    // To assistive tools: one group of buttons, each focusable, the chosen one selected and the
    // others not even selectable.
    QAccessibleInterface* gruppe = QAccessible::queryAccessibleInterface(g1);
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(gruppe->role(), QAccessible::Grouping);
    QAccessibleInterface* erster = QAccessible::queryAccessibleInterface(g1->reiterKnoepfe()[0]);
    ASSERT_NE(erster, nullptr);
    EXPECT_EQ(erster->role(), QAccessible::Button);
    EXPECT_TRUE(erster->state().focusable);
    EXPECT_TRUE(erster->state().selected);
    const QAccessible::State zweiter = QAccessible::queryAccessibleInterface(g1->reiterKnoepfe()[1])->state();
    EXPECT_FALSE(zweiter.selected);
    EXPECT_FALSE(zweiter.selectable);

    // A click changes only its own group and the stored choice.
    g1->reiterKnoepfe()[1]->click();
    EXPECT_EQ(g1->auswahl(), "b");
    // The click stores the choice but sends no notice, so the second widget still shows its old
    // tab. Only waehle below reaches widgets that already exist.
    EXPECT_EQ(g2->auswahl(), "a");
    EXPECT_EQ(KelvoTabGroupZustand::gewaehlt("KelvoCAD.ebenen"), "b");
    EXPECT_EQ(qobject_cast<QLabel*>(g1->aktuellerInhalt())->text(), "B");
    EXPECT_EQ(KelvoTabGroup("KelvoCAD.ebenen", reiter, {}).auswahl(), "b");

    // The notice reaches both; an unknown tab or another group changes nothing.
    KelvoTabGroupZustand::waehle("KelvoCAD.ebenen", "b");
    EXPECT_EQ(g2->auswahl(), "b");
    KelvoTabGroupZustand::waehle("KelvoCAD.ebenen", "x");
    KelvoTabGroupZustand::waehle("KelvoCAD.schrift", "a");
    EXPECT_EQ(g1->auswahl(), "b");
    EXPECT_EQ(g2->auswahl(), "b");

    // A new group seeds from the store; a stale stored id falls back to the first tab.
    KelvoTabGroupZustand::merke("KelvoCAD.ebenen", "weg");
    // merke writes the store without a notice, so the stale id is met only by a group made
    // afterwards. "weg" names none of its tabs, so it starts with the first.
    EXPECT_EQ(KelvoTabGroup("KelvoCAD.ebenen", reiter, {}).auswahl(), "a");
    // With no tabs there is nothing to fall back on, and the choice is the empty string.
    EXPECT_EQ(KelvoTabGroup("leer", {}, {}).auswahl(), "");
}

TEST_F(DockTest, TheActiveTabIsUnderlinedInThePlatformAccentNotTheThemes) {
    QWidget fenster;
    // The theme's accent is set to pure red, so an underline drawn from the theme would show as
    // (255, 0, 0) in the pixel check below.
    setKelvoTheme(&fenster, DesignTokens::Themes::dark().withAccent({1, 0, 0, 1}));
    auto* gruppe = new KelvoTabGroup("akzent", {{"a", "A", {}}, {"b", "B", {}}}, {}, &fenster);
    fenster.resize(300, 100);
    // The group is a plain child without a layout around it, so resizing the window does not size
    // it.
    gruppe->resize(300, 100);
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        QWidget* knopf = gruppe->reiterKnoepfe()[static_cast<std::size_t>(i)];
        const QImage b = knopf->grab().toImage();
        // The middle of the button's lowest pixel row, where the underline of the active tab runs.
        const QColor linie = b.pixelColor(b.width() / 2, b.height() - 1);
        if (i == 0)
            EXPECT_EQ(linie, plattformAkzent());
        else
            EXPECT_NE(linie, plattformAkzent());
        EXPECT_NE(linie, QColor(255, 0, 0));
    }
}

TEST_F(DockTest, TheGroupMenuSeparatesTabEntriesFromExtraEntriesOnly) {
    const std::vector<KelvoTabReiter> reiter{{"a", "A", {}}, {"b", "B", {}}};
    const std::vector<KelvoTabMenuEintrag> extra{{"neu", "Neu", {}}};
    struct Fall {
        std::vector<KelvoTabReiter> reiter;
        std::vector<KelvoTabMenuEintrag> extra;
        QStringList erwartet;
    };
    for (const auto& fall : std::vector<Fall>{
             {reiter, extra, {"A", "B", "|", "Neu"}}, {reiter, {}, {"A", "B"}}, {{}, extra, {"Neu"}}}) {
        KelvoTabGroup gruppe("g", fall.reiter, fall.extra);
        // The second argument is the number of leading tab entries and so tells where the
        // separator belongs. It appears only when entries stand on both sides: with 2 tabs and 1
        // extra, at index 2.
        std::unique_ptr<QMenu> menue(
            KelvoTabMenuOeffner::baue(gruppe.menueEintraege(), static_cast<int>(fall.reiter.size())));
        QStringList titel;
        for (const QAction* a : menue->actions())
            titel << (a->isSeparator() ? "|" : a->text());
        EXPECT_EQ(titel, fall.erwartet);
        if (!fall.reiter.empty()) {
            // Choosing a tab's entry is a click on its button.
            menue->actions()[1]->trigger();
            EXPECT_EQ(gruppe.auswahl(), "b");
            EXPECT_EQ(KelvoTabGroupZustand::gewaehlt("g"), "b");
        }
    }
}

TEST_F(DockTest, DockingOnASideThatWasNeverArrangedPutsThePanelAfterTheShownOnes) {
    ASSERT_NO_FATAL_FAILURE(zweiDocks(false));
    EXPECT_EQ(rechts_->sichtbare(), (Ids{"c", "d"}));
    links_->zeile("a")->dockMenue()[0].aktion();
    // The shown panels c and d are written into the order first and a follows. Storing a alone
    // would have put it ahead of them.
    EXPECT_EQ(z().dock().rechts, (Ids{"c", "d", "a"}));
    EXPECT_EQ(rechts_->sichtbare(), (Ids{"c", "d", "a"}));
}

TEST_F(DockTest, AfterScreenChangesWindowsReturnOnceToTheirRememberedFrames) {
    z().abkoppeln("p", "P", {320, 420}, etikett("Inhalt"));
    QWidget* f = z().fenster("p");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->move(100, 100);
    QTRY_VERIFY_WITH_TIMEOUT(z().dock().rahmen.contains("p"), 60000);
    QScreen* bildschirm = QGuiApplication::primaryScreen();

    // Two notices 0.3 s apart; the system's move in between is not remembered, and the frames come
    // back once the screens have been quiet for 0.6 s after the last notice.
    z().setZeitgeberVonHand(true);
    KelvoZeitgeber& ruhe = z().bildschirmRuhe();
    // The signal is emitted by hand with unchanged geometry; the notice itself starts the quiet
    // period, whatever it reports. The move after it stands for the system pushing windows about.
    emit bildschirm->availableGeometryChanged(bildschirm->availableGeometry());
    f->move(500, 500);
    QTRY_COMPARE_WITH_TIMEOUT(f->pos(), QPoint(500, 500), 60000);
    QApplication::processEvents();
    ruhe.vorruecken(300);
    // The window is already at 500, but moves during the quiet period are not taken as the user's,
    // so the remembered 100 survives.
    EXPECT_EQ(z().dock().rahmen.at("p").x, 100);
    emit bildschirm->availableGeometryChanged(bildschirm->availableGeometry());
    // With the 300 ms before, 899 ms have passed since the first notice, well over the 600 ms
    // wait. That the window still stands at 500 shows that the second notice restarted the period.
    ruhe.vorruecken(KelvoPanelDetachState::bildschirmVerzug - 1);
    QApplication::processEvents();
    EXPECT_EQ(f->pos(), QPoint(500, 500)) << "the second notice starts the quiet period anew";
    ruhe.vorruecken(1);
    EXPECT_FALSE(ruhe.isActive());
    QTRY_COMPARE_WITH_TIMEOUT(f->pos(), QPoint(100, 100), 60000);
    // Once: after that a move is the user's again.
    f->move(300, 300);
    // Once the frames are restored, the suppression has ended and a move is stored again.
    QTRY_COMPARE_WITH_TIMEOUT(z().dock().rahmen.at("p").x, 300, 60000);
}

TEST_F(DockTest, PictureOfADockWithAGroupAFloatingPanelAndTheAddMenu) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/panels"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    const std::vector<KelvoTabReiter> reiter{{"plan", "Plan", etikett("Geschosse")},
                                             {"schnitt", "Schnitt", {}}};
    const std::vector<KelvoDockPanel> panels{
        KelvoDockPanel::gruppe(KelvoStandardGruppe::ebenen, "KelvoCAD", KelvoDockSeite::links, true, reiter,
                               {}),
        {"mass", "Masse", KelvoDockSeite::links, true, etikett("Inhalt")},
        {"notiz", "Notizen", KelvoDockSeite::links, true, etikett("Inhalt")}};
    // With one panel hidden, the add menu becomes visible and can be checked in the picture.
    layout_->setzeSichtbar("notiz", false);
    // No hover fill in the picture.
    QCursor::setPos(-500, -500);
    for (const auto* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        // The host is made anew for each theme, while the detach state and the layout store are
        // shared by both rounds.
        KelvoDockHost host(KelvoDockSeite::links, panels, z(), layout_.get());
        setKelvoTheme(&host, *theme);
        host.resize(260, 300);
        host.zeile("mass")->abkoppeln();
        host.show();
        QApplication::processEvents();
        // RGB32 has no alpha to differ in, so the pixel comparison below is about colour alone.
        const QImage bild = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString datei =
            ordner.filePath("dock-" + QString::fromStdString(theme->name).toLower() + ".png");
        EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
        EXPECT_EQ(bild.size(), QSize(260, 300));
        // The placeholder's button and the add menu stand in the picture.
        const QWidget* knopf = host.zeile("mass")->andockKnopf();
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(knopf->isVisible());
        EXPECT_TRUE(host.hinzufuegen()->isVisible());
        // Not blank: the grip's bars in the header differ from the empty end of the dock.
        EXPECT_NE(bild.pixel(4, 14), bild.pixel(4, 250));
        // The shared state would otherwise still count the panel as floating in the next round,
        // which begins by detaching it again.
        z().andocken("mass");
    }
}
