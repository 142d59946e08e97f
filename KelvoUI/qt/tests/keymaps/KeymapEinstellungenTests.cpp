// The keyboard settings: the shortcut recorder with real key events, the binding editor with its
// conflict alert and resets, the preset picker with export and import, and pictures of the tab.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QScrollArea>
#include <QTest>
#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/keymaps/KeymapBindingEditor.hpp"
#include "KelvoUI/qt/keymaps/KeymapImporter.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/keymaps/KeymapPresetPicker.hpp"
#include "KelvoUI/qt/keymaps/ShortcutCaptureView.hpp"
#include "KelvoUI/qt/keymaps/ShortcutRecorderView.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace keymap_einstellungen_tests {

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

namespace {

using M = ModifierFlags;
using R = ShortcutCaptureResult;
// A result is one of its three cases; there is no unnamed one.
static_assert(!std::is_default_constructible_v<R>);
// The binding editor is made with its manager and actions (and a parent); the tests' alert is a form of
// its own, not a third argument the product form leaves out.
static_assert(
    std::is_constructible_v<KeymapBindingEditor, KeymapManager&, std::vector<KeymapAction>, QWidget*>);
// The settings view is made with its manager and actions; the tests' panels are a form of their own.
static_assert(!std::is_constructible_v<KeymapPresetPicker, KeymapManager&, std::vector<KeymapAction>,
                                       std::unique_ptr<KeymapDateiPanels>>);
namespace fs = std::filesystem;

// Operates the keyboard settings as a user would and checks the labels, the manager's keymap and
// the stored files. A key press goes to the capture view that holds the focus, from there as one
// result to the recorder's owner, and in the editor on to the manager, whose new binding comes
// back as the row's label. The conflict alert and the file dialogs are replaced by objects that
// return prepared answers and remember what they were asked. The helpers build on each other: a
// window must be active before a recorder is clicked, and the capture view must hold the focus
// before keys are sent.
std::string lies(const fs::path& ort) {
    std::ifstream ein(ort, std::ios::binary);
    std::stringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

// Replaces an existing file and writes the bytes unchanged. The stream closes on return, so the
// file can be read at once by the next call or by another program.
void schreibe(const fs::path& ort, const std::string& bytes) {
    std::ofstream aus(ort, std::ios::binary);
    aus << bytes;
}

// Returns the raw status of std::system; the callers rely only on 0 meaning success.
int sh(const std::string& befehl) {
    return std::system(befehl.c_str());
}

class EinstellungenTest : public test::DefaultsTest {
protected:
    // English is set after the base class is ready, because the tests compare button texts and
    // headings. root_ is created here because several tests write files straight into it.
    void SetUp() override {
        DefaultsTest::SetUp();
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
        fs::create_directories(root_);
    }
    // Restores the language before the base class cleans up, also when a test stopped early at a
    // failed ASSERT.
    void TearDown() override {
        L10n::setOverrideLanguage(sprache_);
        DefaultsTest::TearDown();
    }

    // Runs jq on any file and returns its output as one compact line. The filter is put between
    // single quotes for the shell, so it must not contain one itself.
    std::string jqDatei(const std::string& filter, const fs::path& datei) const {
        // Error output is joined to the result, so a failed query shows jq's message in the
        // comparison instead of an empty string.
        const std::string befehl = "jq -c '" + filter + "' '" + datei.string() + "' 2>&1";
        // pclose is the deleter, so the pipe is closed on every way out. If popen fails the
        // pointer is null, the loop does not run and the result is empty.
        std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
        std::string ausgabe;
        char puffer[512];
        while (rohr && std::fgets(puffer, sizeof puffer, rohr.get()))
            ausgabe += puffer;
        // Removes the one line end jq puts after its result, so that expectations can be written
        // without it.
        if (!ausgabe.empty() && ausgabe.back() == '\n') ausgabe.pop_back();
        return ausgabe;
    }

    AppLanguage sprache_{};
};

// Shows the widget in an active window so focus and key events behave as on a desktop.
void aktivZeigen(QWidget& fenster) {
    // ASSERT leaves only this helper, not the test that called it: the failure is recorded, but
    // the caller goes on.
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
}

// Clicks the recorder and lets the capture view take the focus.
void aufnehmen(ShortcutRecorderView* recorder) {
    // Needs an active window. The events are processed afterwards so that the capture view exists
    // and has the focus before the checks below; without that focus, druecke would send its keys
    // elsewhere.
    QTest::mouseClick(recorder, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(recorder->isRecording());
    ASSERT_NE(recorder->captureView(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), recorder->captureView());
}

void druecke(int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    // The key goes to whatever holds the focus, as on a desktop. sendEvent hands it directly to
    // that widget and bypasses the window's shortcuts, so the test of those shortcuts uses
    // QTest::keyClick instead.
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    QKeyEvent runter(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(ziel, &runter);
    QKeyEvent hoch(QEvent::KeyRelease, key, mods, text);
    // The press may have ended the recording and taken the capture view with it, so the focus is
    // asked for again, and there may be none.
    if (QWidget* jetzt = QApplication::focusWidget()) QApplication::sendEvent(jetzt, &hoch);
    QApplication::processEvents();
    // processEvents does not carry out deleteLater requests here; they are delivered explicitly so
    // that a finished capture view is really gone before the test looks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records on the action's row as a user does: the row's recorder is clicked and the keys are pressed.
void nimmAuf(KeymapBindingEditor& editor, const KeymapAction& aktion, int key, Qt::KeyboardModifiers mods) {
    // The row is found by the action's id, so the action has to be in the editor's list.
    ShortcutRecorderView* recorder = editor.recorder(aktion.id());
    ASSERT_NE(recorder, nullptr) << aktion.id();
    // An alert answered before may have left another window active.
    recorder->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(recorder->window()));
    aufnehmen(recorder);
    druecke(key, mods);
}

// Answers the conflict alert and remembers what it showed, and what the editor held meanwhile.
class AntwortAlert final : public KeymapKonfliktAlert {
public:
    // The alert is handed to the editor's constructor, so it exists before the editor does. It
    // therefore takes the address of a pointer that the test fills in afterwards.
    AntwortAlert(bool nehmen, const KeymapBindingEditor** editor)
        : nehmen_(nehmen)
        , editor_(editor) {}
    // Called while the conflict is still open, the only moment at which the editor's conflict()
    // can be observed. The return value true means that the shortcut is taken over.
    bool uebernehmen(const std::string& titel, const std::string& nachricht) override {
        ++aufrufe;
        // The parameters hide the fields of the same name, so this-> is needed.
        this->titel = titel;
        this->nachricht = nachricht;
        if (*editor_ && (*editor_)->conflict()) konflikt = (*editor_)->conflict()->conflictingTitles;
        return nehmen_;
    }
    int aufrufe = 0;
    std::string titel, nachricht;
    // The titles of the actions that held the shortcut, copied because the editor drops its
    // conflict after the answer.
    std::vector<std::string> konflikt;

private:
    bool nehmen_;
    // Points to the test's own variable, which must outlive the editor that owns this alert; the
    // tests declare it first.
    const KeymapBindingEditor** editor_;
};

// Answers the file dialogs without showing any. An empty sichern or oeffne stands for a cancelled
// dialog, which is also the initial state.
struct Panels final : KeymapDateiPanels {
    std::optional<fs::path> sichern, oeffne;
    std::optional<fs::path> sichernUnter(const std::string& vorschlag) override {
        vorgeschlagen = vorschlag;
        return sichern;
    }
    std::optional<fs::path> oeffnen() override { return oeffne; }
    // The file name the picker proposed for saving, kept so that the test can check it.
    std::string vorgeschlagen;
};

} // namespace

TEST_F(EinstellungenTest, RecorderReportsOneResultPerKeyPress) {
    // One key press with its expected result. text is what the keyboard would deliver and may
    // disagree with key; the result has to follow key.
    struct Fall {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::optional<R> erwartet; // none: nothing reported, still recording
    };
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // The table shows how the modifiers are translated: Ctrl becomes command, Shift shift, Meta
    // control and Alt option. The number 3 is command (1) plus shift (2). Backspace and Delete
    // clear only without modifiers, where the keypad flag does not count; with Shift, Backspace is
    // recorded like any other key. Escape cancels even with Ctrl.
    const std::vector<Fall> faelle{
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", R::cancelled()},
        {"Ctrl+Escape", Qt::Key_Escape, Qt::ControlModifier, {}, R::cancelled()},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", R::cleared()},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", R::cleared()},
        {"Keypad Delete", Qt::Key_Delete, Qt::KeypadModifier, {}, R::cleared()},
        {"Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier, {}, R::recorded({"backspace", {M::shift}})},
        // Ctrl turns the text into a control character; the key decides.
        {"Ctrl+Shift+K", Qt::Key_K, ctrlShift, "\x0b", R::recorded({"k", {3}})},
        {"Ctrl+Shift+K, Caps Lock", Qt::Key_K, ctrlShift, "k", R::recorded({"k", {3}})},
        {"Shift+A", Qt::Key_A, Qt::ShiftModifier, "A", R::recorded({"a", {M::shift}})},
        {"F5", Qt::Key_F5, Qt::NoModifier, {}, R::recorded({"f5", {0}})},
        {"Keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", R::recorded({"return", {0}})},
        {"Keypad 7", Qt::Key_7, Qt::KeypadModifier, "7", R::recorded({"7", {0}})},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", R::recorded({"tab", {0}})},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, {}, R::recorded({"tab", {M::shift}})},
        {"Meta+Alt+PageDown",
         Qt::Key_PageDown,
         Qt::MetaModifier | Qt::AltModifier,
         {},
         R::recorded({"pagedown", {M::control | M::option}})},
        {"Ctrl+comma", Qt::Key_Comma, Qt::ControlModifier, {}, R::recorded({",", {M::command}})},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, {}, std::nullopt},
        {"Caps Lock alone", Qt::Key_CapsLock, Qt::NoModifier, {}, std::nullopt},
        {"dead acute", Qt::Key_Dead_Acute, Qt::NoModifier, {}, std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Declared before the window, so it is destroyed after the recorder whose handler writes
        // into it.
        std::vector<R> gehoert;
        QWidget fenster;
        auto* recorder = new ShortcutRecorderView(
            std::nullopt, "Test", [&](const R& r) { gehoert.push_back(r); }, &fenster);
        fenster.resize(200, 60);
        aktivZeigen(fenster);
        aufnehmen(recorder);
        druecke(f.key, f.mods, f.text);
        if (f.erwartet) {
            // Press and release were both sent, so one result also shows that the release reports
            // nothing.
            ASSERT_EQ(gehoert.size(), 1u);
            EXPECT_EQ(gehoert[0], *f.erwartet);
            // Only a recorded result carries a shortcut; cancelled and cleared ones have nothing
            // to compare here.
            if (gehoert[0].shortcut) {
                EXPECT_EQ(gehoert[0].shortcut->modifiers, f.erwartet->shortcut->modifiers);
            }
            EXPECT_FALSE(recorder->isRecording());
            EXPECT_EQ(recorder->captureView(), nullptr);
            // The focus went with the capture view; a later key on the recorder reaches no capture view
            // and the owner hears nothing more.
            EXPECT_EQ(QApplication::focusWidget(), nullptr);
            QTest::keyClick(recorder, Qt::Key_X);
            QApplication::processEvents();
            EXPECT_EQ(gehoert.size(), 1u);
        } else {
            // Modifier keys and dead keys alone are not a shortcut: the recorder waits on, and the
            // focus stays where the next key will be caught.
            EXPECT_TRUE(gehoert.empty());
            EXPECT_TRUE(recorder->isRecording());
            EXPECT_EQ(QApplication::focusWidget(), recorder->captureView());
        }
    }
}

TEST_F(EinstellungenTest, RecorderCancelsOnceWhenAnotherControlTakesTheFocus) {
    std::vector<R> gehoert;
    QWidget fenster;
    // Starts with a binding, so the test can see that the label keeps it through a cancelled
    // recording.
    auto* recorder = new ShortcutRecorderView(
        KeyboardShortcut("s", {M::command}), "Sichern", [&](const R& r) { gehoert.push_back(r); }, &fenster);
    auto* feld = new QLineEdit(&fenster);
    feld->move(0, 40);
    fenster.resize(200, 80);
    aktivZeigen(fenster);
    EXPECT_EQ(recorder->text(), "Ctrl+S");
    EXPECT_EQ(recorder->accessibleName(), "Sichern");
    aufnehmen(recorder);
    // A second click while recording goes on recording.
    QTest::mouseClick(recorder, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(recorder->isRecording());
    // The click moves the focus to the field, and losing the focus is what cancels the recording.
    QTest::mouseClick(feld, Qt::LeftButton);
    QApplication::processEvents();
    // Deletes the capture view now. If its removal reported a second cancellation, the next line
    // would count two results.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(gehoert, std::vector<R>{R::cancelled()});
    EXPECT_EQ(QApplication::focusWidget(), feld);
    // After the recording has ended, typed keys belong to the field again and the recorder's owner
    // hears nothing.
    QTest::keyClick(feld, Qt::Key_Q);
    EXPECT_EQ(gehoert.size(), 1u);
    EXPECT_EQ(feld->text(), "q");
    // The label shows the binding the owner passes, not what was pressed.
    EXPECT_EQ(recorder->text(), "Ctrl+S");
}

TEST_F(EinstellungenTest, WhileRecordingNoShortcutOfTheWindowFiresAndTabDoesNotMoveTheFocus) {
    std::vector<R> gehoert;
    QWidget fenster;
    auto* recorder = new ShortcutRecorderView(
        std::nullopt, "Test", [&](const R& r) { gehoert.push_back(r); }, &fenster);
    auto* feld = new QLineEdit(&fenster);
    feld->move(0, 40);
    int ausgeloest = 0;
    auto* aktion = new QAction(&fenster);
    // The window owns Ctrl+K, the same keys that are recorded below, so a press that is not held
    // back would raise ausgeloest.
    aktion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    fenster.addAction(aktion);
    QObject::connect(aktion, &QAction::triggered, [&] { ++ausgeloest; });
    fenster.resize(200, 80);
    aktivZeigen(fenster);
    // Ctrl+K would trigger the window's action and Tab would move the focus to the field. Both
    // must arrive at the owner as recorded shortcuts instead.
    for (const auto& [key, mods, erwartet] :
         {std::tuple{Qt::Key_K, Qt::KeyboardModifiers(Qt::ControlModifier), R::recorded({"k", {M::command}})},
          {Qt::Key_Tab, Qt::KeyboardModifiers(Qt::NoModifier), R::recorded({"tab", {0}})}}) {
        gehoert.clear();
        aufnehmen(recorder);
        // keyClick lets the window's shortcuts have their say before the widget gets the key,
        // which a directly sent event would not do.
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QApplication::processEvents();
        EXPECT_EQ(gehoert, std::vector<R>{erwartet});
        // Had Tab moved the focus, the line edit would hold it now instead of nobody.
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the focus goes with the capture view";
    }
    EXPECT_EQ(ausgeloest, 0);
    // Not recording, the window's shortcut works as before.
    QTest::keyClick(recorder, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(ausgeloest, 1);
}

TEST_F(EinstellungenTest, RecorderLabelIsTheDashOrTheBindingInSecondaryTextAndTheRecordingTextInAccent) {
    QWidget fenster;
    setKelvoTheme(&fenster, Themes::light());
    // The handler is left empty, so the recorder must cope with having nobody to report to.
    auto* recorder = new ShortcutRecorderView(std::nullopt, "Test", {}, &fenster);
    fenster.resize(200, 60);
    aktivZeigen(fenster);
    EXPECT_EQ(recorder->text(), QString::fromUtf8("\u2014"));
    // The label's colour is compared with the theme set on the parent window, so the recorder has
    // to take its theme from there.
    EXPECT_EQ(recorder->textFarbe(), qColor(Themes::light().textSecondary));
    // The owner sets a new binding from outside; the label has to follow at once.
    recorder->setShortcut(KeyboardShortcut("f5", {}));
    EXPECT_EQ(recorder->text(), "F5");
    aufnehmen(recorder);
    EXPECT_EQ(recorder->text(), QString::fromStdString(L10n::resolve("keymap.recording")));
    EXPECT_EQ(recorder->textFarbe(), qColor(Themes::light().accent));
    // Without an owner's handler a recording still ends.
    druecke(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(recorder->text(), "F5");
}

TEST_F(EinstellungenTest, EditorGroupsCategoriesInTheOrderOfTheirFirstAction) {
    KeymapManager manager("KelvoCAD", defaults());
    // Five actions in four categories: "File" returns after "Edit" but joins the first group, so
    // it appears once and stays in front. The last field is empty in all of them.
    const std::vector<KeymapAction> aktionen{
        {"file.new", "File", "New", std::nullopt},     {"edit.undo", "Edit", "Undo", std::nullopt},
        {"file.open", "File", "Open", std::nullopt},   {"view.zoomIn", "View", "Zoom In", std::nullopt},
        {"x.eigen", "Zubehör", "Eigen", std::nullopt},
    };
    KeymapBindingEditor editor(manager, aktionen);
    EXPECT_EQ(editor.headings(),
              (std::vector<QString>{"File", "Edit", "View", QString::fromUtf8("Zubehör")}));
    // The action itself carries no default shortcut, so the text Ctrl+O comes from the manager's
    // keymap.
    EXPECT_EQ(editor.recorder("file.open")->text(), "Ctrl+O");
    // An id the keymap does not know is shown as unbound, with the dash.
    EXPECT_EQ(editor.recorder("x.eigen")->text(), QString::fromUtf8("\u2014"));
    // The translation under the lower-cased key; the raw category without one.
    L10n::setOverrideLanguage(AppLanguage::de);
    // "File" and "FILE" differ as categories but share the lower-cased translation key. They stay
    // two groups, and both are headed "Ablage".
    const std::vector<KeymapAction> kategorien{
        {"a.eins", "File", "Eins", std::nullopt},
        {"a.zwei", "FILE", "Zwei", std::nullopt},
        {"a.drei", "Zubehör", "Drei", std::nullopt},
    };
    KeymapBindingEditor deutsch(manager, kategorien);
    EXPECT_EQ(deutsch.headings(), (std::vector<QString>{"Ablage", "Ablage", QString::fromUtf8("Zubehör")}));

    // No actions means no headings, and building the editor must still work.
    KeymapBindingEditor leer(manager, {});
    EXPECT_TRUE(leer.headings().empty());

    // Taller than its content: hint and list stay stacked 6 apart at the top.
    editor.resize(400, 800);
    editor.show();
    QApplication::processEvents();
    const auto* liste = editor.findChild<QScrollArea*>("keymap.bindings");
    ASSERT_NE(liste, nullptr);
    // The hint is the editor's one text of its own; the headings lie in the list.
    const auto* hinweis = editor.findChild<KelvoThemaText*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->y(), 0);
    EXPECT_EQ(hinweis->height(), hinweis->heightForWidth(hinweis->width()));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A hint 30 high ends at
    // row 29, so the list would start at 29 + 1 + 6 = 36.
    EXPECT_EQ(liste->y(), hinweis->geometry().bottom() + 1 + 6);
}

TEST_F(EinstellungenTest, EditorConflictAlertTakesTheShortcutOverOrLeavesEverythingAsItWas) {
    for (const bool nehmen : {true, false}) {
        SCOPED_TRACE(nehmen ? "take" : "cancel");
        KeymapManager manager("KelvoCAD", defaults());
        // Both rounds share the same defaults, so the second would otherwise start with the
        // bindings the first one stored.
        manager.resetToDefault(); // the stored entry of the round before goes
        // Stores a change that has nothing to do with the conflict, so that there is a file whose
        // bytes can be compared after a cancelled alert.
        manager.setShortcut(KeyboardShortcut("q", {M::command}), "app.quit");
        const std::string vorher = lies(defaults().filePath());
        const KeymapBindingEditor* zeiger = nullptr;
        auto alertBesitz = std::make_unique<AntwortAlert>(nehmen, &zeiger);
        // The editor owns the alert after the move; this pointer is valid as long as the editor
        // lives.
        AntwortAlert* alert = alertBesitz.get();
        KeymapBindingEditor editor(manager, Keymap::CommonActions::all(), std::move(alertBesitz));
        // From here on the alert can look into the editor. It must be set before the first
        // conflict arises.
        zeiger = &editor;
        editor.resize(420, 300);
        aktivZeigen(editor);

        auto* neu = editor.recorder("file.new");
        // The list is taller than the window, so the row is scrolled into view before it is
        // clicked.
        editor.scrollArea()->ensureWidgetVisible(neu);
        aufnehmen(neu);
        druecke(Qt::Key_K, Qt::ControlModifier, "\x0b");
        ASSERT_EQ(alert->aufrufe, 1);
        EXPECT_EQ(alert->titel, L10n::resolve("keymap.conflict.title"));
        // The action titles are the German ones even with English set, whereas the message around
        // them is resolved through L10n; so both sides are built with "Befehlspalette".
        EXPECT_EQ(alert->nachricht, L10n::string("keymap.conflict.message", "Ctrl+K", "Befehlspalette"));
        EXPECT_EQ(alert->konflikt, std::vector<std::string>{"Befehlspalette"});
        // The conflict is open only while the alert asks; afterwards it is gone with either
        // answer.
        EXPECT_FALSE(editor.conflict());
        if (nehmen) {
            EXPECT_EQ(manager.shortcut("file.new"), KeyboardShortcut("k", {M::command}));
            // Taking over unbinds the former holder and does not swap the two shortcuts.
            EXPECT_EQ(manager.shortcut("view.commandPalette"), std::nullopt);
            EXPECT_EQ(neu->text(), "Ctrl+K");
            EXPECT_EQ(editor.recorder("view.commandPalette")->text(), QString::fromUtf8("\u2014"));
            // The reset button is visible only while a row differs from its default.
            EXPECT_FALSE(editor.resetButton("file.new")->isHidden());
        } else {
            EXPECT_EQ(manager.keymap().bindings.at("view.commandPalette"),
                      KeyboardShortcut("k", {M::command}));
            EXPECT_EQ(neu->text(), "Ctrl+N");
            EXPECT_TRUE(editor.resetButton("file.new")->isHidden());
            const fs::path kopie = root_ / "vorher.json";
            schreibe(kopie, vorher);
            // cmp compares byte by byte, so cancelling must leave the stored file exactly as it
            // was, not merely with equal bindings.
            EXPECT_EQ(sh("cmp -s '" + kopie.string() + "' '" + defaults().filePath().string() + "'"), 0);
        }

        // Ctrl+Shift+K is another shortcut: stored without an alert.
        aufnehmen(editor.recorder("edit.undo"));
        // The modifiers are part of the comparison: Ctrl+K and Ctrl+Shift+K are different
        // shortcuts, so the alert's count stays at 1.
        druecke(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, "\x0b");
        EXPECT_EQ(alert->aufrufe, 1);
        EXPECT_EQ(manager.shortcut("edit.undo"), KeyboardShortcut("k", {M::command | M::shift}));
    }
}

TEST_F(EinstellungenTest, EditorListsEveryHolderByIdUnlistedOnesByTheirIdAndTakeUnbindsThemAll) {
    KeymapManager manager("KelvoCAD", defaults());
    // The manager accepts a binding for an id that no list contains, as can happen with an
    // imported or older keymap; the editor has no row and no title for it.
    manager.setShortcut(KeyboardShortcut("c", {M::command}), "a.unlisted");
    const KeymapBindingEditor* zeiger = nullptr;
    auto alertBesitz = std::make_unique<AntwortAlert>(true, &zeiger);
    AntwortAlert* alert = alertBesitz.get();
    KeymapBindingEditor editor(manager, Keymap::CommonActions::all(), std::move(alertBesitz));
    zeiger = &editor;
    aktivZeigen(editor);

    const KeyboardShortcut ctrlC("c", {M::command});

    // Held also by an action the editor does not list: its id stands for the title.
    nimmAuf(editor, Keymap::CommonActions::copy(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(alert->aufrufe, 1);
    EXPECT_EQ(alert->konflikt, (std::vector<std::string>{"a.unlisted"}));
    EXPECT_EQ(manager.shortcut("a.unlisted"), std::nullopt);
    // Recording what the action already holds, and nobody else, is no conflict.
    nimmAuf(editor, Keymap::CommonActions::copy(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(alert->aufrufe, 1);
    EXPECT_EQ(manager.shortcut("edit.copy"), ctrlC);

    // Three holders, by id and not by title; "take" unbinds them all.
    manager.setShortcut(ctrlC, "a.unlisted");
    manager.setShortcut(ctrlC, "edit.paste");
    nimmAuf(editor, Keymap::CommonActions::selectAll(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(alert->aufrufe, 2);
    // The order follows the ids a.unlisted, edit.copy, edit.paste. Sorted by title, "Einfügen"
    // would come before "Kopieren".
    EXPECT_EQ(alert->konflikt, (std::vector<std::string>{"a.unlisted", "Kopieren", "Einfügen"}));
    EXPECT_NE(alert->nachricht.find("a.unlisted, Kopieren, Einfügen"), std::string::npos);
    // Asks who else holds Ctrl+C besides Select All; an empty list shows that all three were
    // unbound.
    EXPECT_EQ(manager.conflictingActions(ctrlC, "edit.selectAll"), std::vector<std::string>{});
    EXPECT_EQ(manager.shortcut("edit.selectAll"), ctrlC);
}

TEST_F(EinstellungenTest, EditorStandardAlertNamesTheHoldersAndOffersTakeAndCancel) {
    KeymapManager manager("KelvoCAD", defaults());
    // No alert is passed in, so the editor shows its own message box.
    KeymapBindingEditor editor(manager, Keymap::CommonActions::all());
    const KeyboardShortcut ctrlK("k", {M::command});
    aktivZeigen(editor);
    // Cancelling comes first because it must leave the conflict in place; after taking over there
    // would be nothing left to ask about.
    for (const bool nehmen : {false, true}) {
        SCOPED_TRACE(nehmen ? "take" : "cancel");
        QStringList knoepfe;
        QString text, standard, flucht;
        // The first function works on the message box, the second one causes it. The recording
        // does not return until the box is answered, so the answer has to be arranged beforehand.
        testhilfe::beantworte(
            [&](QMessageBox* box) {
                // Texts and buttons are copied before the click, because the click closes the box.
                knoepfe = testhilfe::titel(box);
                text = box->text() + "\n" + box->informativeText();
                standard = box->defaultButton() ? box->defaultButton()->text() : QString();
                flucht = box->escapeButton() ? box->escapeButton()->text() : QString();
                const auto gesucht =
                    QString::fromStdString(L10n::resolve(nehmen ? "keymap.conflict.take" : "common.cancel"));
                for (auto* b : box->buttons())
                    if (b->text() == gesucht) b->click();
            },
            [&] { nimmAuf(editor, Keymap::CommonActions::newDocument(), Qt::Key_K, Qt::ControlModifier); });
        EXPECT_EQ(knoepfe, (QStringList{"Take Over", "Cancel"}));
        // Return takes the shortcut over, as the alert's ordinary button; Escape is the cancel.
        EXPECT_EQ(standard, "Take Over");
        EXPECT_EQ(flucht, "Cancel");
        EXPECT_TRUE(text.contains("Ctrl+K")) << text.toStdString();
        EXPECT_TRUE(text.contains("Befehlspalette")) << text.toStdString();
        // After cancelling, the action still has its default Ctrl+N; after taking over it has
        // Ctrl+K.
        EXPECT_EQ(manager.shortcut("file.new"),
                  nehmen ? std::optional(ctrlK) : KeyboardShortcut("n", {M::command}));
    }
    EXPECT_EQ(manager.shortcut("view.commandPalette"), std::nullopt);
}

TEST_F(EinstellungenTest, EditorClearsStoresAndResetsARow) {
    // The stored file is examined with jq, so the test depends on that program.
    KELVO_JQ_NOETIG();
    KeymapManager manager("KelvoCAD", defaults());
    KeymapBindingEditor editor(manager, Keymap::CommonActions::all());
    QAbstractButton* reset = editor.resetButton("file.save");
    aktivZeigen(editor);
    EXPECT_TRUE(reset->isHidden());
    // A cancelled recording must not write anything, not even an unchanged keymap: there is still
    // no file.
    nimmAuf(editor, Keymap::CommonActions::saveDocument(), Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(jq("."), "(no file)");

    nimmAuf(editor, Keymap::CommonActions::saveDocument(), Qt::Key_Backspace, Qt::NoModifier);
    // The keymap is stored as JSON inside base64 text under "$data", one entry per program name. A
    // cleared shortcut shows as a missing key in the bindings, not as a null value.
    EXPECT_EQ(
        jq(R"(.["kelvo.keymap.KelvoCAD"]["$data"] | @base64d | fromjson | .bindings | has("file.save"))"),
        "false");
    EXPECT_EQ(editor.recorder("file.save")->text(), QString::fromUtf8("\u2014"));
    EXPECT_FALSE(reset->isHidden());
    EXPECT_EQ(reset->accessibleName().toStdString(), L10n::resolve("keymap.reset.action"));

    // The reset returns the row to the preset's Ctrl+S, and with the difference gone the button
    // hides itself.
    reset->click();
    EXPECT_EQ(manager.shortcut("file.save"), KeyboardShortcut("s", {M::command}));
    EXPECT_TRUE(reset->isHidden());
    EXPECT_EQ(editor.recorder("file.save")->text(), "Ctrl+S");
}

TEST_F(EinstellungenTest, PickerOffersTwoPresetsToTheCADProgramAndThreeToThePublishingOne) {
    // Each pair names a program and the number of presets it is offered; the first row is the
    // default in both.
    for (const auto& [app, zeilen] : {std::pair{"KelvoCAD", 2u}, {"KelvoPublish", 3u}}) {
        KeymapManager manager(app, defaults());
        KeymapPresetPicker picker(manager, Keymap::CommonActions::all(), std::make_unique<Panels>(), nullptr);
        ASSERT_EQ(picker.presetRows().size(), zeilen) << app;
        EXPECT_TRUE(picker.presetRows()[0]->isChecked());
        // A click on the row applies the preset immediately, without a separate confirmation.
        picker.presetRows()[1]->click();
        EXPECT_EQ(manager.keymap().presetName, "Affinity-like");
        // The preset changes the bindings and the preset name, but the keymap must go on belonging
        // to the program it was made for.
        EXPECT_EQ(manager.keymap().appIdentifier, app);
        EXPECT_TRUE(picker.presetRows()[1]->isChecked());
    }
    // A preset the program does not offer: no row is checked.
    KeymapManager manager("KelvoCAD", defaults());
    KeymapPresetPicker picker(manager, Keymap::CommonActions::all(), std::make_unique<Panels>(), nullptr);
    // Applied through the manager, past the picker, since this program has no row for it.
    manager.applyPreset(Keymap::quarkXPress("KelvoCAD"));
    // The picker still reports the real preset; it does not fall back to one of the rows it can
    // show.
    EXPECT_EQ(picker.selection(), KeymapPreset::quarkXPress);
    for (auto* zeile : picker.presetRows())
        EXPECT_FALSE(zeile->isChecked());
    // Choosing a preset throws away a hand-made binding; so does the reset.
    manager.setShortcut(KeyboardShortcut("j", {M::command}), "file.new");
    // The comparison covers the whole keymap, so the hand-made Ctrl+J must be gone as well as the
    // preset name.
    picker.presetRows()[0]->click();
    EXPECT_EQ(manager.keymap(), Keymap::kelvoDefault("KelvoCAD"));
    EXPECT_EQ(KeymapPresets::fromIdentifier("affinityLike"), KeymapPreset::affinityLike);
    // Identifiers are matched with their exact case; an unknown one gives an empty result and not
    // a default preset.
    EXPECT_EQ(KeymapPresets::fromIdentifier("AffinityLike"), std::nullopt);

    // The section brings no padding of its own: the page that shows it places it.
    picker.resize(500, 600);
    picker.show();
    QApplication::processEvents();
    const auto* auswahl = picker.findChild<QWidget*>("keymap.preset");
    ASSERT_NE(auswahl, nullptr);
    EXPECT_EQ(auswahl->geometry().topLeft(), QPoint(0, 0));
    // QRect::right() is the last column inside the rectangle, so at full width it is width - 1,
    // here 499.
    EXPECT_EQ(auswahl->geometry().right(), picker.width() - 1);
}

TEST_F(EinstellungenTest, PickerExportsImportsAndResets) {
    KELVO_JQ_NOETIG();
    KeymapManager manager("KelvoCAD", defaults());
    auto panelsBesitz = std::make_unique<Panels>();
    // Ownership moves to the picker; this pointer lets the test change the prepared answers
    // between clicks and is valid while the picker lives.
    Panels* panels = panelsBesitz.get();
    KeymapPresetPicker picker(manager, Keymap::CommonActions::all(), std::move(panelsBesitz), nullptr);
    // A binding that no preset contains, so the exported file can be told from a plain default.
    manager.setShortcut(KeyboardShortcut("j", {M::command | M::shift}), "file.new");

    // Export: valid JSON equal to the manager's keymap.
    const fs::path export_ = root_ / "kelvo-keymap.json";
    panels->sichern = export_;
    picker.exportButton()->click();
    EXPECT_EQ(panels->vorgeschlagen, "kelvo-keymap.json");
    // The modifiers are written as a number: command (1) plus shift (2) gives 3.
    EXPECT_EQ(jqDatei(R"([.appIdentifier, .presetName, .bindings["file.new"]])", export_),
              R"(["KelvoCAD","Kelvo Default",{"key":"j","modifiers":3}])");
    // Reading the file back must give an equal keymap, so nothing is lost on the way through JSON.
    EXPECT_EQ(Keymap::importJSON(lies(export_)), manager.keymap());
    EXPECT_FALSE(picker.importError());

    // A foreign file whose extension is in capitals, read whole however large (5 MiB of blanks after it).
    const std::string photoshop = lies(fs::path(KELVO_FIXTURES_DIR) / "photoshop-mine.kys");
    const fs::path set = root_ / "SET.KYS";
    // std::size_t{5} << 20 is 5,242,880 blanks. They do not change the content, but a reader that
    // stops at a size limit or at the first block would be noticed.
    schreibe(set, photoshop + std::string(std::size_t{5} << 20, ' '));
    panels->oeffne = set;
    picker.importButton()->click();
    // The expected numbers come from importing the unpadded text directly. "SET" is the file name
    // without its extension and becomes part of the preset name.
    const auto report =
        KeymapImporter::importKeymap(photoshop, "KelvoCAD", "SET", Keymap::CommonActions::all()).report;
    ASSERT_TRUE(picker.importReport());
    EXPECT_EQ(*picker.importReport(),
              L10n::string("keymap.import.report", report.mapped, report.unmatched, report.unreadable));
    EXPECT_EQ(picker.reportLine()->text().toStdString(), *picker.importReport());
    EXPECT_FALSE(picker.reportLine()->isHidden());
    EXPECT_TRUE(picker.errorLine()->isHidden());
    EXPECT_EQ(manager.keymap().presetName, "Photoshop: SET");
    // An imported keymap matches no row by its name "Photoshop: SET"; the picker then marks the
    // first one.
    EXPECT_TRUE(picker.presetRows()[0]->isChecked());
    const Keymap importiert = manager.keymap();

    // Cancelled panels change nothing.
    panels->oeffne.reset();
    panels->sichern.reset();
    picker.importButton()->click();
    picker.exportButton()->click();
    EXPECT_EQ(manager.keymap(), importiert);
    EXPECT_FALSE(picker.reportLine()->isHidden());

    // The same content named .json is read as JSON and fails; so does a foreign file cut short.
    const fs::path falsch = root_ / "set.json";
    // The extension alone decides how a file is read, so correct content under the wrong extension
    // has to fail.
    schreibe(falsch, photoshop);
    const fs::path kurz = root_ / "kurz.kys";
    schreibe(kurz, photoshop.substr(0, 200));
    // Wrong format, truncated content and a missing file all end in the same message. A failed
    // import hides the report and leaves the keymap untouched.
    for (const fs::path& ort : {falsch, kurz, root_ / "fehlt.json"}) {
        SCOPED_TRACE(ort.filename().string());
        panels->oeffne = ort;
        picker.importButton()->click();
        EXPECT_EQ(picker.importError(), L10n::resolve("keymap.import.failed"));
        EXPECT_EQ(picker.errorLine()->text().toStdString(), L10n::resolve("keymap.import.failed"));
        EXPECT_FALSE(picker.errorLine()->isHidden());
        EXPECT_TRUE(picker.reportLine()->isHidden());
        EXPECT_EQ(manager.keymap(), importiert);
    }

    // A failed export shows its own text and keeps the report line state; a good one clears the error.
    panels->sichern = root_ / "fehlt" / "k.json";
    picker.exportButton()->click();
    ASSERT_TRUE(picker.importError());
    EXPECT_NE(*picker.importError(), L10n::resolve("keymap.import.failed"));
    panels->sichern = export_;
    // Writes the file again, now with the imported keymap, which is why the import below gives
    // importiert and not the keymap exported first.
    picker.exportButton()->click();
    EXPECT_FALSE(picker.importError());
    EXPECT_TRUE(picker.errorLine()->isHidden());

    // Our own JSON imports without a report line; reset brings back the default.
    panels->oeffne = export_;
    picker.importButton()->click();
    // An empty text rather than no value: the import succeeded but has nothing to report, so the
    // line stays hidden.
    EXPECT_EQ(picker.importReport(), std::string());
    EXPECT_TRUE(picker.reportLine()->isHidden());
    EXPECT_EQ(manager.keymap(), importiert);
    // Also discards an imported keymap completely, back to the program's default.
    picker.resetButton()->click();
    EXPECT_EQ(manager.keymap(), Keymap::kelvoDefault("KelvoCAD"));
}

TEST_F(EinstellungenTest, PictureOfTheKeyboardTabInBothThemesAndWhileRecording) {
    QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/keymaps"));
    ASSERT_TRUE(ordner.mkpath(ordner.path()));
    KeymapManager manager("KelvoCAD", defaults());
    // One action without a shortcut, so that the pictures also contain a row with the dash.
    manager.setShortcut(std::nullopt, "file.save");
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        for (const bool aufnahme : {false, true}) {
            // Recording is pictured in the dark theme only, which makes three pictures in all.
            if (aufnahme && theme != &Themes::dark()) continue;
            QWidget rahmen;
            setKelvoTheme(&rahmen, *theme);
            // A plain QWidget does not paint a background of its own accord as a child would show
            // it; with this the grabbed picture is filled with the theme's ground, which the last
            // check reads.
            rahmen.setAutoFillBackground(true);
            auto* picker = new KeymapPresetPicker(manager, Keymap::CommonActions::all(),
                                                  std::make_unique<Panels>(), nullptr, &rahmen);
            rahmen.resize(440, 520);
            picker->resize(440, 520);
            aktivZeigen(rahmen);
            auto* recorder = picker->editor()->recorder("file.new");
            // When not recording, the focus is removed so that no focus frame gets into the
            // picture.
            if (aufnahme)
                aufnehmen(recorder);
            else if (QWidget* fokus = QApplication::focusWidget())
                fokus->clearFocus();
            QApplication::processEvents();
            // RGB32 has no transparency, so pixels can be compared directly with the theme's
            // opaque colours.
            const QImage bild = rahmen.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QString name = "keyboard-tab-" + QString::fromStdString(theme->name).toLower() +
                                 (aufnahme ? "-recording" : "") + ".png";
            EXPECT_TRUE(bild.save(ordner.filePath(name))) << name.toStdString();
            // One picture pixel per widget unit: the rectangles computed below are used as pixel
            // positions and depend on it.
            EXPECT_EQ(bild.size(), QSize(440, 520));
            // The recorder's label: accent while recording, secondary text otherwise.
            const QRect feld(recorder->mapTo(&rahmen, QPoint(0, 0)), recorder->size());
            const QColor gesucht = qColor(aufnahme ? theme->accent : theme->textSecondary);
            int treffer = 0;
            for (int y = feld.top(); y <= feld.bottom(); ++y)
                for (int x = feld.left(); x <= feld.right(); ++x) {
                    const QColor c = bild.pixelColor(x, y);
                    // The differences of the three channels are added: 10 + 10 + 9 = 29 still
                    // counts as the wanted colour, 30 does not. The blended edges of the letters
                    // fall outside, so only a small number of hits is required.
                    if (std::abs(c.red() - gesucht.red()) + std::abs(c.green() - gesucht.green()) +
                            std::abs(c.blue() - gesucht.blue()) <
                        30)
                        ++treffer;
                }
            EXPECT_GT(treffer, 8) << name.toStdString();
            // Each preset's ring stands out from the window: a pixel of it differs clearly from the
            // ground.
            for (QRadioButton* knopf : picker->presetRows()) {
                // Only the first 20 columns are searched, where the ring is drawn; the label
                // further right would stand out from the ground even if the ring did not.
                const QRect feld(knopf->mapTo(&rahmen, QPoint(0, 0)), knopf->size());
                const QColor grund = qColor(theme->backgroundPrimary);
                int abstand = 0;
                for (int y = feld.top(); y <= feld.bottom(); ++y)
                    for (int x = feld.left(); x < feld.left() + 20; ++x) {
                        const QColor c = bild.pixelColor(x, y);
                        // Keeps the strongest difference found. One clearly visible pixel is
                        // enough, and the largest possible value is 3 × 255 = 765.
                        abstand = std::max(abstand, std::abs(c.red() - grund.red()) +
                                                        std::abs(c.green() - grund.green()) +
                                                        std::abs(c.blue() - grund.blue()));
                    }
                EXPECT_GT(abstand, 150) << name.toStdString() << " " << knopf->objectName().toStdString();
            }
            // The background is the theme's.
            EXPECT_EQ(bild.pixel(2, 2), qColor(theme->backgroundPrimary).rgb()) << name.toStdString();
        }
    }
}

} // namespace keymap_einstellungen_tests
