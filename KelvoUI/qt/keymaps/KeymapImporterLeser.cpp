// The readers of the foreign keyboard-shortcut files and of their shortcut texts and key names.
#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include <pugixml.hpp>

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoPlatform/XMLEntitaeten.hpp"
#include "KelvoUI/qt/keymaps/KeymapImporter.hpp"
#include "KelvoUI/qt/keymaps/KeymapImporterText.hpp"

namespace kelvo::ui {

namespace {

using namespace KeymapImporter;

// Files hold tens of thousands of commands, nearly all ASCII: those skip the Unicode case mapping.
std::string lowercased(std::string_view text) {
    // The cast matters: where char is signed, bytes from 0x80 up are negative and the comparison
    // would never hold.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return platform::UnicodeText::lowercased(text);
    return asciiKlein(text);
}

// The key name is lower case already, so the key is taken as it stands.
KeyboardShortcut kleinesKuerzel(std::string kleinerName, ModifierFlags flags) {
    KeyboardShortcut s(std::string(), flags);
    s.key = std::move(kleinerName);
    return s;
}

// Without parse_doctype pugixml skips the document type declaration and loads nothing outside the file;
// a reference to an entity declared there would stay literal text, so such a file is refused.
// Whitespace-only character data is kept so that an element's text is all of its character data.
constexpr unsigned xmlOptionen = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                 pugi::parse_eol | pugi::parse_ws_pcdata;

// The returned node is only a handle into `dokument`, so the caller must keep the document alive
// while it walks the tree.
pugi::xml_node wurzelElement(std::string_view bytes, pugi::xml_document& dokument) {
    const std::string_view inhalt = importtext::ohneBOM(bytes);
    // Has to be asked of the raw bytes, since pugixml reports no error for such a reference and
    // the parsed text would look ordinary.
    if (platform::XMLEntitaeten::verweistAufDeklarierte(
            {reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size()}))
        throw KeymapImportError::unreadableFile("the XML refers to an entity of its document type");
    const auto ergebnis =
        dokument.load_buffer(inhalt.data(), inhalt.size(), xmlOptionen, pugi::encoding_auto);
    // The offset counts from behind the byte-order mark, if the file has one.
    if (!ergebnis)
        throw KeymapImportError::unreadableFile(std::string(ergebnis.description()) + " at byte " +
                                                std::to_string(ergebnis.offset));
    const auto wurzel = dokument.document_element();
    if (!wurzel) throw KeymapImportError::unreadableFile("the XML holds no element");
    return wurzel;
}

// All character data directly inside the element, CDATA sections included, in order and untrimmed.
std::string text(const pugi::xml_node& element) {
    std::string t;
    for (const auto& kind : element.children())
        if (kind.type() == pugi::node_pcdata || kind.type() == pugi::node_cdata) t += kind.value();
    return t;
}

// The first child element of the name; a processing instruction of that name does not count.
pugi::xml_node erstesElement(const pugi::xml_node& eltern, const char* name) {
    for (const auto& kind : eltern.children(name))
        if (kind.type() == pugi::node_element) return kind;
    return {};
}

// The result has one entry per text, in the same order. A text that cannot be parsed stays as an
// empty entry, which is how importKeymap notices that the command is unreadable.
std::vector<std::optional<KeyboardShortcut>> gelesen(const std::vector<std::string>& texte) {
    std::vector<std::optional<KeyboardShortcut>> kuerzel;
    kuerzel.reserve(texte.size());
    for (const auto& t : texte)
        kuerzel.push_back(parseShortcut(t));
    return kuerzel;
}

// Accepts any letter case and returns the keymap layer's spelling, or nothing for an unknown word.
// Single characters are handled by keyName before it gets here.
std::optional<std::string> benannteTaste(std::string_view wort) {
    static const std::array<std::string_view, 14> gleich{"tab",   "space",  "home",     "end",       "up",
                                                         "down",  "left",   "right",    "backspace", "return",
                                                         "enter", "pageup", "pagedown", "escape"};
    const std::string klein = lowercased(wort);
    for (const auto name : gleich)
        if (klein == name) return klein;
    if (klein == "esc") return "escape";
    if (klein == "delete") return "backspace";
    // F1 to F20 pass, so "F13" gives "f13", while "F0" and "F21" give nothing. A lone "f" has no
    // number to read.
    if (klein.size() > 1 && klein[0] == 'f') {
        const auto nummer = importtext::ganzeZahl(std::string_view(klein).substr(1));
        if (nummer && *nummer >= 1 && *nummer <= 20) return klein;
    }
    return std::nullopt;
}

// Key codes of the text files: characters, plus a few control codes for named keys.
std::optional<KeyboardShortcut> illustratorKuerzel(std::int64_t modifiers, std::int64_t taste) {
    constexpr std::int64_t befehl = 64, umschalt = 32, wahl = 128;
    // Any bit besides the three known ones makes the shortcut unreadable instead of being dropped,
    // which would bind a different combination. 96 is 64 + 32, command and shift; 16 gives
    // nothing.
    if ((modifiers & ~(befehl | umschalt | wahl)) != 0) return std::nullopt;
    ModifierFlags flags;
    if (modifiers & befehl) flags.insert(ModifierFlags::command);
    if (modifiers & umschalt) flags.insert(ModifierFlags::shift);
    if (modifiers & wahl) flags.insert(ModifierFlags::option);
    std::string name;
    // The order counts: 43 and 45 lie within the printable range 33 to 126 and must be caught
    // before it to get their names. Codes 14 to 25 become f1 to f12, and capitals become small
    // letters, so 78 ("N") gives "n".
    if (taste == 9)
        name = "tab";
    else if (taste >= 14 && taste <= 25)
        name = "f" + std::to_string(taste - 13);
    else if (taste == 32)
        name = "space";
    else if (taste == 43)
        name = "plus";
    else if (taste == 45)
        name = "minus";
    else if (taste >= 33 && taste <= 126)
        name = std::string(1, static_cast<char>(taste >= 'A' && taste <= 'Z' ? taste - 'A' + 'a' : taste));
    else
        return std::nullopt;
    return kleinesKuerzel(std::move(name), flags);
}

// The text as UTF-8: as it stands when it is UTF-8, else each byte as its Latin-1 character.
std::string alsUTF8(std::string_view bytes) {
    if (platform::UnicodeText::isValidUTF8(bytes)) return std::string(bytes);
    std::string text;
    // A Latin-1 character takes at most two bytes in UTF-8, so the text never has to grow.
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text += c;
        } else {
            // Splits the byte into its upper two and lower six bits: 0xE9 becomes 0xC3 0xA9.
            text += static_cast<char>(0xC0 | (b >> 6));
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

// Non-empty lines, split at every line break character.
std::vector<std::string_view> zeilen(std::string_view text) {
    // The lines are views into `text`, which must outlive them.
    std::vector<std::string_view> ergebnis;
    std::size_t anfang = 0;
    const auto schliessen = [&](std::size_t ende, std::size_t weiter) {
        // Dropping empty lines also makes "\r\n" work as one break: the "\n" closes a line of
        // length zero. Callers may rely on every line having a first character.
        if (ende > anfang) ergebnis.push_back(text.substr(anfang, ende - anfang));
        anfang = weiter;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\n' || b == '\r' || b == '\v' || b == '\f') {
            schliessen(i, i + 1);
            i += 1;
        } else if (text.substr(i, 2) == "\xC2\x85") {
            schliessen(i, i + 2);
            i += 2;
        } else if (text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9") {
            schliessen(i, i + 3);
            i += 3;
        } else {
            ++i;
        }
    }
    // Closes a last line that has no break after it.
    schliessen(text.size(), text.size());
    return ergebnis;
}

std::string entmaskiert(std::string_view name) {
    std::string ergebnis;
    ergebnis.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == ' ') {
            ergebnis += ' ';
            ++i;
        } else {
            ergebnis += name[i];
        }
    }
    return ergebnis;
}

} // namespace

