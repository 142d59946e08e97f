// The Panels submenu offscreen: items, shortcuts, panel entries, reset and the panel keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteSteuerung.hpp"
#include "KelvoUI/qt/palettes/KelvoViewCommands.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

using namespace kelvo::ui;

namespace {

// Drives KelvoViewCommands against real state objects that share one set of test defaults. SetUp
// builds the layout store, the detach state and the panel state; a test then calls befehle() with
// its own options to get the commands, changes state or triggers actions, and compares the menu
// through eintraege(). The layout store starts under the app id "Kelvo", but configuring the panel
// state moves it to "KelvoCAD", which is why the reset test finds its entries under that key.
class ViewCommandsTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        layout_ = std::make_unique<PanelLayoutStore>(defaults(), "Kelvo");
        dock_ = std::make_unique<KelvoPanelDetachState>(defaults());
        state_ = std::make_unique<KelvoPanelState>(defaults(), layout_.get());
        state_->configure("KelvoCAD");
        dock_->configure("KelvoCAD");
    }
    // Releases users before what they use: the commands refer to all three state objects, and the
    // panel state holds a plain pointer to the layout store. The base fixture goes last because
    // these objects were built on its defaults.
    void TearDown() override {
        befehle_.reset();
        state_.reset();
        dock_.reset();
        layout_.reset();
        DefaultsTest::TearDown();
    }
    // Sets layout and dock itself, overwriting what the caller put there, so tests fill in only
    // the other options. A second call replaces the commands object, and a reference from the
    // first call is then dangling.
    KelvoViewCommands& befehle(KelvoViewCommands::Optionen optionen = {}) {
        optionen.layout = layout_.get();
        optionen.dock = dock_.get();
        befehle_ = std::make_unique<KelvoViewCommands>(*state_, std::move(optionen));
        return *befehle_;
    }
    // The menu's items as "text[shortcut]" with "*" for a check mark, "-" for a separator; the shortcut
    // is what the menu shows after the tab or the action's own.
    std::vector<std::string> eintraege() {
        // Brings the menu up to date first, so that state changed just before the call is already
        // in the list. A test that wants to see an update arrive by itself must read the action
        // directly instead.
        befehle_->aktualisieren();
        std::vector<std::string> liste;
        for (const QAction* a : befehle_->panelsMenu()->actions()) {
            if (a->isSeparator()) {
                liste.emplace_back("-");
                continue;
            }
            // Example: a checked action with the text "Inspector", a tab and "Ctrl+2" becomes
            // "Inspector[Ctrl+2]*". An action that had both a tab part and a shortcut of its own
            // would show two brackets and fail the comparison.
            const QStringList teile = a->text().split(QLatin1Char('\t'));
            std::string e = teile[0].toStdString();
            if (teile.size() > 1) e += "[" + teile[1].toStdString() + "]";
            if (!a->shortcut().isEmpty()) e += "[" + a->shortcut().toString().toStdString() + "]";
            if (a->isChecked()) e += "*";
            liste.push_back(e);
        }
        return liste;
    }

    // Declared in order of dependence, so plain member destruction would also release the commands
    // first. befehle_ stays null until befehle() is called, and eintraege() must not run before
    // that.
    std::unique_ptr<PanelLayoutStore> layout_;
    std::unique_ptr<KelvoPanelDetachState> dock_;
    std::unique_ptr<KelvoPanelState> state_;
    std::unique_ptr<KelvoViewCommands> befehle_;
};

using Liste = std::vector<std::string>;

} // namespace

