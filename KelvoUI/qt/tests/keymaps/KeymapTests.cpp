// Key bindings, the common actions, the presets, the duplicate report and the keymap JSON.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapError.hpp"

namespace keymap_tests {

using namespace kelvo::ui;

// Actions and keymaps are made from all their fields; neither has a default.
static_assert(!std::is_default_constructible_v<KeymapAction>);
// The default shortcut cannot be left out: an action without one has to say so with std::nullopt.
static_assert(!std::is_constructible_v<KeymapAction, std::string, std::string, std::string>);
static_assert(!std::is_default_constructible_v<Keymap>);
// An action's fields are fixed once it is made; only the whole value can be replaced.
template <typename T>
concept EinFeldSetzbar = requires(T a, std::string t, std::optional<KeyboardShortcut> k) {
    // Each assignment has its own requires-expression, joined by ||, so the concept holds as soon
    // as one field can be set. A single expression with the assignments together would hold only
    // if they were all possible, and the negated assertion below would then miss one writable
    // field.
    a.id = t;
}
|| requires(T a, std::string t) {
    a.category = t;
}
|| requires(T a, std::string t) {
    a.title = t;
}
|| requires(T a, std::optional<KeyboardShortcut> k) {
    a.defaultShortcut = k;
}
|| requires(T a, std::string t) {
    // Covers accessors as well as plain members. Assigning to a std::string returned by value
    // would compile too, so id() and title() have to return something const for the assertion to
    // hold.
    a.id() = t;
}
|| requires(T a, std::string t) {
    a.title() = t;
};
static_assert(!EinFeldSetzbar<KeymapAction>);
static_assert(std::is_copy_assignable_v<KeymapAction>);
static_assert(!std::is_default_constructible_v<KeyboardShortcut>);

namespace {

using M = ModifierFlags;
using Liste = std::vector<std::string>;

// Builds a shortcut as decoding would leave it. The constructor lower-cases its key, so key and
// mask are set afterwards: "K" stays "K", and a mask such as 255 keeps its undefined bits.
KeyboardShortcut gelesen(const std::string& key, std::uint8_t maske) {
    KeyboardShortcut s(std::string(), {});
    s.key = key;
    s.modifiers.rawValue = maske;
    return s;
}

// Gives the kind of error an import ends with, or nullopt when it succeeds, so a table can compare
// both outcomes. An exception of another type is not caught and fails the test.
std::optional<KeymapError::Kind> importFehler(const std::string& json) {
    try {
        Keymap::importJSON(json);
        return std::nullopt;
    } catch (const KeymapError& e) {
        return e.kind;
    }
}

} // namespace

TEST(KeyboardShortcut, ConstructionLowerCasesButDecodingKeepsTheKey) {
    const KeyboardShortcut k("K", {M::command});
    EXPECT_EQ(k.key, "k");
    EXPECT_EQ(k, KeyboardShortcut("k", {M::command}));
    EXPECT_EQ(KeyboardShortcut("F5", {}).key, "f5");
    // The full lower case, not the ASCII one: "Ä" and "Σ" are lowered too.
    EXPECT_EQ(KeyboardShortcut("\u00c4", {}).key, "\u00e4");
    EXPECT_EQ(KeyboardShortcut("\u03a3", {}).key, "\u03c3");
    EXPECT_NE(k, KeyboardShortcut("k", {M::command | M::shift}));
    // The two names stay different as values, although the menu test below shows that both lead to
    // Qt::Key_Plus.
    EXPECT_NE(KeyboardShortcut("plus", {M::command}), KeyboardShortcut("+", {M::command}));
    // Canonically equivalent keys are equal; the hash agrees.
    EXPECT_EQ(KeyboardShortcut("\u00e9", {}), KeyboardShortcut("e\u0301", {}));
    // Equal values must have equal hashes, or an unordered container would miss an entry. The
    // precomposed U+00E9 and the pair e + U+0301 therefore need the same hash although their bytes
    // differ.
    EXPECT_EQ(KeyboardShortcutHash{}(KeyboardShortcut("\u00e9", {})),
              KeyboardShortcutHash{}(KeyboardShortcut("e\u0301", {})));

    const auto grossK =
        KeyboardShortcut::fromJSON(kelvo::json::JSONValue::parse(R"({"key":"K","modifiers":1})"), "");
    EXPECT_EQ(grossK.key, "K");
    EXPECT_NE(grossK, k);
    // The upper-case key stays distinct as a value but leads to the same menu key as "k"; it does
    // not add Shift.
    EXPECT_EQ(grossK.menuShortcut(), QKeySequence("Ctrl+K"));

    // Conflict checks leave the function bit out, equality does not.
    EXPECT_NE(gelesen("f8", M::function), gelesen("f8", 0));
    EXPECT_TRUE(gelesen("f8", M::function).belegtGleich(gelesen("f8", 0)));
    // Leaving out the function bit does not loosen the rest: masks 2 and 0 still differ.
    EXPECT_FALSE(gelesen("f8", M::shift).belegtGleich(gelesen("f8", 0)));
}

TEST(ModifierFlags, SetOperationsKeepUndefinedBits) {
    const ModifierFlags cmdShift{M::command | M::shift};
    const ModifierFlags shiftOpt{M::shift | M::option};
    // With command 1, shift 2 and option 4 the operands are 3 and 6. Union gives 7, intersection
    // 2, symmetric difference 5 and subtraction 1.
    EXPECT_EQ((cmdShift | shiftOpt).rawValue, 7);
    EXPECT_EQ((cmdShift & shiftOpt).rawValue, M::shift);
    EXPECT_EQ((cmdShift ^ shiftOpt).rawValue, M::command | M::option);
    EXPECT_EQ((cmdShift - shiftOpt).rawValue, M::command);
    EXPECT_TRUE(ModifierFlags{M::shift}.isSubset(cmdShift));
    EXPECT_TRUE(cmdShift.isSuperset(ModifierFlags{M::command}));
    // Both sets contain shift, and one common bit is enough to make them not disjoint.
    EXPECT_FALSE(cmdShift.isDisjoint(shiftOpt));
    ModifierFlags alle{255};
    EXPECT_TRUE(alle.contains(M::command | M::function));
    alle.remove(M::function);
    // 255 without the function bit 16 is 239. The undefined bits 32, 64 and 128 survive removal
    // and insertion, so a mask that was read in does not lose them.
    EXPECT_EQ(alle.rawValue, 239);
    alle.insert(M::function);
    EXPECT_EQ(alle.rawValue, 255);
    EXPECT_TRUE(ModifierFlags{}.isEmpty());
}

TEST(KeyboardShortcut, MenuFormAndText) {
    // One row of the table: the shortcut, its menu form, where nullopt means that no key sequence
    // exists, and its readable text, which is there in both cases.
    struct Fall {
        KeyboardShortcut kuerzel;
        std::optional<QKeySequence> menue;
        QString text;
    };
    // The rows use gelesen so that key and mask arrive unnormalised. Menu form and text are
    // derived separately: "delete" and "backspace" share Qt::Key_Backspace but keep their own
    // names in the text, and "F12" finds its key in upper case. Keys are not trimmed, so " f1"
    // with its leading blank has no menu form, and an empty key leaves just the "Ctrl+" of its
    // mask.
    const std::vector<Fall> faelle{
        {gelesen("s", 7), QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::Key_S),
         "Ctrl+Shift+Alt+S"},
        {gelesen("z", 3), QKeySequence("Ctrl+Shift+Z"), "Ctrl+Shift+Z"},
        {gelesen("0", 5), QKeySequence("Ctrl+Alt+0"), "Ctrl+Alt+0"},
        {gelesen("plus", 1), QKeySequence(Qt::ControlModifier | Qt::Key_Plus), "Ctrl+PLUS"},
        {gelesen("+", 1), QKeySequence(Qt::ControlModifier | Qt::Key_Plus), "Ctrl++"},
        {gelesen("minus", 1), QKeySequence(Qt::ControlModifier | Qt::Key_Minus), "Ctrl+MINUS"},
        {gelesen("backspace", 0), QKeySequence(Qt::Key_Backspace), "BACKSPACE"},
        {gelesen("delete", 0), QKeySequence(Qt::Key_Backspace), "DELETE"},
        {gelesen("enter", 0), QKeySequence(Qt::Key_Return), "ENTER"},
        {gelesen("F12", 0), QKeySequence(Qt::Key_F12), "F12"},
        // Linux has no function modifier: the bare key.
        {gelesen("f5", M::function), QKeySequence(Qt::Key_F5), "F5"},
        {gelesen("k", 8), QKeySequence(Qt::MetaModifier | Qt::Key_K), "Meta+K"},
        {gelesen("?", 1), QKeySequence(Qt::ControlModifier | Qt::Key_Question), "Ctrl+?"},
        // Undefined bits reach neither the menu nor the text; the text keeps the keymap's order.
        {gelesen("k", 255), QKeySequence("Ctrl+Shift+Alt+Meta+K"), "Ctrl+Shift+Alt+Meta+K"},
        {gelesen("\u00e9", 1), QKeySequence(Qt::ControlModifier | Qt::Key_Eacute), "Ctrl+\u00c9"},
        {gelesen("e\u0301", 0), QKeySequence(Qt::Key_Eacute), "E\u0301"},
        // No key equivalent: no menu form; the text is the key upper-cased in full.
        {gelesen("\u00df", 1), QKeySequence(Qt::ControlModifier | Qt::Key_ssharp), "Ctrl+SS"},
        {gelesen("f13", 0), std::nullopt, "F13"},
        {gelesen("ab", 2), std::nullopt, "Shift+AB"},
        {gelesen("", 1), std::nullopt, "Ctrl+"},
        {gelesen(" f1", 0), std::nullopt, " F1"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.kuerzel.menuShortcut(), f.menue) << f.kuerzel.key;
        EXPECT_EQ(f.kuerzel.displayString().toStdString(), f.text.toStdString()) << f.kuerzel.key;
    }
    // 15 is 1 + 2 + 4 + 8. Each modifier brings its own trailing plus, so the key can follow
    // directly; the function bit adds nothing, and alone it gives an empty text.
    EXPECT_EQ(ModifierFlags{15}.displayString().toStdString(), "Ctrl+Shift+Alt+Meta+");
    EXPECT_EQ(ModifierFlags{M::function}.displayString(), "");
}