// Reads the root's direct children. A command may carry several shortcut elements, whereas a tool
// has its key as its own text; both end up in one list of texts and are treated alike from there
// on.
std::vector<Command> KeymapImporter::parsePhotoshop(std::string_view bytes) {
    pugi::xml_document dokument;
    const auto wurzel = wurzelElement(bytes, dokument);
    std::vector<Command> befehle;
    for (const auto& kind : wurzel.children()) {
        if (kind.type() != pugi::node_element) continue;
        const std::string name = kind.attribute("name").value();
        const std::string_view art = kind.name();
        std::vector<std::string> texte;
        if (art == "command") {
            for (const auto& kuerzel : kind.children("shortcut")) {
                if (kuerzel.type() != pugi::node_element) continue;
                // Trimming is needed because the parser keeps white space: an element holding just
                // a line break counts as empty and adds no shortcut.
                if (auto t = std::string(kelvo::ohneLeerraum(text(kuerzel), Leerraum::mitZeilenumbruch));
                    !t.empty())
                    texte.push_back(std::move(t));
            }
        } else if (art == "tool") {
            if (auto t = std::string(kelvo::ohneLeerraum(text(kind), Leerraum::mitZeilenumbruch)); !t.empty())
                texte.push_back(std::move(t));
        }
        // Commands without a shortcut, and elements of any other kind, leave no trace, so the
        // report's total covers bound commands only.
        if (texte.empty()) continue;
        // A missing name attribute reads as an empty string; such a command is still listed, but
        // finds no row in the table.
        befehle.push_back(Command{name, lowercased(name), gelesen(texte), true});
    }
    return befehle;
}

