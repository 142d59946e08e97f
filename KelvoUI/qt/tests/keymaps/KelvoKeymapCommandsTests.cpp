// Undo, Redo and Close offscreen, and the one owner of every key sequence.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/keymaps/KelvoKeymapCommands.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/KelvoWindowActions.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

namespace kelvo_keymap_commands_tests {

using namespace kelvo::ui;

namespace {

using M = ModifierFlags;

// Checks that the Undo, Redo and Close actions take their keys, titles and enabled state from the
// keymap manager, the window actions and the interface language, and that a key sequence claimed
// by several actions is given to just one. A test changes the manager or the window actions and
// reads the result back from the QAction objects. Verlauf signals its changes while NurUndo does
// not, which covers both ways the actions are brought up to date. The manager is new for each
// test, but the object that assigns the sequences is shared by the whole process.
class KeymapCommandsTest : public test::DefaultsTest {
protected:
    // The base class goes first because the manager is built on its defaults(). English is set
    // because the tests compare titles literally.
    void SetUp() override {
        DefaultsTest::SetUp();
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
        manager_ = std::make_unique<KeymapManager>("KelvoCAD", defaults());
    }
    // Runs in the reverse order of SetUp, so the manager is gone before the base class clears away
    // the defaults it was given. GoogleTest also calls this after a failed ASSERT, so the language
    // does not leak into the next test.
    void TearDown() override {
        manager_.reset();
        L10n::setOverrideLanguage(sprache_);
        DefaultsTest::TearDown();
    }

    // toString() gives Qt's portable text, such as "Ctrl+Shift+Z", whatever the interface
    // language; an action without a shortcut gives an empty string.
    static std::string kuerzel(const QAction* a) { return a->shortcut().toString().toStdString(); }