TEST_F(ViewCommandsTest, ItemsFollowTheWindowsPalettesWithDefaultShortcuts) {
    auto& b = befehle();
    EXPECT_EQ(b.panelsMenu()->title(), "Panels");
    // Being visible is not enough to be listed: the tool palette item appears only once the state
    // says that the window has such a palette.
    state_->setToolPaletteVisible(true);
    EXPECT_EQ(eintraege(), (Liste{"Sidebar[Ctrl+1]*", "Inspector[Ctrl+2]*"}));
    state_->setHatToolPalette(true);
    state_->setHatMassPalette(true);
    state_->setInspectorVisible(false);
    EXPECT_EQ(eintraege(), (Liste{"Sidebar[Ctrl+1]*", "Inspector[Ctrl+2]", "Tool Palette[Ctrl+Alt+4]*",
                                  "Measurement Palette[Ctrl+4]*"}));

    // The inspector was hidden above, so one trigger has to show it again, set the check mark
    // without a refresh and store the value under the configured app id.
    b.aktion("view.toggleInspector")->trigger();
    EXPECT_TRUE(state_->isInspectorVisible());
    EXPECT_TRUE(b.aktion("view.toggleInspector")->isChecked());
    EXPECT_EQ(defaults().boolean("kelvo.KelvoCAD.panel.inspector"), true);
    EXPECT_EQ(b.aktion("view.commandPalette"), nullptr);
}

TEST_F(ViewCommandsTest, MeasurementCommandWinsOverTheToggle) {
    int gelaufen = 0;
    KelvoViewCommands::Optionen optionen;
    // With this callback the item is listed although setHatMassPalette was never called. It
    // carries no check mark, and triggering it runs the callback and leaves the palette's
    // visibility as it was.
    optionen.massPaletteAktion = [&] { ++gelaufen; };
    auto& b = befehle(optionen);
    EXPECT_EQ(eintraege(), (Liste{"Sidebar[Ctrl+1]*", "Inspector[Ctrl+2]*", "Measurement Palette[Ctrl+4]"}));
    b.aktion("view.toggleMeasurementPalette")->trigger();
    EXPECT_EQ(gelaufen, 1);
    EXPECT_TRUE(state_->isMeasurementPaletteVisible());
}

TEST_F(ViewCommandsTest, AKeymapWithoutABindingLeavesTheItemWithoutShortcut) {
    KeymapManager keymap("KelvoCAD", defaults());
    // The inspector has no binding here and must not fall back to Ctrl+2. The tool palette has
    // one, but its key name gives no menu shortcut, so its item stays bare as well.
    keymap.setKeymap(Keymap{"KelvoCAD",
                            "eigen",
                            {{"view.toggleSidebar", {"b", {ModifierFlags::command | ModifierFlags::shift}}},
                             {"view.toggleToolPalette", {"hyperspace", {ModifierFlags::command}}}}});
    KelvoViewCommands::Optionen optionen;
    optionen.keymap = &keymap;
    auto& b = befehle(optionen);
    state_->setHatToolPalette(true);
    EXPECT_EQ(eintraege(), (Liste{"Sidebar[Ctrl+Shift+B]*", "Inspector*", "Tool Palette*"}));
    keymap.setKeymap(Keymap{"KelvoCAD", "leer", {}});
    QCoreApplication::processEvents(); // the change reaches the items without asking
    // Read straight from the action, because eintraege() refreshes the menu and would hide an
    // update that never came.
    EXPECT_EQ(b.aktion("view.toggleSidebar")->text(), "Sidebar");
    EXPECT_EQ(eintraege(), (Liste{"Sidebar*", "Inspector*", "Tool Palette*"}));
}

TEST_F(ViewCommandsTest, RegisteredPanelsFollowWithTheirTogglesAndReset) {
    befehle();
    // Without registered panels there are no separators and no reset item.
    EXPECT_EQ(eintraege(), (Liste{"Sidebar[Ctrl+1]*", "Inspector[Ctrl+2]*"}));
    layout_->registriere("cad.panel.a", "Ebenen");
    layout_->registriere("cad.panel.b", "Geschosse");
    EXPECT_EQ(eintraege(), (Liste{"Sidebar[Ctrl+1]*", "Inspector[Ctrl+2]*", "-", "Ebenen*", "Geschosse*", "-",
                                  "Reset Panel Layout"}));
    // Hiding b through its toggle gives it an entry of order 0: it now leads.
    befehle_->panelsMenu()->actions()[4]->trigger();
    // Index 4 counts the separator: Sidebar 0, Inspector 1, separator 2, Ebenen 3, Geschosse 4.
    EXPECT_FALSE(layout_->istSichtbar("cad.panel.b"));
    EXPECT_EQ(eintraege(), (Liste{"Sidebar[Ctrl+1]*", "Inspector[Ctrl+2]*", "-", "Geschosse", "Ebenen*", "-",
                                  "Reset Panel Layout"}));
}