// Each shortcut element directly under the root gives at most one command with exactly one
// shortcut. Elements without an action-id or without key text are passed over and do not reach the
// report.
std::vector<Command> KeymapImporter::parseInDesign(std::string_view bytes) {
    pugi::xml_document dokument;
    const auto wurzel = wurzelElement(bytes, dokument);
    std::vector<Command> befehle;
    for (const auto& kind : wurzel.children("shortcut")) {
        if (kind.type() != pugi::node_element) continue;
        const auto aktion = erstesElement(kind, "action-id");
        if (!aktion) continue;
        const auto zeichen = erstesElement(kind, "string");
        const std::string kuerzel =
            zeichen ? std::string(kelvo::ohneLeerraum(text(zeichen), Leerraum::mitZeilenumbruch))
                    : std::string();
        if (kuerzel.empty()) continue;
        const std::string id = importtext::ohneLeerraum(aktion.attribute("value").value());
        const auto kontext = erstesElement(kind, "context");
        const std::string ort =
            kontext ? std::string(kelvo::ohneLeerraum(text(kontext), Leerraum::mitZeilenumbruch))
                    : std::string();
        // The readable name is only a label and may be missing; the id then stands in for it. The
        // lookup uses the id in either case.
        const auto benannt = aktion.attribute("name");
        // A shortcut with another context, or with none, is kept but not eligible, so importKeymap
        // counts it as unmatched even if the table knows its id.
        befehle.push_back(Command{benannt ? std::string(benannt.value()) : id,
                                  lowercased(id),
                                  {parseShortcut(kuerzel)},
                                  ort == "DefaultContext"});
    }
    return befehle;
}

// Walks the lines with a small state: whether a wanted section is open, which command block is
// open, and the numbers read in that block. Indentation separates the levels. A block "/new {"
// with "/Key 78" and "/Modifiers 64" yields "new" with command and "n".
std::vector<Command> KeymapImporter::parseIllustrator(std::string_view bytes) {
    const std::string text = alsUTF8(importtext::ohneBOM(bytes));
    std::vector<Command> befehle;
    bool imAbschnitt = false;
    std::optional<std::string> offen;
    std::map<std::string, std::int64_t, std::less<>> felder;
    for (const auto zeile : zeilen(text)) {
        const std::string_view kern = kelvo::ohneLeerraum(zeile, asciiHorizontal);
        const bool eingerueckt = zeile.front() == ' ' || zeile.front() == '\t';
        // Every line without indentation ends the current section, its closing brace as well as
        // the heading of a section that is not wanted. A block still open at that point is
        // discarded.
        if (!eingerueckt) {
            imAbschnitt = kern == "/Menus {" || kern == "/Tools {";
            offen.reset();
            continue;
        }
        if (!imAbschnitt) continue;
        if (kern.starts_with('/') && kern.ends_with(" {")) {
            // Removes the leading "/" and the trailing " {", three characters in all: "/new {" has
            // six and leaves "new".
            offen = entmaskiert(kern.substr(1, kern.size() - 3));
            // Without this a block lacking its own Key or Modifiers would inherit those of the
            // block before it.
            felder.clear();
        } else if (kern == "}") {
            const auto taste = felder.find("Key");
            // A missing or zero Key means the command has no shortcut, and it is left out. An
            // unknown code other than zero does produce a command, with an empty shortcut that is
            // later counted as unreadable.
            if (offen && taste != felder.end() && taste->second != 0) {
                const auto mod = felder.find("Modifiers");
                befehle.push_back(
                    Command{*offen,
                            lowercased(*offen),
                            {illustratorKuerzel(mod == felder.end() ? 0 : mod->second, taste->second)},
                            true});
            }
            offen.reset();
        } else if (offen) {
            std::vector<std::string_view> teile;
            for (std::size_t i = 0; i < kern.size();) {
                // `find` gives npos after the last space, and the minimum turns that into the end
                // of the line. Runs of spaces yield no empty parts.
                const auto ende = std::min(kern.find(' ', i), kern.size());
                if (ende > i) teile.push_back(kern.substr(i, ende - i));
                i = ende + 1;
            }
            // Only "/Name number" lines are fields; anything else in the block is ignored. If a
            // field is repeated, its last number counts.
            if (teile.size() != 2 || !teile[0].starts_with('/')) continue;
            if (const auto zahl = importtext::ganzeZahl(teile[1]))
                felder.insert_or_assign(std::string(teile[0].substr(1)), *zahl);
        }
    }
    if (befehle.empty()) throw KeymapImportError::unreadableFile("the text holds no usable command");
    return befehle;
}