TEST(KeyboardShortcut, JSONIsStrict) {
    // Members may come in any order when read; the writer below puts key before modifiers and
    // writes the mask 255 unchanged.
    const auto s =
        KeyboardShortcut::fromJSON(kelvo::json::JSONValue::parse(R"({"modifiers":7,"key":"s"})"), "x");
    EXPECT_EQ(s, KeyboardShortcut("s", {M::command | M::shift | M::option}));
    EXPECT_EQ(gelesen("s", 255).json().serialized(), R"({"key":"s","modifiers":255})");
    // The texts are all valid JSON, so the failure comes from reading the shortcut: a missing
    // member, a wrong type, or a modifiers value that is not a whole number from 0 to 255.
    for (const char* falsch :
         {R"({"key":"s"})", R"({"key":"s","modifiers":256})", R"({"key":"s","modifiers":1.5})",
          R"({"key":"s","modifiers":-1})", R"({"key":"s","modifiers":"7"})", R"({"modifiers":1})",
          R"({"key":1,"modifiers":1})", R"(["s",1])"}) {
        try {
            KeyboardShortcut::fromJSON(kelvo::json::JSONValue::parse(falsch), "bindings.x");
            // Reached only when no exception came, which means that a malformed shortcut was
            // accepted.
            ADD_FAILURE() << falsch;
        } catch (const KeymapError& e) {
            EXPECT_EQ(e.kind, KeymapError::Kind::invalidFormat) << falsch;
            // The path handed in must begin the context, so an error inside a large keymap can be
            // traced to its binding. More may follow it, for instance the name of the member.
            EXPECT_TRUE(e.context().starts_with("bindings.x")) << e.context();
        }
    }
}

