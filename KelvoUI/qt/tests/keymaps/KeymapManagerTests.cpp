// The live keymap of an application: storage in the user defaults, conflicts, resets, presets,
// import and export, and the process-wide active manager.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <type_traits>

#include "KelvoUI/qt/keymaps/KeymapError.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

namespace keymap_manager_tests {

using namespace kelvo::ui;

// A failure names where it happened, an empty text where there is no place to name.
static_assert(!std::is_constructible_v<KeymapError, KeymapError::Kind, const std::string&>);

namespace {

using M = ModifierFlags;
using Liste = std::vector<std::string>;

class KeymapManagerTest : public test::DefaultsTest {
protected:
    // Returns the settings file byte for byte, so two calls show whether anything was written in
    // between. A file that does not exist gives an empty string.
    std::string datei() const {
        std::ifstream ein(defaults_->filePath(), std::ios::binary);
        std::stringstream inhalt;
        inhalt << ein.rdbuf();
        return inhalt.str();
    }
};

const KeyboardShortcut ctrlK{"k", {M::command}};

} // namespace

TEST_F(KeymapManagerTest, WritesNothingUntilTheFirstChangeThenTheWholeKeymap) {
    KELVO_JQ_NOETIG();
    KeymapManager manager("KelvoCAD", defaults());
    EXPECT_EQ(manager.storageKey(), "kelvo.keymap.KelvoCAD");
    EXPECT_EQ(manager.keymap(), Keymap::kelvoDefault("KelvoCAD"));
    EXPECT_EQ(manager.shortcut("edit.delete"), KeyboardShortcut("backspace", {}));
    EXPECT_EQ(jq("."), "(no file)");

    manager.setShortcut(KeyboardShortcut("u", {M::command}), "edit.undo");
    // The entry is an object whose "$data" member holds the keymap JSON in base64; this filter
    // decodes and parses it, and later checks append to it.
    const std::string gespeichert = R"(.["kelvo.keymap.KelvoCAD"]["$data"] | @base64d | fromjson)";
    // One change stores the 22 bindings together, not just the difference: edit.redo keeps its
    // default with modifiers 3 (command 1 + shift 2), edit.undo has the new key with modifiers 1.
    EXPECT_EQ(jq(gespeichert +
                 R"( | [.presetName,(.bindings|length),.bindings["edit.redo"],.bindings["edit.undo"]])"),
              R"(["Kelvo Default",22,{"key":"z","modifiers":3},{"key":"u","modifiers":1}])");
    // keys_unsorted gives the order in the stored text; jq's plain keys would sort the names and
    // hide it.
    EXPECT_EQ(jq(gespeichert + " | keys_unsorted"), R"(["appIdentifier","bindings","presetName"])");
    EXPECT_EQ(*defaults().data(manager.storageKey()), manager.exportAsString());

    // A second manager reads it back as stored.
    KeymapManager wieder("KelvoCAD", defaults());
    EXPECT_EQ(wieder.keymap(), manager.keymap());

    // Assigning publishes without storing.
    int meldungen = 0;
    QObject::connect(&wieder, &KeymapManager::keymapGeaendert, [&] { ++meldungen; });
    const std::string vorher = datei();
    // This replaces the keymap in memory and signals once; save() below is the step that writes,
    // and it stores the empty bindings as {} instead of filling them from the default.
    wieder.setKeymap(Keymap{"KelvoCAD", "leer", {}});
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(datei(), vorher);
    wieder.save();
    EXPECT_EQ(jq(gespeichert + " | .bindings"), "{}");
}

TEST_F(KeymapManagerTest, UnreadableStoredKeymapsGiveTheDefaultAndStayUntilTheNextChange) {
    // Three ways to be unreadable: no JSON at all, a missing presetName, and a modifiers value of
    // 256, one more than eight bits can hold.
    const std::vector<std::string> schlecht{
        "not json", R"({"appIdentifier":"KelvoCAD","bindings":{}})",
        R"({"appIdentifier":"KelvoCAD","presetName":"P","bindings":{"a":{"key":"a","modifiers":256}}})"};
    for (const auto& bytes : schlecht) {
        defaults().setData("kelvo.keymap.KelvoCAD", bytes);
        const std::string vorher = datei();
        KeymapManager manager("KelvoCAD", defaults());
        EXPECT_EQ(manager.keymap(), Keymap::kelvoDefault("KelvoCAD")) << bytes;
        EXPECT_EQ(datei(), vorher);
        // edit.undo already has its default, so the keymap stays equal, yet the reset still saves
        // and replaces the unreadable entry.
        manager.resetShortcut("edit.undo");
        EXPECT_EQ(Keymap::importJSON(*defaults().data("kelvo.keymap.KelvoCAD")), manager.keymap());
    }
    // A value that is not data counts as unreadable too.
    defaults().setString("kelvo.keymap.KelvoCAD", "text");
    EXPECT_EQ(KeymapManager("KelvoCAD", defaults()).keymap(), Keymap::kelvoDefault("KelvoCAD"));
}

TEST_F(KeymapManagerTest, AnotherAppsKeymapIsUsedAsStoredUntilPresetOrImport) {
    defaults().setData("kelvo.keymap.KelvoCAD", Keymap::affinityLike("KelvoPublish").exportJSON());
    KeymapManager manager("KelvoCAD", defaults());
    EXPECT_EQ(manager.keymap().appIdentifier, "KelvoPublish");
    // applyPreset puts the manager's own identifier in place of the preset's: "Fremd" goes in,
    // "KelvoCAD" is kept.
    manager.applyPreset(Keymap::quarkXPress("Fremd"));
    EXPECT_EQ(manager.keymap(), Keymap::quarkXPress("KelvoCAD"));

    manager.importJSON(Keymap{"Fremd", "Mine", {{"x.y", ctrlK}}}.exportJSON());
    // An import swaps the identifier too, replaces the bindings instead of merging them, and
    // accepts the unknown action x.y. The extra parentheses stop the commas in the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(manager.keymap(), (Keymap{"KelvoCAD", "Mine", {{"x.y", ctrlK}}}));
    EXPECT_EQ(Keymap::importJSON(manager.exportAsString()), manager.keymap());

    // A failed import changes neither the keymap nor the stored entry.
    const std::string vorher = datei();
    for (const char* bytes : {"{", R"({"appIdentifier":"A","bindings":{}})"})
        EXPECT_THROW(manager.importJSON(bytes), KeymapError);
    EXPECT_EQ(manager.keymap().presetName, "Mine");
    EXPECT_EQ(datei(), vorher);
}

TEST_F(KeymapManagerTest, ConflictsAndResolving) {
    KeymapManager manager("KelvoCAD", defaults());
    const KeyboardShortcut ctrlZ("z", {M::command});
    // The second argument is the action to be bound, which never conflicts with itself: Ctrl+Z is
    // free for edit.undo but taken for edit.redo.
    EXPECT_EQ(manager.conflictingActions(ctrlZ, "edit.undo"), Liste{});
    EXPECT_EQ(manager.conflictingActions(ctrlZ, "edit.redo"), Liste{"edit.undo"});

    manager.applyShortcut(ctrlK, "file.new", false);
    EXPECT_EQ(manager.shortcut("view.commandPalette"), ctrlK);
    EXPECT_EQ(manager.shortcut("file.new"), ctrlK);
    EXPECT_EQ(manager.keymap().doppelteBelegungen(), Liste{"1+k: file.new, view.commandPalette"});

    // Gives view.commandPalette its Ctrl+K back for the second case; connecting afterwards keeps
    // this reset out of the count.
    manager.resetToDefault();
    int meldungen = 0;
    QObject::connect(&manager, &KeymapManager::keymapGeaendert, [&] { ++meldungen; });
    manager.applyShortcut(ctrlK, "file.new", true);
    EXPECT_EQ(manager.shortcut("view.commandPalette"), std::nullopt); // unbound, not back to its default
    EXPECT_EQ(manager.shortcut("file.new"), ctrlK);
    EXPECT_EQ(meldungen, 2); // the removal, then the binding
    EXPECT_EQ(KeymapManager("KelvoCAD", defaults()).keymap(), manager.keymap());

    // A key recorded with the function bit still conflicts with the bare key.
    manager.applyPreset(Keymap::quarkXPress("KelvoCAD"));
    KeyboardShortcut f8("f8", {});
    f8.modifiers.rawValue = M::function;
    EXPECT_EQ(manager.conflictingActions(f8, "view.zoomFit"), Liste{"view.toggleToolPalette"});
    // The loser is found by the same loose comparison, so the tool palette gives up f8 although
    // the raw masks 16 and 0 differ.
    manager.applyShortcut(f8, "view.zoomFit", true);
    EXPECT_EQ(manager.shortcut("view.toggleToolPalette"), std::nullopt);
    EXPECT_EQ(manager.shortcut("view.zoomFit")->modifiers.rawValue, M::function); // kept as given
}

TEST_F(KeymapManagerTest, ResetsAndCustomisation) {
    KeymapManager manager("KelvoCAD", defaults());
    manager.setShortcut(std::nullopt, "edit.delete");
    EXPECT_EQ(manager.shortcut("edit.delete"), std::nullopt);
    EXPECT_TRUE(manager.isCustomized("edit.delete"));
    manager.resetShortcut("edit.delete");
    EXPECT_EQ(manager.shortcut("edit.delete"), KeyboardShortcut("backspace", {}));
    EXPECT_FALSE(manager.isCustomized("edit.delete"));

    // No binding and no default agree, so the action is not customised. Once bound it is, and a
    // reset removes the binding because there is no default to restore.
    EXPECT_FALSE(manager.isCustomized("eigen.aktion"));
    manager.setShortcut(ctrlK, "eigen.aktion");
    EXPECT_TRUE(manager.isCustomized("eigen.aktion"));
    manager.resetShortcut("eigen.aktion");
    EXPECT_EQ(manager.shortcut("eigen.aktion"), std::nullopt);

    // A custom default serves single resets; the whole reset takes the built-in preset.
    defaults().remove("kelvo.keymap.Eigen");
    KeymapManager eigen("Eigen", defaults(), Keymap{"Eigen", "Hausmap", {{"edit.undo", ctrlK}}});
    EXPECT_EQ(eigen.keymap().presetName, "Hausmap");
    // Measured against the custom default, which has no edit.redo; the built-in binding for it
    // plays no part.
    EXPECT_TRUE(eigen.isCustomized("edit.redo") == false);
    eigen.setShortcut(KeyboardShortcut("z", {M::command}), "edit.undo");
    EXPECT_TRUE(eigen.isCustomized("edit.undo"));
    eigen.resetShortcut("edit.undo");
    EXPECT_EQ(eigen.shortcut("edit.undo"), ctrlK);
    eigen.resetToDefault();
    EXPECT_EQ(eigen.keymap(), Keymap::kelvoDefault("Eigen"));
    // The built-in Ctrl+Z differs from the custom default's Ctrl+K, so the action counts as
    // customised right after a whole reset.
    EXPECT_TRUE(eigen.isCustomized("edit.undo"));
}

TEST_F(KeymapManagerTest, TheNewestManagerIsActiveUntilItIsGone) {
    EXPECT_EQ(KeymapManager::aktiv(), nullptr);
    auto erster = std::make_unique<KeymapManager>("A", defaults());
    EXPECT_EQ(KeymapManager::aktiv(), erster.get());
    auto zweiter = std::make_unique<KeymapManager>("B", defaults());
    EXPECT_EQ(KeymapManager::aktiv(), zweiter.get());
    zweiter.reset();
    // The first manager is still alive but does not take over again: destroying the active one
    // clears the pointer and does not return to its predecessor.
    EXPECT_EQ(KeymapManager::aktiv(), nullptr);
    erster.reset();
    EXPECT_EQ(KeymapManager::aktiv(), nullptr);
}

} // namespace keymap_manager_tests