std::optional<KeyboardShortcut> KeymapImporter::parseShortcut(std::string_view eingabe) {
    struct Vorsilbe {
        std::string_view text;
        std::uint8_t bit;
    };
    static constexpr std::array<Vorsilbe, 6> vorsilben{{{"Cmd+", ModifierFlags::command},
                                                        {"Shift+", ModifierFlags::shift},
                                                        {"Opt+", ModifierFlags::option},
                                                        {"Alt+", ModifierFlags::option},
                                                        {"Ctrl+", ModifierFlags::control},
                                                        {"Control+", ModifierFlags::control}}};
    const std::string kern(kelvo::ohneLeerraum(eingabe, Leerraum::mitZeilenumbruch));
    std::string_view rest = kern;
    ModifierFlags flags;
    // Starts over with the whole list after each prefix removed, which is what allows any order:
    // "Shift+Cmd+S" and "Cmd+Shift+S" give the same result.
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (const auto& v : vorsilben) {
            // Something must remain behind the prefix. "Cmd++" loses "Cmd+" and leaves "+", the
            // plus key; a bare "Cmd+" is not stripped and fails as a key name.
            if (rest.size() > v.text.size() && rest.starts_with(v.text)) {
                flags.insert(v.bit);
                rest.remove_prefix(v.text.size());
                weiter = true;
                break;
            }
        }
    }
    const auto taste = keyName(rest);
    if (!taste) return std::nullopt;
    // Lower-cased once more because keyName returns the text behind "Num" as the file has it.
    return kleinesKuerzel(lowercased(*taste), flags);
}

// The "#Keyboard_" prefix and "Num" are matched case-sensitively, the names behind the prefix in
// any case. Without the prefix, a single character stands for itself and longer words go to
// benannteTaste.
std::optional<std::string> KeymapImporter::keyName(std::string_view name) {
    constexpr std::string_view tastatur = "#Keyboard_";
    if (name.starts_with(tastatur)) {
        static const std::map<std::string, std::string, std::less<>> tabelle{{"up arrow", "up"},
                                                                             {"down arrow", "down"},
                                                                             {"left arrow", "left"},
                                                                             {"right arrow", "right"},
                                                                             {"page up", "pageup"},
                                                                             {"page down", "pagedown"},
                                                                             {"delete_mac", "backspace"},
                                                                             {"del_mac", "forwarddelete"},
                                                                             {"enter_mac", "enter"},
                                                                             {"return_mac", "return"},
                                                                             {"help", "help"}};
        const std::string_view rest = name.substr(tastatur.size());
        if (const auto it = tabelle.find(lowercased(rest)); it != tabelle.end()) return it->second;
        if (rest.starts_with("Num")) {
            // "#Keyboard_Num 5" gives "num5"; with nothing after "Num" the result is "num*".
            const std::string_view nummer = kelvo::ohneLeerraum(rest.substr(3), asciiHorizontal);
            return "num" + (nummer.empty() ? std::string("*") : std::string(nummer));
        }
        return benannteTaste(rest);
    }
    // One visible character may take several bytes, such as "é", so graphemes are counted; the
    // size test spares single bytes that work.
    if (name.size() == 1 || (!name.empty() && platform::UnicodeText::graphemeCount(name) == 1)) {
        // Plus and minus get the same names as in illustratorKuerzel, so shortcuts from different
        // formats agree.
        if (name == "+") return "plus";
        if (name == "-") return "minus";
        return lowercased(name);
    }
    return benannteTaste(name);
}

} // namespace kelvo::ui