TEST(Keymap, CommonActionsAndDefaultPreset) {
    const auto& alle = Keymap::CommonActions::all();
    ASSERT_EQ(alle.size(), 22u);
    EXPECT_EQ(Keymap::CommonActions::openDocument().title(), "\u00d6ffnen \u2026");
    EXPECT_EQ(Keymap::CommonActions::quickExport().id(), "file.quickExport");
    EXPECT_EQ(Keymap::CommonActions::quickExport().category(), "File");
    EXPECT_EQ(Keymap::CommonActions::deleteSelection().defaultShortcut(), KeyboardShortcut("backspace", {}));
    EXPECT_EQ(Keymap::CommonActions::redo(), (KeymapAction{"edit.redo", "Edit", "Wiederholen",
                                                           KeyboardShortcut("z", {M::command | M::shift})}));
    std::set<std::string> ids;
    // Compares each pair once, 22 * 21 / 2 = 231 in all, with the comparison the conflict checks
    // use. Both optionals are dereferenced, so a common action must have a default shortcut.
    for (size_t i = 0; i < alle.size(); ++i) {
        ids.insert(alle[i].id());
        for (size_t j = i + 1; j < alle.size(); ++j)
            EXPECT_FALSE(alle[i].defaultShortcut()->belegtGleich(*alle[j].defaultShortcut())) << alle[i].id();
    }
    // A set drops duplicates, so 22 entries from 22 actions prove that the ids are unique.
    EXPECT_EQ(ids.size(), 22u);

    const auto standard = Keymap::kelvoDefault("KelvoCAD");
    EXPECT_EQ(standard.appIdentifier, "KelvoCAD");
    EXPECT_EQ(standard.presetName, "Kelvo Default");
    EXPECT_EQ(standard.bindings.size(), 22u);
    EXPECT_EQ(standard.shortcut("view.zoomIn"), KeyboardShortcut("plus", {M::command}));
    // An id without a binding gives nullopt, not an error.
    EXPECT_EQ(standard.shortcut("menue.x"), std::nullopt);
    // The application's name goes into the identifier alone; the bindings do not depend on it.
    EXPECT_EQ(Keymap::kelvoDefault("KelvoPublish").bindings, standard.bindings);

    // An action's JSON omits an absent default and reads it back.
    const KeymapAction ohne{"a.b", "View", "T", std::nullopt};
    EXPECT_EQ(ohne.json().serialized(), R"({"id":"a.b","category":"View","title":"T"})");
    EXPECT_EQ(KeymapAction::fromJSON(ohne.json()), ohne);
    EXPECT_EQ(KeymapAction::fromJSON(Keymap::CommonActions::undo().json()), Keymap::CommonActions::undo());
    // Only the default shortcut may be absent. Here the category is missing, and reading throws.
    EXPECT_THROW(KeymapAction::fromJSON(kelvo::json::JSONValue::parse(R"({"id":"a","title":"T"})")),
                 KeymapError);
}