TEST_F(ViewCommandsTest, ResetDocksFloatingPanelsAndForgetsEntriesOnly) {
    KELVO_JQ_NOETIG();
    befehle();
    layout_->registriere("p", "P");
    layout_->setzeSichtbar("p", false);
    dock_->anwenden({{"p"}, {"q"}, {"p", "q"}, {}});
    dock_->setzeRahmenJeKonstellation({{"S", {{"p", kelvo::json::JSONValue::parse("{}")}}}});
    state_->setSidebarVisible(false);
    // Confirms that the key exists before the reset, so that its absence afterwards proves a
    // removal.
    EXPECT_EQ(jq(R"(has("kelvo.panels.KelvoCAD"))"), "true");

    const auto menue = eintraege();
    // Must hold before the last action is triggered, or the test would run some other item.
    ASSERT_EQ(menue.back(), "Reset Panel Layout");
    befehle_->panelsMenu()->actions().back()->trigger();

    // The reset treats its stores differently: the layout key is removed, while the detached list
    // is kept as an empty array. The hidden sidebar and the frames stored for "S" have to survive.
    EXPECT_TRUE(dock_->abgekoppelt().empty());
    EXPECT_EQ(jq(R"(has("kelvo.panels.KelvoCAD"))"), "false");
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.detached"])"), "[]");
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panel.sidebar"])"), "false");
    EXPECT_EQ(jq(R"(.["kelvo.KelvoCAD.panels.framesByDisplay"] | keys)"), R"(["S"])");
    // The panel is visible again because it has no entry any more; its registration is not part of
    // what is reset.
    EXPECT_TRUE(layout_->istSichtbar("p"));
    EXPECT_EQ(layout_->registrierte().size(), 1u);
}