    // The override found before the test, put back afterwards.
    AppLanguage sprache_{};
    std::unique_ptr<KeymapManager> manager_;
};

// Undo and Redo of one document; observable, so the menus follow each edit.
class Verlauf : public KelvoBeobachtbareWindowActions {
public:
    // The returned function keeps a bare this, so it must not run after the object has been
    // destroyed.
    std::function<void()> undo() override {
        return [this] {
            // The counters change before the signal, so a listener that asks canUndo() in response
            // already sees the new state.
            --schritte;
            ++widerrufen;
            emit geaendert();
        };
    }
    std::optional<bool> canUndo() override { return schritte > 0; }
    // The name is offered only while there is a step to undo; at zero steps the menu item returns
    // to its plain title even though name is still set.
    std::optional<std::string> undoName() override { return schritte > 0 ? name : std::nullopt; }
    void bearbeite() {
        ++schritte;
        emit geaendert();
    }
    int schritte = 0;
    int widerrufen = 0;
    std::optional<std::string> name;
};

// Offers Undo without asking whether it is possible, and never signals.
struct NurUndo : KelvoWindowActions {
    // canUndo() is not overridden here, so the commands get no answer about Undo, while canRedo()
    // answers with a definite no.
    std::function<void()> undo() override {
        return [this] { ++aufrufe; };
    }
    std::optional<bool> canRedo() override { return false; }
    int aufrufe = 0;
};

} // namespace

TEST_F(KeymapCommandsTest, WithoutWindowActionsUndoAndRedoAreDisabledWithTheirKeys) {
    // The third argument asks for Undo and Redo, the fourth for Close. A command that was not
    // asked for is a null pointer, as the later tests check.
    KelvoKeymapCommands befehle(*manager_, nullptr, true, true);
    EXPECT_EQ(befehle.undo()->text(), "Undo");
    EXPECT_EQ(befehle.redo()->text(), "Redo");
    EXPECT_EQ(befehle.close()->text(), "Close");
    EXPECT_EQ(kuerzel(befehle.undo()), "Ctrl+Z");
    EXPECT_EQ(kuerzel(befehle.redo()), "Ctrl+Shift+Z");
    EXPECT_EQ(kuerzel(befehle.close()), "Ctrl+W");
    EXPECT_FALSE(befehle.undo()->isEnabled());
    EXPECT_FALSE(befehle.redo()->isEnabled());
    EXPECT_TRUE(befehle.close()->isEnabled());

    // The items follow the manager at once.
    manager_->setShortcut(KeyboardShortcut("u", {M::command}), "edit.undo");
    EXPECT_EQ(kuerzel(befehle.undo()), "Ctrl+U");
    manager_->setShortcut(std::nullopt, "edit.undo");
    EXPECT_EQ(kuerzel(befehle.undo()), "");
    // F13 has no key equivalent here. Redo has no fallback, so it ends up without a shortcut,
    // unlike Close below.
    manager_->setShortcut(KeyboardShortcut("f13", {}), "edit.redo");
    EXPECT_EQ(kuerzel(befehle.redo()), "");
    // Close keeps Ctrl+W when unbound or bound to a key without a key equivalent.
    manager_->setShortcut(std::nullopt, "file.close");
    EXPECT_EQ(kuerzel(befehle.close()), "Ctrl+W");
    // "ab" is not a single key, so the binding exists but cannot be turned into a sequence, and
    // the fallback stays.
    manager_->setShortcut(KeyboardShortcut("ab", {M::command}), "file.close");
    EXPECT_EQ(kuerzel(befehle.close()), "Ctrl+W");
    manager_->setShortcut(KeyboardShortcut("q", {M::command | M::shift}), "file.close");
    EXPECT_EQ(kuerzel(befehle.close()), "Ctrl+Shift+Q");

    // Titles follow the interface language at the next refresh.
    L10n::setOverrideLanguage(AppLanguage::de);
    // Unlike a changed shortcut, a changed language is not noticed by itself; this call fetches
    // the titles again.
    befehle.aktualisieren();
    EXPECT_EQ(befehle.undo()->text(), "Widerrufen");
    EXPECT_EQ(befehle.close()->text(), "Schließen");
}

// Close acts on the window that holds it also while no window is active, as right after a dialog
// closed and before the window manager's activation arrived; a second window stays open.
TEST_F(KeymapCommandsTest, CloseWithoutAnActiveWindowClosesTheWindowThatHoldsIt) {
    KelvoKeymapCommands befehle(*manager_, nullptr, false, true);
    QMainWindow fenster, anderes;
    QMenu datei;
    // The null pointer says that there is no save item to put Close in front of.
    befehle.fuelleDateiMenue(datei, nullptr);
    fenster.menuBar()->addMenu(&datei);
    // This ties the action to fenster. anderes never receives it, so Close can tell the two
    // windows apart.
    fenster.addAction(befehle.close());
    fenster.show();
    anderes.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // Produces the state between two activations directly, without depending on the timing of a
    // window manager.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    befehle.close()->trigger();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(anderes.isVisible());
    // The active window goes first.
    fenster.show();
    // anderes does not hold the action, yet it is closed, because an active window takes
    // precedence over the holder.
    QApplication::setActiveWindow(&anderes);
    befehle.close()->trigger();
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_FALSE(anderes.isVisible());
}

TEST_F(KeymapCommandsTest, UndoAndRedoFollowTheWindowActions) {
    Verlauf verlauf;
    KelvoKeymapCommands befehle(*manager_, &verlauf, true, false);
    EXPECT_EQ(befehle.close(), nullptr);
    EXPECT_FALSE(befehle.undo()->isEnabled());
    EXPECT_FALSE(befehle.redo()->isEnabled()); // no redo offered
    verlauf.bearbeite();
    EXPECT_TRUE(befehle.undo()->isEnabled());
    // Runs Verlauf's function: the count goes from 1 to 0, and its signal disables the item
    // without an explicit refresh.
    befehle.undo()->trigger();
    EXPECT_EQ(verlauf.widerrufen, 1);
    EXPECT_FALSE(befehle.undo()->isEnabled());

    // A named step names the item, in the interface language; without a name the plain text stays.
    verlauf.name = "Move";
    verlauf.bearbeite();
    EXPECT_EQ(befehle.undo()->text(), "Undo Move");
    EXPECT_EQ(befehle.redo()->text(), "Redo");
    L10n::setOverrideLanguage(AppLanguage::de);
    verlauf.name = "Verschieben";
    // No edit follows the new name and language here, so the refresh has to be asked for.
    befehle.aktualisieren();
    EXPECT_EQ(befehle.undo()->text(), "„Verschieben“ widerrufen");
    befehle.undo()->trigger();
    EXPECT_EQ(befehle.undo()->text(), "Widerrufen");
    L10n::setOverrideLanguage(AppLanguage::en);

    // Actions that never signal are asked again when the Edit menu is about to show.
    NurUndo nurUndo;
    KelvoKeymapCommands zweite(*manager_, &nurUndo, true, false);
    EXPECT_TRUE(zweite.undo()->isEnabled()); // no canUndo: always enabled
    EXPECT_FALSE(zweite.redo()->isEnabled());
    zweite.undo()->trigger();
    EXPECT_EQ(nurUndo.aufrufe, 1);
    QMenu bearbeiten;
    QAction* ausschneiden = bearbeiten.addAction("Cut");
    // The group goes in front of what the menu already holds: Undo, Redo, a separator, then Cut,
    // which makes four entries.
    zweite.fuelleBearbeitenMenue(bearbeiten);
    ASSERT_EQ(bearbeiten.actions().size(), 4);
    EXPECT_EQ(bearbeiten.actions()[0], zweite.undo());
    EXPECT_EQ(bearbeiten.actions()[1], zweite.redo());
    EXPECT_TRUE(bearbeiten.actions()[2]->isSeparator());
    EXPECT_EQ(bearbeiten.actions()[3], ausschneiden);
    // Sets a wrong state on purpose. Only a fresh query when the menu is about to show can enable
    // the item again.
    zweite.undo()->setEnabled(false);
    emit bearbeiten.aboutToShow();
    EXPECT_TRUE(zweite.undo()->isEnabled());

    // Without the groups nothing is added; the Close item goes before the save item.
    KelvoKeymapCommands nurSchliessen(*manager_, nullptr, false, true);
    EXPECT_EQ(nurSchliessen.undo(), nullptr);
    QMenu leer;
    // Without Undo and Redo not even a separator may be left in the menu.
    nurSchliessen.fuelleBearbeitenMenue(leer);
    EXPECT_TRUE(leer.actions().isEmpty());
    QMenu datei;
    QAction* oeffnen = datei.addAction("Open");
    QAction* sichern = datei.addAction("Save");
    nurSchliessen.fuelleDateiMenue(datei, sichern);
    EXPECT_EQ(datei.actions(), (QList<QAction*>{oeffnen, nurSchliessen.close(), sichern}));
}

TEST_F(KeymapCommandsTest, DestroyedWindowActionsCountAsAbsent) {
    auto verlauf = std::make_unique<Verlauf>();
    verlauf->bearbeite();
    KelvoKeymapCommands befehle(*manager_, verlauf.get(), true, false);
    EXPECT_TRUE(befehle.undo()->isEnabled());
    // The commands were given a plain pointer and are not told of the destruction by the test; the
    // refresh must treat the object as absent instead of calling it.
    verlauf.reset();
    befehle.aktualisieren();
    EXPECT_FALSE(befehle.undo()->isEnabled());
    befehle.undo()->trigger(); // does nothing
}

TEST_F(KeymapCommandsTest, EachSequenceHasOneOwner) {
    auto& vergabe = KelvoKuerzelVergabe::shared();
    QAction neu, palette, eigene, toolbar, zoom;
    // The application's own action registered first still yields to a common action.
    vergabe.registriere(eigene, "eigen.suchen", manager_.get(), {{"k", {M::command}}, {"f3", {}}});
    vergabe.registriere(palette, "view.commandPalette", manager_.get());
    vergabe.registriere(neu, "file.new", manager_.get());
    EXPECT_EQ(palette.shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(eigene.shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F3)});
    EXPECT_EQ(vergabe.besitzer(QKeySequence("Ctrl+K")), "view.commandPalette");

