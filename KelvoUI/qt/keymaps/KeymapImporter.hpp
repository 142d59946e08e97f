// Keyboard-shortcut files of other design programs turned into a keymap of this suite: format detection
// from the head of the file, one reader per format, and the merge of the imported bindings over the
// defaults with a report. Pure functions of the bytes; nothing here touches the user defaults or a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapImportError.hpp"

namespace kelvo::ui {

enum class KeymapImportFormat { photoshop, illustrator, indesign };

namespace KeymapImportFormats {

// "photoshop", "illustrator", "indesign".
std::string_view rawValue(KeymapImportFormat format);
// Exact, case-sensitive match of a raw value; anything else gives no value.
std::optional<KeymapImportFormat> fromRawValue(std::string_view raw);
// "Photoshop", "Illustrator", "InDesign": the start of an imported keymap's preset name.
std::string_view label(KeymapImportFormat format);

} // namespace KeymapImportFormats

struct KeymapImportReport {
    int mapped = 0;
    int unmatched = 0;
    int unreadable = 0;
    // Labels in file order, duplicates kept.
    std::vector<std::string> unmatchedNames;
    std::vector<std::string> unreadableNames;

    // The number of commands the file yielded.
    int total() const { return mapped + unmatched + unreadable; }

    bool operator==(const KeymapImportReport&) const = default;
};

struct KeymapImportResult {
    KeymapImportResult(KeymapImportFormat format, Keymap keymap, KeymapImportReport report)
        : format(format)
        , keymap(std::move(keymap))
        , report(std::move(report)) {}

    KeymapImportFormat format;
    Keymap keymap;
    KeymapImportReport report;

    bool operator==(const KeymapImportResult&) const = default;
};

namespace KeymapImporter {

// One command read from a foreign file.
struct Command {
    Command(std::string label, std::string lookup, std::vector<std::optional<KeyboardShortcut>> shortcuts,
            bool eligible)
        : label(std::move(label))
        , lookup(std::move(lookup))
        , shortcuts(std::move(shortcuts))
        , eligible(eligible) {}

    std::string label;  // as the file names it; what the report lists
    std::string lookup; // the key into the format's mapping table, lower case
    // In file order; none marks a shortcut that cannot be understood.
    std::vector<std::optional<KeyboardShortcut>> shortcuts;
    // False when the file binds the command only in a context this suite has no counterpart for.
    bool eligible;

    bool operator==(const Command&) const = default;
};

// The defaults of `appIdentifier` and the given actions, overlaid with every imported binding; an
// imported shortcut takes its keys away from a default that held them. Throws KeymapImportError.
KeymapImportResult importKeymap(std::string_view bytes, const std::string& appIdentifier,
                                const std::optional<std::string>& name,
                                const std::vector<KeymapAction>& actions);

// From the first 512 bytes after a byte-order mark; the file extension plays no part. Throws
// unsupportedFormat or unknownFormat.
KeymapImportFormat detectFormat(std::string_view bytes);

// The readers throw unreadableFile for malformed or oversized input; XML files are read without any
// document type processing, so declared entities are never expanded and nothing outside is loaded.
// A well-formed XML file without commands gives an empty list.
std::vector<Command> parsePhotoshop(std::string_view bytes);
std::vector<Command> parseInDesign(std::string_view bytes);
// Also throws when the text holds no usable command.
std::vector<Command> parseIllustrator(std::string_view bytes);

// "Cmd+Shift+S", "Alt+F4", "Cmd++": case-sensitive prefixes in any order, then a key name. "Cmd+" is
// command (Ctrl here), "Ctrl+" and "Control+" are control (Meta).
std::optional<KeyboardShortcut> parseShortcut(std::string_view text);
// A foreign key name ("#Keyboard_Up Arrow", "Esc", "F13", "+") as a key name of the keymap layer.
std::optional<std::string> keyName(std::string_view name);

} // namespace KeymapImporter

} // namespace kelvo::ui
