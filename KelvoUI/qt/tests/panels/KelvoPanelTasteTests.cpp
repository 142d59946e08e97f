// Which key presses are panel toggles, with and without a keymap.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/panels/KelvoPanelTaste.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

using namespace kelvo::ui;

namespace {

using M = ModifierFlags;

// Turns a key and its modifiers into a key press event and asks KelvoPanelTaste::aktion which
// command id it stands for. A null keymap selects the built-in keys, and nullopt means the press
// is no panel toggle. The event carries no text, so the answer can rest only on the key code and
// the modifiers.
std::optional<std::string> taste(Qt::Key key, Qt::KeyboardModifiers mods,
                                 const KeymapManager* keymap = nullptr) {
    const QKeyEvent event(QEvent::KeyPress, key, mods);
    return KelvoPanelTaste::aktion(event, keymap);
}

} // namespace

TEST(KelvoPanelTaste, DefaultsWithoutAKeymap) {
    const auto ctrl = Qt::ControlModifier;
    struct Fall {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::optional<std::string> erwartet;
    };
    // Shift or Meta on top of Ctrl spoils a match, so Ctrl+Shift+4 gives nothing, while Alt picks
    // the other palette on the same key. Keypad and GroupSwitch must be left out of the
    // comparison: Ctrl+1 from the keypad is still the sidebar.
    const std::vector<Fall> faelle{
        {Qt::Key_1, ctrl, "view.toggleSidebar"},
        {Qt::Key_2, ctrl, "view.toggleInspector"},
        {Qt::Key_4, ctrl, "view.toggleMeasurementPalette"},
        {Qt::Key_4, ctrl | Qt::AltModifier, "view.toggleToolPalette"},
        {Qt::Key_4, ctrl | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_1, Qt::NoModifier, std::nullopt},
        {Qt::Key_1, ctrl | Qt::MetaModifier, std::nullopt},
        {Qt::Key_1, ctrl | Qt::KeypadModifier, "view.toggleSidebar"},
        {Qt::Key_1, ctrl | Qt::GroupSwitchModifier, "view.toggleSidebar"},
        {Qt::Key_3, ctrl, std::nullopt},
        {Qt::Key_Backspace, ctrl, std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(taste(f.key, f.mods), f.erwartet) << f.key << " " << f.mods.toInt();
}

using PanelTasteTest = test::DefaultsTest;

TEST_F(PanelTasteTest, AKeymapDecidesAlone) {
    KeymapManager keymap("KelvoCAD", defaults());
    keymap.setKeymap(Keymap{"KelvoCAD",
                            "eigen",
                            {{"view.toggleSidebar", {"s", {M::control}}},
                             {"view.toggleMeasurementPalette", {"4", {}}},
                             {"view.toggleToolPalette", {"backspace", {M::command}}}}});
    EXPECT_EQ(taste(Qt::Key_2, Qt::ControlModifier, &keymap), std::nullopt); // unbound: no default
    // A binding's control is Qt's Meta modifier and its command is Qt's Control. Modifiers must
    // match exactly, so the extra Shift in the next check finds nothing.
    EXPECT_EQ(taste(Qt::Key_S, Qt::MetaModifier, &keymap), "view.toggleSidebar");
    EXPECT_EQ(taste(Qt::Key_S, Qt::MetaModifier | Qt::ShiftModifier, &keymap), std::nullopt);
    EXPECT_EQ(taste(Qt::Key_4, Qt::NoModifier, &keymap), "view.toggleMeasurementPalette");
    EXPECT_EQ(taste(Qt::Key_4, Qt::AltModifier, &keymap), std::nullopt);
    EXPECT_EQ(taste(Qt::Key_Backspace, Qt::ControlModifier, &keymap), std::nullopt); // key names never match

    keymap.setKeymap(Keymap{"KelvoCAD",
                            "doppelt",
                            {{"view.toggleInspector", {"i", {M::command | M::function}}},
                             {"view.toggleSidebar", {"i", {M::command}}}}});
    EXPECT_EQ(taste(Qt::Key_I, Qt::ControlModifier, &keymap), "view.toggleSidebar");
    EXPECT_EQ(KelvoPanelTaste::aktion("", Qt::ControlModifier, &keymap), std::nullopt);
}

TEST(KelvoPanelTaste, MenuShortcutsOfBindings) {
    // The menu text follows the same mapping: command becomes Ctrl, option Alt and control Meta.
    EXPECT_EQ(KeyboardShortcut({"4", {M::command | M::option}}).menuShortcut(), QKeySequence("Ctrl+Alt+4"));
    EXPECT_EQ(KeyboardShortcut({"k", {M::command | M::shift | M::control}}).menuShortcut(),
              QKeySequence("Ctrl+Shift+Meta+K"));
    EXPECT_EQ(KeyboardShortcut({"f5", {}}).menuShortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(KeyboardShortcut({"return", {M::command}}).menuShortcut(), QKeySequence("Ctrl+Return"));
    // A name that yields no Qt key gives nullopt, not an empty sequence; a leading "f" without a
    // number is no function key.
    EXPECT_EQ(KeyboardShortcut({"fx", {}}).menuShortcut(), std::nullopt);
    EXPECT_EQ(KeyboardShortcut({"hyperspace", {}}).menuShortcut(), std::nullopt);
}