TEST_F(ViewCommandsTest, OneKeyPressTogglesOnce) {
    QMainWindow fenster;
    KelvoViewCommands::Optionen optionen;
    optionen.fenster = &fenster;
    befehle(optionen);
    // With the menu in the bar, a press could reach both the menu action and the window's panel
    // key handling. Two toggles would cancel out and leave the sidebar visible, which the check
    // after the first press would catch.
    fenster.menuBar()->addMenu(befehle_->panelsMenu());
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));

    QTest::keyClick(&fenster, Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(state_->isSidebarVisible());
    EXPECT_EQ(defaults().boolean("kelvo.KelvoCAD.panel.sidebar"), false);
    // The tool palette item is not in the menu, yet its key still reaches the window's action.
    QTest::keyClick(&fenster, Qt::Key_4, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(state_->isToolPaletteVisible());
    QTest::keyClick(&fenster, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(state_->isSidebarVisible());
}

namespace {

// Takes the focus and notes every key press that reaches it, bare modifiers left out.
class PanelTastenEmpfaenger : public QWidget {
public:
    PanelTastenEmpfaenger() { setFocusPolicy(Qt::StrongFocus); }
    std::vector<std::string> tasten;

protected:
    // QTest::keyClick with a modifier also sends a press of the modifier key itself. Without the
    // filter, Ctrl+Backspace would be noted as two presses. The base class is not called, so noted
    // presses stay accepted and do not travel on to a parent.
    void keyPressEvent(QKeyEvent* event) override {
        const int k = event->key();
        if (k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt || k == Qt::Key_Meta) return;
        tasten.push_back(QKeySequence(event->keyCombination()).toString().toStdString());
    }
};

} // namespace

TEST_F(ViewCommandsTest, PanelKeysAreDecidedByCharacterAndGoNoFurther) {
    KeymapManager keymap("KelvoCAD", defaults());
    keymap.setKeymap(Keymap{"KelvoCAD",
                            "eigen",
                            {{"view.toggleSidebar", {"backspace", {ModifierFlags::command}}},
                             {"view.toggleInspector", {"i", {ModifierFlags::command}}}}});
    QMainWindow fenster;
    auto* inhalt = new PanelTastenEmpfaenger;
    fenster.setCentralWidget(inhalt);
    KelvoViewCommands::Optionen optionen;
    optionen.keymap = &keymap;
    optionen.fenster = &fenster;
    befehle(optionen);
    fenster.menuBar()->addMenu(befehle_->panelsMenu());
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    inhalt->setFocus();

    // A key name never matches: the press reaches the content and the menu shows no key for it.
    QTest::keyClick(inhalt, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_TRUE(state_->isSidebarVisible());
    EXPECT_EQ(inhalt->tasten, std::vector<std::string>{"Ctrl+Backspace"});
    // A matching press toggles once and never reaches the content.
    QTest::keyClick(inhalt, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(state_->isInspectorVisible());
    EXPECT_EQ(inhalt->tasten.size(), 1u);
    EXPECT_EQ(eintraege(), (Liste{"Sidebar*", "Inspector[Ctrl+I]"}));

    // Another window's key presses are not this window's panel keys.
    PanelTastenEmpfaenger anderes;
    anderes.show();
    QApplication::setActiveWindow(&anderes);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    QTest::keyClick(&anderes, Qt::Key_I, Qt::ControlModifier);
    // The inspector was already hidden by the earlier press, so a wrongly handled key would have
    // shown it again.
    EXPECT_FALSE(state_->isInspectorVisible());
    EXPECT_EQ(anderes.tasten, std::vector<std::string>{"Ctrl+I"});
}

TEST_F(ViewCommandsTest, CommandPaletteItemOnlyWithItsSwitchAndItsKeyTogglesThePalette) {
    EXPECT_EQ(befehle().befehlspalette(), nullptr);
    QMainWindow fenster;
    KelvoViewCommands::Optionen optionen;
    optionen.fenster = &fenster;
    optionen.befehlspalette = true;
    auto& b = befehle(optionen);
    ASSERT_NE(b.befehlspalette(), nullptr);
    EXPECT_EQ(b.befehlspalette()->shortcut(), QKeySequence("Ctrl+K"));
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    // The controller is shared by the whole process. The second press therefore also closes the
    // palette again before the window goes away.
    auto& steuerung = KelvoBefehlsPaletteSteuerung::shared();
    QTest::keyClick(&fenster, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(steuerung.zeigtIn(&fenster));
    QTest::keyClick(&fenster, Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(steuerung.sichtbar());
}

TEST_F(ViewCommandsTest, MenuPicture) {
    befehle();
    state_->setHatToolPalette(true);
    state_->setHatMassPalette(true);
    state_->setToolPaletteVisible(false);
    layout_->registriere("cad.panel.ebenen", "Ebenen");
    layout_->registriere("cad.panel.geschosse", "Geschosse");
    layout_->setzeSichtbar("cad.panel.geschosse", false);
    // This test does not go through eintraege(), so it has to refresh the menu itself before
    // measuring and grabbing it.
    befehle_->aktualisieren();
    QMenu* menue = befehle_->panelsMenu();
    menue->adjustSize();

    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/panels"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    const QImage bild = menue->grab().toImage();
    ASSERT_TRUE(bild.save(ordner.filePath(QStringLiteral("panels-menu.png"))));
    // Seven rows of text and two separators, wide enough for the longest title, and not blank.
    EXPECT_GT(bild.height(), 7 * QFontMetrics(menue->font()).height());
    EXPECT_GT(bild.width(),
              QFontMetrics(menue->font()).horizontalAdvance(QStringLiteral("Reset Panel Layout")));
    // Looks at every second pixel in both directions. More than two colours are required, so a
    // plain fill fails, and so does a fill with a single frame colour.
    std::set<QRgb> farben;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            farben.insert(bild.pixel(x, y));
    EXPECT_GT(farben.size(), 2u);
}