    // Both bound to Ctrl+K: the earlier common action owns it.
    manager_->applyShortcut(KeyboardShortcut("k", {M::command}), "file.new", false);
    EXPECT_EQ(neu.shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_TRUE(palette.shortcut().isEmpty());
    EXPECT_EQ(vergabe.besitzer(QKeySequence("Ctrl+K")), "file.new");

    // Keys that differ as texts but not as Qt sequences still have one owner.
    vergabe.registriere(toolbar, "view.toggleToolbar", manager_.get());
    manager_->setShortcut(KeyboardShortcut("+", {M::command}), "view.toggleToolbar");
    EXPECT_EQ(toolbar.shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Plus));
    // The zoom action brings the binding the keymap holds for it. It becomes the same Qt sequence
    // as the toolbar's, so the toolbar loses its key on registration.
    vergabe.registriere(zoom, "view.zoomIn", manager_.get());
    EXPECT_TRUE(toolbar.shortcut().isEmpty());
    EXPECT_EQ(zoom.shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Plus));
    EXPECT_EQ(vergabe.besitzer(QKeySequence(Qt::ControlModifier | Qt::Key_Plus)), "view.zoomIn");

    // Close's fallback yields to any action holding Ctrl+W.
    QAction schliessen;
    // The empty list means no default keys of its own; the last argument is the fallback used when
    // the keymap has no binding.
    vergabe.registriere(schliessen, "file.close", manager_.get(), {}, KeyboardShortcut("w", {M::command}));
    manager_->setShortcut(std::nullopt, "file.close");
    EXPECT_EQ(schliessen.shortcut(), QKeySequence("Ctrl+W"));
    manager_->setShortcut(KeyboardShortcut("w", {M::command}), "eigen.suchen");
    EXPECT_TRUE(schliessen.shortcut().isEmpty());
    EXPECT_EQ(eigene.shortcut(), QKeySequence("Ctrl+W"));

    // Leaving frees the keys for the others.
    vergabe.abmelden(eigene);
    EXPECT_TRUE(eigene.shortcuts().isEmpty());
    EXPECT_EQ(schliessen.shortcut(), QKeySequence("Ctrl+W"));
}