TEST(Keymap, PresetsAndDuplicateReport) {
    const auto quark = Keymap::quarkXPress("KelvoCAD");
    EXPECT_EQ(quark.presetName, "QuarkXPress");
    EXPECT_EQ(quark.bindings.size(), 22u);
    EXPECT_EQ(quark.shortcut("view.toggleSidebar")->json().serialized(), R"({"key":"f10","modifiers":0})");
    EXPECT_EQ(quark.shortcut("view.zoomReset"), KeyboardShortcut("1", {M::command}));
    EXPECT_EQ(quark.shortcut("view.toggleInspector"), KeyboardShortcut("2", {M::command}));
    EXPECT_EQ(quark.shortcut("view.toggleToolPalette"), KeyboardShortcut("f8", {}));

    const auto affinity = Keymap::affinityLike("KelvoCAD");
    EXPECT_EQ(affinity.presetName, "Affinity-like");
    EXPECT_EQ(affinity.shortcut("view.zoomFit"), KeyboardShortcut("0", {}));
    EXPECT_EQ(affinity.shortcut("view.zoomReset"), KeyboardShortcut("1", {}));
    // Ctrl+1 here and the bare 1 of view.zoomReset do not clash, because the modifiers are part of
    // the comparison.
    EXPECT_EQ(affinity.shortcut("view.toggleSidebar"), KeyboardShortcut("1", {M::command}));
    EXPECT_EQ(affinity.shortcut("file.quickExport")->json().serialized(), R"({"key":"s","modifiers":7})");

    for (const auto& preset : {Keymap::kelvoDefault("KelvoCAD"), quark, affinity})
        EXPECT_EQ(preset.doppelteBelegungen(), Liste{}) << preset.presetName;

    auto doppelt = Keymap::kelvoDefault("KelvoCAD");
    // insert_or_assign matters for ids the preset already binds: a plain insert would leave the
    // existing entry as it is. This line and the next put two actions on Ctrl+C.
    doppelt.bindings.insert_or_assign("edit.copy", KeyboardShortcut{"c", {M::command}});
    doppelt.bindings.insert_or_assign("file.new", KeyboardShortcut{"c", {M::command}});
    // A report line is the mask as a number, a plus, the key, and then the ids that share them, in
    // alphabetical order.
    EXPECT_EQ(doppelt.doppelteBelegungen(), Liste{"1+c: edit.copy, file.new"});
    // Menu commands never appear; case counts; the function bit is not compared.
    doppelt.bindings.insert_or_assign("menue.kopieren", KeyboardShortcut{"c", {M::command}});
    doppelt.bindings.insert_or_assign("eigen.gross", gelesen("C", 1));
    doppelt.bindings.insert_or_assign("eigen.f8", gelesen("f8", M::function));
    doppelt.bindings.insert_or_assign("view.toggleToolPalette", KeyboardShortcut{"f8", {}});
    doppelt.bindings.insert_or_assign("edit.delete", KeyboardShortcut{"z", {M::command}});
    // The lines are sorted too. menue.kopieren is missing from the Ctrl+C line, eigen.gross has
    // "C" to itself and gives no line, and eigen.f8 with mask 16 is reported under mask 0 because
    // the function bit is dropped. edit.delete now meets the default Ctrl+Z of edit.undo.
    EXPECT_EQ(doppelt.doppelteBelegungen(),
              (Liste{"0+f8: eigen.f8, view.toggleToolPalette", "1+c: edit.copy, file.new",
                     "1+z: edit.delete, edit.undo"}));
}

TEST(Keymap, JSONRoundTripAndStrictReading) {
    auto keymap = Keymap::quarkXPress("KelvoCAD");
    // An unknown action with an upper-case key and undefined bits: none of the three may be
    // dropped or normalised on the way out and back.
    keymap.bindings.insert_or_assign("fremd.aktion", gelesen("K", 255));
    const std::string text = keymap.exportJSON();
    EXPECT_EQ(Keymap::importJSON(text), keymap);
    // Comparing positions shows that names are written in alphabetical order, at the top level and
    // inside bindings, so equal keymaps do not differ by member order.
    EXPECT_LT(text.find("\"appIdentifier\""), text.find("\"bindings\""));
    EXPECT_LT(text.find("\"bindings\""), text.find("\"presetName\""));
    EXPECT_LT(text.find("\"edit.copy\""), text.find("\"file.new\""));
    EXPECT_NE(text.find('\n'), std::string::npos); // pretty-printed

    const Keymap leer{"A", "B", {}};
    EXPECT_NE(leer.exportJSON().find("\"bindings\": {}"), std::string::npos) << leer.exportJSON();
    EXPECT_EQ(Keymap::importJSON(leer.exportJSON()), leer);

    // The unknown member x is ignored, the order of members is free, and the key "Q" is not
    // lower-cased.
    EXPECT_EQ(
        Keymap::importJSON(
            R"({"x":[1],"presetName":"P","bindings":{"a":{"key":"Q","modifiers":0}},"appIdentifier":"A"})"),
        (Keymap{"A", "P", {{"a", gelesen("Q", 0)}}}));
    struct Fall {
        const char* json;
        std::optional<KeymapError::Kind> fehler;
    };
    // notJSON is for text that does not parse, including the empty text. Anything that parses but
    // has the wrong shape, even a lone string, is invalidFormat.
    const std::vector<Fall> faelle{
        {R"({"appIdentifier":"A","bindings":{}})", KeymapError::Kind::invalidFormat},
        {R"({"appIdentifier":"A","presetName":"P"})", KeymapError::Kind::invalidFormat},
        {R"({"appIdentifier":"A","presetName":"P","bindings":[]})", KeymapError::Kind::invalidFormat},
        {R"({"appIdentifier":1,"presetName":"P","bindings":{}})", KeymapError::Kind::invalidFormat},
        // One bad member fails the whole keymap.
        {R"({"appIdentifier":"A","presetName":"P","bindings":{"a":{"key":"a","modifiers":1},"b":{"key":"b"}}})",
         KeymapError::Kind::invalidFormat},
        {R"({"appIdentifier":"A","presetName":"P","bindings":{"a":{"key":"a","modifiers":1.5}}})",
         KeymapError::Kind::invalidFormat},
        {"not json", KeymapError::Kind::notJSON},
        {"", KeymapError::Kind::notJSON},
        {R"("text")", KeymapError::Kind::invalidFormat},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(importFehler(f.json), f.fehler) << f.json;
}

} // namespace keymap_tests