TEST_F(KeymapCommandsTest, OneCtrlKTriggersTheOwnerOnce) {
    QMainWindow fenster;
    QMenu* datei = fenster.menuBar()->addMenu("File");
    QMenu* ansicht = fenster.menuBar()->addMenu("View");
    auto* neu = datei->addAction("New");
    auto* palette = ansicht->addAction("Command Palette");
    // The palette action now belongs to both the menu and the window; one key press must still
    // trigger it just once.
    fenster.addAction(palette);
    // Registered without naming a manager; the change made through manager_ below must reach these
    // actions all the same.
    KelvoKuerzelVergabe::shared().registriere(*neu, "file.new");
    KelvoKuerzelVergabe::shared().registriere(*palette, "view.commandPalette");
    int neuGelaufen = 0, paletteGelaufen = 0;
    QObject::connect(neu, &QAction::triggered, [&] { ++neuGelaufen; });
    QObject::connect(palette, &QAction::triggered, [&] { ++paletteGelaufen; });
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    // Qt delivers shortcuts only to the active window, so the key presses below would do nothing
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));

    QTest::keyClick(&fenster, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(paletteGelaufen, 1);
    manager_->applyShortcut(KeyboardShortcut("k", {M::command}), "file.new", false);
    // The entry reads modifier value, key, then the ids: command has the value 1. If both actions
    // carried the sequence, Qt would call it ambiguous and trigger neither, so the keymap may hold
    // duplicates but the actions may not.
    ASSERT_EQ(manager_->keymap().doppelteBelegungen(),
              std::vector<std::string>{"1+k: file.new, view.commandPalette"});
    QTest::keyClick(&fenster, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(neuGelaufen, 1);
    EXPECT_EQ(paletteGelaufen, 1);
}

TEST_F(KeymapCommandsTest, EditMenuPicture) {
    Verlauf verlauf;
    verlauf.bearbeite();
    KelvoKeymapCommands befehle(*manager_, &verlauf, true, true);
    QMenu bearbeiten;
    bearbeiten.addAction("Cut");
    // Cut is already in the menu, so the picture also shows Undo and Redo being placed above it.
    befehle.fuelleBearbeitenMenue(bearbeiten);
    bearbeiten.addAction(befehle.close());
    // The menu is never shown, so it has to be given its size before it is grabbed.
    bearbeiten.adjustSize();
    const QImage bild = bearbeiten.grab().toImage();
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/keymaps"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    ASSERT_TRUE(bild.save(ordner.filePath(QStringLiteral("edit-menu.png"))));
    // The picture is saved for viewing; the test itself asks only that it is larger than an empty
    // menu would be.
    EXPECT_GT(bild.width(), 100);
    EXPECT_GT(bild.height(), 60);
}

} // namespace kelvo_keymap_commands_tests
