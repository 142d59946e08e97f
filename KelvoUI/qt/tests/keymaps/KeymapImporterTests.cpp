// Keyboard-shortcut files of other programs: detection, the three readers, shortcut texts, the mapping
// tables, the merge over the defaults with its report, hostile input, and the manager's import.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <type_traits>

#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/qt/keymaps/KeymapImportTabellen.hpp"
#include "KelvoUI/qt/keymaps/KeymapImporter.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace keymap_importer_tests {

using namespace kelvo::ui;
using namespace kelvo::ui::KeymapImporter;

namespace {

using M = ModifierFlags;
using Liste = std::vector<std::string>;
using Format = KeymapImportFormat;
using Art = KeymapImportError::Kind;

// A command and a result are made whole: no member takes a value the caller did not give.
static_assert(!std::is_default_constructible_v<Command>);
static_assert(!std::is_default_constructible_v<KeymapImportResult>);

// Opened in binary mode so that byte order marks and carriage returns reach the readers unchanged.
// A missing file is a non-fatal failure here: the function goes on and returns an empty string, so
// the caller's own checks fail as well.
std::string fixture(const std::string& name) {
    std::ifstream ein(std::string(KELVO_FIXTURES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(ein) << name;
    std::stringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

// Runs f, drops any return value, and hands back the error it threw; an empty optional means f
// ended normally. Only KeymapImportError is caught, so an exception of another type passes through
// and fails the test instead of being taken for an import error.
template <typename F> std::optional<KeymapImportError> fehlerVon(F&& f) {
    try {
        f();
    } catch (const KeymapImportError& e) {
        return e;
    }
    return std::nullopt;
}

// Goes through the whole import, so the kind tells which stage refused the bytes: unknownFormat
// comes from detection, while unreadableFile means that detection had already accepted them.
std::optional<Art> importArt(std::string_view bytes) {
    const auto fehler =
        fehlerVon([&] { importKeymap(bytes, "KelvoCAD", std::nullopt, Keymap::CommonActions::all()); });
    return fehler ? std::optional(fehler->kind) : std::nullopt;
}

const std::vector<KeymapAction>& cad() {
    return Keymap::CommonActions::all();
}

// Works on a copy of the common actions and puts the extra ones behind them. An extra action with
// a common id is therefore the second entry with that id, which the merge test relies on.
std::vector<KeymapAction> cadMit(std::vector<KeymapAction> weitere) {
    auto aktionen = cad();
    aktionen.insert(aktionen.end(), weitere.begin(), weitere.end());
    return aktionen;
}

// Adds the closing tag whatever the children look like, so unbalanced children give a document
// that is not well-formed. The list of broken files below makes use of that.
std::string photoshop(const std::string& kinder) {
    return "<photoshop-keyboard-shortcuts>\n" + kinder + "</photoshop-keyboard-shortcuts>\n";
}

// Builds the expected keymap from the defaults plus the listed changes. An entry with a shortcut
// replaces or adds a binding, an entry with nullopt removes it, and an id that is not listed must
// keep its default. Comparing whole keymaps this way also catches bindings that an import changed
// by accident.
Keymap standardMit(const std::string& preset,
                   std::map<std::string, std::optional<KeyboardShortcut>> aenderungen) {
    auto keymap = Keymap::kelvoDefault("KelvoCAD");
    keymap.presetName = preset;
    for (auto& [id, kuerzel] : aenderungen) {
        if (kuerzel)
            keymap.bindings.insert_or_assign(id, *kuerzel);
        else
            keymap.bindings.erase(id);
    }
    return keymap;
}

} // namespace

TEST(KeymapImporterTest, PhotoshopFileWithByteOrderMarkOverlaysTheDefaults) {
    const std::string bytes = fixture("photoshop-mine.kys");
    // Guards the fixture itself: if an editor or a checkout dropped the byte order mark, the test
    // would still pass without covering it.
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF<?xml"));

    const auto ergebnis = importKeymap(bytes, "KelvoCAD", "Mine", cad());
    EXPECT_EQ(ergebnis.format, Format::photoshop);
    // Checks the serialized form, in which command counts 1 and shift 2, so Cmd+Shift+N is stored
    // with modifiers 3 and Cmd+Z with 1.
    EXPECT_EQ(ergebnis.keymap.bindings.at("file.new").json().serialized(), R"({"key":"n","modifiers":3})");
    EXPECT_EQ(ergebnis.keymap.bindings.at("edit.undo").json().serialized(), R"({"key":"z","modifiers":1})");
    EXPECT_EQ(ergebnis.keymap, standardMit("Photoshop: Mine", {{"file.new", KeyboardShortcut("n", {3})}}));
    EXPECT_EQ(ergebnis.report, (KeymapImportReport{2, 1, 0, {"Brush Tool"}, {}}));
    // Each parsed command must land in exactly one of the report's three counts. Here two are
    // mapped, one is unmapped and none is unreadable, which makes the three commands of the file.
    EXPECT_EQ(ergebnis.report.total(), static_cast<int>(parsePhotoshop(bytes).size()));

    // The label keeps the file's spelling for the report, while the lookup text is lowercased for
    // the table. The second command has two shortcuts, of which the import above took the first,
    // Cmd+Z.
    const auto befehle = parsePhotoshop(bytes);
    ASSERT_EQ(befehle.size(), 3u);
    EXPECT_EQ(befehle[0],
              (Command{"New...", "new...", {KeyboardShortcut("n", {M::command | M::shift})}, true}));
    EXPECT_EQ(befehle[1].shortcuts,
              (std::vector<std::optional<KeyboardShortcut>>{
                  KeyboardShortcut("z", {M::command}), KeyboardShortcut("z", {M::command | M::option})}));
    EXPECT_EQ(befehle[2], (Command{"Brush Tool", "brush tool", {KeyboardShortcut("b", {})}, true}));

    // Where the application has the photo tool, the tool maps too; without a name the label alone.
    const auto foto = importKeymap(bytes, "KelvoPhoto", std::nullopt,
                                   cadMit({{"photo.tool.brush", "Tools", "Pinsel", std::nullopt}}));
    EXPECT_EQ(foto.keymap.presetName, "Photoshop");
    EXPECT_EQ(foto.keymap.appIdentifier, "KelvoPhoto");
    // The same file now maps three commands instead of two: "brush tool" was in the table all
    // along, but a mapping counts only if its action is among those handed in.
    EXPECT_EQ(foto.keymap.shortcut("photo.tool.brush"), KeyboardShortcut("b", {}));
    EXPECT_EQ(foto.report, (KeymapImportReport{3, 0, 0, {}, {}}));
}

// Commands whose shortcuts are all blank or absent are dropped rather than reported, and so is a
// tool with blank text. Line breaks and spaces around "V" are trimmed. A command without a name is
// kept with an empty label, and text in other child elements such as Cmd+X is ignored. Of the six
// entries two remain.
TEST(KeymapImporterTest, PhotoshopReaderReadsOnlyTheRootsDirectCommandsAndTools) {
    const auto befehle = parsePhotoshop(photoshop(R"(
  <command name="Empty"><shortcut>  </shortcut><shortcut/></command>
  <command name="Nothing"/>
  <group><command name="Nested"><shortcut>Cmd+Q</shortcut></command></group>
  <tool name="Move Tool">
    V
  </tool>
  <tool name="Blank Tool"> </tool>
  <command><shortcut>F5</shortcut><other>Cmd+X</other></command>
)"));
    ASSERT_EQ(befehle.size(), 2u);
    EXPECT_EQ(befehle[0], (Command{"Move Tool", "move tool", {KeyboardShortcut("v", {})}, true}));
    EXPECT_EQ(befehle[1], (Command{"", "", {KeyboardShortcut("f5", {})}, true}));

    // Well-formed without commands: no error, and the import is the defaults with a report of zeros.
    EXPECT_TRUE(parsePhotoshop("<photoshop-keyboard-shortcuts/>").empty());
    // An empty Photoshop root is a valid file with nothing in it. The Illustrator reader differs:
    // a file that yields no command is unreadable there.
    const auto leer = importKeymap("<photoshop-keyboard-shortcuts/>", "KelvoCAD", std::nullopt, cad());
    EXPECT_EQ(leer.keymap, standardMit("Photoshop", {}));
    EXPECT_EQ(leer.report, KeymapImportReport{});
}

// Eight commands cover the merge rules in file order. Names are matched without regard to case, so
// "UNDO" is a second mapping to edit.undo and its Cmd+Y is ignored in favour of Cmd+U. One
// unreadable shortcut spoils the whole command: Copy is dropped although its first text, Cmd+C,
// can be read.
TEST(KeymapImporterTest, MergeTakesFirstMappingKeepsSharedImportsAndFreesTakenDefaultKeys) {
    const std::string bytes = photoshop(R"(
  <command name="Undo"><shortcut>Cmd+U</shortcut></command>
  <command name="UNDO"><shortcut>Cmd+Y</shortcut></command>
  <command name="Copy"><shortcut>Cmd+C</shortcut><shortcut>Cmd+Bogus</shortcut></command>
  <command name="Save for Web..."><shortcut>Cmd+Q</shortcut></command>
  <command name="Close"><shortcut>Cmd+K</shortcut></command>
  <command name="Cut"><shortcut>Cmd+K</shortcut></command>
  <tool name="Liquify">Cmd+N</tool>
  <command name="Save for Web..."><shortcut>Cmd+R</shortcut></command>
)");
    const auto ergebnis = importKeymap(bytes, "KelvoCAD", std::nullopt, cad());
    // Cmd+K leaves the command palette; both imports on it stay. The unreadable Copy imports nothing,
    // and Liquify, an action this application lacks, leaves New on its Cmd+N.
    EXPECT_EQ(ergebnis.keymap, standardMit("Photoshop", {{"edit.undo", KeyboardShortcut("u", {M::command})},
                                                         {"file.close", KeyboardShortcut("k", {M::command})},
                                                         {"edit.cut", KeyboardShortcut("k", {M::command})},
                                                         {"view.commandPalette", std::nullopt}}));
    // The counts add up to the eight commands. Undo, UNDO, Close and Cut make four mapped ones,
    // since a repeated mapping counts although it binds nothing; three are unmapped and one is
    // unreadable. Names are listed in file order and repeated as often as they occur.
    EXPECT_EQ(ergebnis.report,
              (KeymapImportReport{4, 3, 1, {"Save for Web...", "Liquify", "Save for Web..."}, {"Copy"}}));
    EXPECT_EQ(ergebnis.report.total(), static_cast<int>(parsePhotoshop(bytes).size()));
}

TEST(KeymapImporterTest, MergeAddsTheGivenActionsDefaultsBeforeTakingKeysAway) {
    // The import puts Brush Tool on W, which is the default key of the wand. The wand's default
    // has to be in the keymap before taken keys are cleared; added afterwards, it would share W
    // with the brush. The expected keymap thus has the brush on W instead of B, the door tool on
    // its own T, no wand binding, and file.new still on the suite default instead of Cmd+J.
    const std::vector<KeymapAction> aktionen =
        cadMit({{"cad.tool.wand", "Tools", "Wand", KeyboardShortcut("w", {})},
                {"cad.tool.tuer", "Tools", "Tür", KeyboardShortcut("t", {})},
                {"photo.tool.brush", "Tools", "Pinsel", KeyboardShortcut("b", {})},
                // A common id given again keeps the suite default.
                {"file.new", "File", "Neu", KeyboardShortcut("j", {M::command})}});
    const auto ergebnis =
        importKeymap(photoshop(R"(<tool name="Brush Tool">W</tool>)"), "KelvoCAD", "x", aktionen);
    EXPECT_EQ(ergebnis.keymap, standardMit("Photoshop: x", {{"photo.tool.brush", KeyboardShortcut("w", {})},
                                                            {"cad.tool.tuer", KeyboardShortcut("t", {})}}));
}

TEST(KeymapImporterTest, IllustratorTextWithCarriageReturnsAndByteOrderMark) {
    const std::string bytes = fixture("illustrator-mine.kys");
    // Makes sure the fixture still has its byte order mark and its CR LF line ends, which a
    // checkout with line end conversion could remove without any other check noticing.
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF/Menus {\r\n"));

    const auto ergebnis = importKeymap(bytes, "KelvoCAD", std::nullopt, cad());
    EXPECT_EQ(ergebnis.format, Format::illustrator);
    EXPECT_EQ(ergebnis.keymap,
              standardMit("Illustrator", {{"file.new", KeyboardShortcut("n", {3})},
                                          {"file.quickExport", KeyboardShortcut("s", {7})}}));
    // The block with Key 0 yields nothing, the one outside /Menus and /Tools is never read.
    EXPECT_EQ(ergebnis.report, (KeymapImportReport{2, 1, 1, {"Adobe Select Tool"}, {"Place"}}));
    // Four commands are parsed: two mapped, one unmapped, one unreadable. An unreadable key still
    // produces a command, which is how "Place" can be named in the report.
    const auto befehle = parseIllustrator(bytes);
    EXPECT_EQ(ergebnis.report.total(), static_cast<int>(befehle.size()));
    ASSERT_EQ(befehle.size(), 4u);
    EXPECT_EQ(befehle[1].label, "Adobe AI Save For Web");
    EXPECT_EQ(befehle[1].lookup, "adobe ai save for web");
    EXPECT_EQ(importKeymap(bytes, "KelvoCAD", "Mine", cad()).keymap.presetName, "Illustrator: Mine");

    // Without a /Menus or /Tools block there is no command.
    const std::string ohne = "/Menus 1\n/Other {\n\t/New {\n\t\t/Key 78\n\t}\n}\n";
    // The line "/Menus 1" is enough for detection but opens no block, and /Other is not read, so
    // the error is unreadableFile and not unknownFormat. The next case has a proper /Tools block
    // but nothing inside it, with the same outcome.
    EXPECT_EQ(importArt(ohne), Art::unreadableFile);
    EXPECT_EQ(importArt("/Tools {\n}\n"), Art::unreadableFile);
}

TEST(KeymapImporterTest, IllustratorBlocksFieldsAndKeyCodes) {
    // Puts one block inside /Tools and returns the single command read from it. If there is none,
    // the check fails without ending the test, and a placeholder is returned because front() on an
    // empty vector is undefined.
    const auto einer = [](const std::string& block) {
        const auto befehle = parseIllustrator("/Tools {\n" + block + "}\n");
        EXPECT_EQ(befehle.size(), 1u) << block;
        return befehle.empty() ? Command{"", "", {}, true} : befehle.front();
    };
    // A backslash before a space keeps the space in the name, and 78 is the character code of N,
    // which is stored in lower case.
    EXPECT_EQ(einer("\t/New\\ Document {\n\t\t/Key 78\n\t\t/Modifiers 64\n\t}\n"),
              (Command{"New Document", "new document", {KeyboardShortcut("n", {M::command})}, true}));
    // Later fields replace earlier ones, a sign is allowed, other line shapes are skipped.
    EXPECT_EQ(
        einer("  / {\n    /Key 1\n    /Key +65\n    /Modifiers 32 1\n    Modifiers 64\n  }\n").shortcuts,
        (std::vector<std::optional<KeyboardShortcut>>{KeyboardShortcut("a", {})}));
    // A block opened again abandons the open one; a block name may be empty.
    EXPECT_EQ(einer("\t/Lost {\n\t\t/Key 66\n\t/Kept {\n\t\t/Key 67\n\t}\n").label, "Kept");
    // Latin-1 text is read when the bytes are no UTF-8.
    EXPECT_EQ(einer("\t/Caf\xE9 {\n\t\t/Key 67\n\t}\n").label, "Caf\xC3\xA9");
    // Line breaks of every kind.
    EXPECT_EQ(
        parseIllustrator(
            "/Menus {\v\t/A {\f\t\t/Key 65\xC2\x85\t}\xE2\x80\xA8\t/B {\xE2\x80\xA9\t\t/Key 66\r\t}\r\n}")
            .size(),
        2u);

    // One pair of raw field values and the shortcut it must give; nullopt stands for a pair that
    // cannot be read.
    struct Fall {
        std::int64_t modifiers, key;
        std::optional<KeyboardShortcut> erwartet;
    };
    // Codes 14 to 25 are the function keys, code minus 13, so 14 gives f1 and 25 gives f12, while
    // the neighbours 13 and 26 give nothing. Printable characters run from 33 to 126, with names
    // for plus and minus; 127 is just past the end. Modifiers add up from 32, 64 and 128, so 224
    // is all three. Any other bit refuses the shortcut instead of being dropped: 72 is 64 plus 8.
    // Negative values and 256 are refused as well.
    const std::vector<Fall> faelle{
        {0, 9, KeyboardShortcut("tab", {})},
        {0, 14, KeyboardShortcut("f1", {})},
        {0, 25, KeyboardShortcut("f12", {})},
        {0, 32, KeyboardShortcut("space", {})},
        {0, 43, KeyboardShortcut("plus", {})},
        {0, 45, KeyboardShortcut("minus", {})},
        {0, 33, KeyboardShortcut("!", {})},
        {0, 126, KeyboardShortcut("~", {})},
        {128, 90, KeyboardShortcut("z", {M::option})},
        {224, 90, KeyboardShortcut("z", {7})},
        {0, 13, std::nullopt},
        {0, 26, std::nullopt},
        {0, 127, std::nullopt},
        {0, -5, std::nullopt},
        {72, 78, std::nullopt},
        {-1, 78, std::nullopt},
        {256, 78, std::nullopt},
    };
    for (const auto& fall : faelle) {
        const auto befehl = einer("\t/X {\n\t\t/Modifiers " + std::to_string(fall.modifiers) + "\n\t\t/Key " +
                                  std::to_string(fall.key) + "\n\t}\n");
        // An unreadable pair must leave one empty entry in the list, not an empty list. That entry
        // lets the merge tell a command it could not read from one without a shortcut.
        EXPECT_EQ(befehl.shortcuts, (std::vector<std::optional<KeyboardShortcut>>{fall.erwartet}))
            << fall.modifiers << " " << fall.key;
    }
}

TEST(KeymapImporterTest, InDesignSetMapsOnlyTheDefaultContext) {
    const std::string bytes = fixture("indesign-mine.indk");
    const auto ergebnis = importKeymap(bytes, "KelvoCAD", "Mine", cad());
    EXPECT_EQ(ergebnis.format, Format::indesign);
    // Cmd+N moves to Open, so New ends unbound; the CDATA text is read as the element's text.
    EXPECT_EQ(ergebnis.keymap,
              standardMit("InDesign: Mine", {{"file.open", KeyboardShortcut("n", {M::command})},
                                             {"file.new", std::nullopt},
                                             {"file.save", KeyboardShortcut("s", {3})}}));
    // The unmapped "Select All" is the second command, which is not eligible because of its
    // context. The first one, with the id 0x100+20, does map to edit.selectAll, but its Cmd+A
    // equals the default and so does not show in the expected keymap.
    EXPECT_EQ(ergebnis.report, (KeymapImportReport{3, 1, 0, {"Select All"}, {}}));

    const auto befehle = parseInDesign(bytes);
    EXPECT_EQ(ergebnis.report.total(), static_cast<int>(befehle.size()));
    ASSERT_EQ(befehle.size(), 4u);
    // The action id serves as lookup text and is matched as written. It also becomes the label
    // when the element has no name, as for 0x100+3.
    EXPECT_EQ(befehle[0], (Command{"Select All", "0x100+20", {KeyboardShortcut("a", {M::command})}, true}));
    EXPECT_FALSE(befehle[1].eligible);
    EXPECT_EQ(befehle[2].label, "0x100+3");
    EXPECT_EQ(befehle[3].lookup, "0x100+4");

    // Five entries give three commands. With two action ids the first one counts, and the order of
    // id and text does not matter. An entry without an id or with blank text is dropped. An empty
    // name attribute stays an empty label, whereas a missing one falls back to the id. Eligibility
    // needs the context spelled exactly: neither a missing context nor "Defaultcontext" qualifies.
    const auto weitere = parseInDesign(R"(<shortcut-set>
  <shortcut><string>Cmd+A</string><action-id value="0x100+1"/><action-id value="0x100+9"/></shortcut>
  <shortcut><action-id value="0x100+9" name=""/><string>Cmd+B</string></shortcut>
  <shortcut><string>Cmd+C</string></shortcut>
  <shortcut><action-id value="0x100+10"/><string>
  </string></shortcut>
  <shortcut><action-id value="0x100+10"/><context>Defaultcontext</context><string>Cmd+D</string></shortcut>
</shortcut-set>)");
    ASSERT_EQ(weitere.size(), 3u);
    EXPECT_EQ(weitere[0], (Command{"0x100+1", "0x100+1", {KeyboardShortcut("a", {M::command})}, false}));
    EXPECT_EQ(weitere[1].label, "");
    EXPECT_FALSE(weitere[2].eligible);
}

TEST(KeymapImporterTest, FormatIsDetectedFromTheHeadOnly) {
    const std::string bom = "\xEF\xBB\xBF";
    // Each case expects either a format or an error; the other member stays empty.
    struct Fall {
        std::string bytes;
        std::optional<Format> format;
        std::optional<KeymapImportError> fehler;
    };
    const auto unbekannt = KeymapImportError::unknownFormat();
    // Detection looks at the first 512 bytes. The Photoshop tag is 30 bytes long: after 4 + 508
    // bytes it starts past the head and is missed, after 4 + 478 = 482 it ends exactly at 512 and
    // is found. Matching is case-sensitive. Illustrator text may follow white space but no other
    // character. Where several marks occur, Photoshop wins over InDesign, even when its tag comes
    // later, and InDesign wins over Premiere.
    const std::vector<Fall> faelle{
        {fixture("premiere.kys"), std::nullopt, KeymapImportError::unsupportedFormat("Premiere")},
        {fixture("eigenschaften.plist"), std::nullopt, unbekannt},
        {"", std::nullopt, unbekannt},
        {bom, std::nullopt, unbekannt},
        {"/Tools {\n", Format::illustrator, std::nullopt},
        {" \r\n\n\t/Menus {", Format::illustrator, std::nullopt},
        {"/menus {", std::nullopt, unbekannt},
        {"x/Menus {", std::nullopt, unbekannt},
        {bom + "<?xml version=\"1.0\"?>\n<photoshop-keyboard-shortcuts>", Format::photoshop, std::nullopt},
        {"<a><shortcut-set/><photoshop-keyboard-shortcuts/></a>", Format::photoshop, std::nullopt},
        {"\n <shortcut-set><PremiereData/>", Format::indesign, std::nullopt},
        {"<Photoshop-keyboard-shortcuts>", std::nullopt, unbekannt},
        {"<!--" + std::string(508, '-') + "<photoshop-keyboard-shortcuts>", std::nullopt, unbekannt},
        {"<!--" + std::string(478, '-') + "<photoshop-keyboard-shortcuts>", Format::photoshop, std::nullopt},
        // A character cut at byte 512 is replaced, not an error.
        {"<" + std::string(510, ' ') + "\xC3\xA4<x>", std::nullopt, unbekannt},
    };
    for (const auto& fall : faelle) {
        // If detectFormat throws, the assignment does not happen and format stays empty, so both
        // checks below are meaningful in every case.
        std::optional<Format> format;
        const auto fehler = fehlerVon([&] { format = detectFormat(fall.bytes); });
        EXPECT_EQ(format, fall.format) << fall.bytes.substr(0, 80);
        EXPECT_EQ(fehler, fall.fehler) << fall.bytes.substr(0, 80);
    }
    // The application's name takes part in comparing errors; otherwise the Premiere case above
    // would accept an error that names another program.
    EXPECT_EQ(KeymapImportError::unsupportedFormat("Premiere").application, "Premiere");
    EXPECT_NE(KeymapImportError::unsupportedFormat("Premiere"),
              KeymapImportError::unsupportedFormat("Other"));
}

TEST(KeymapImporterTest, HostileFilesEndAsUnreadableWithoutExpandingOrLoadingAnything) {
    // Declared entities, ten thousand million characters if expanded, and an external one.
    std::string bombe = "<?xml version=\"1.0\"?>\n<!-- <photoshop-keyboard-shortcuts> -->\n"
                        "<!DOCTYPE photoshop-keyboard-shortcuts [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    // Each entity refers ten times to the one before it: a is 10 characters, b would be 100, and
    // j, nine steps on, 10,000,000,000.
    for (char c = 'b'; c <= 'j'; ++c) {
        const std::string vorher(1, static_cast<char>(c - 1));
        bombe += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            bombe += "&" + vorher + ";";
        bombe += "\">\n";
    }
    bombe += "<!ENTITY aussen SYSTEM \"file:///etc/hostname\">\n]>\n" +
             photoshop(R"(<command name="&j;"><shortcut>Cmd+&j;</shortcut></command>
<tool name="Pen Tool">&aussen;</tool><tool name="Hand Tool">&#72;</tool>)");
    // A reference to a declared entity would stay "&j;" text: the file is refused, nothing expanded.
    EXPECT_EQ(fehlerVon([&] { parsePhotoshop(bombe); }), KeymapImportError::unreadableFile(""));
    // The import detects the format first. The entity declarations push the real root element
    // beyond the first 512 bytes, so it is the tag in the leading XML comment that lets this file
    // reach the Photoshop reader. Without it the result would be unknownFormat and the reader
    // would not be tested.
    EXPECT_EQ(importArt(bombe), Art::unreadableFile);
    // Declared and unused, the entities change nothing.
    const std::string ungenutzt = "<!DOCTYPE photoshop-keyboard-shortcuts [<!ENTITY a \"b\">]>" +
                                  photoshop(R"(<tool name="Hand Tool">&#72;</tool>)");
    // "&#72;" is a character reference for H, not a declared entity, so it is resolved and the
    // tool is read. The mere presence of a DOCTYPE is no reason to refuse a file.
    const auto gelesen = parsePhotoshop(ungenutzt);
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen[0].label, "Hand Tool");

    // Size is no reason to refuse a file: one of several MiB is read whole.
    const std::size_t gross = 5u * 1024u * 1024u;
    const std::string kopf = "<photoshop-keyboard-shortcuts><tool name=\"Move Tool\">V</tool>";
    const std::string fuss = "</photoshop-keyboard-shortcuts>";
    const auto ps = parsePhotoshop(kopf + std::string(gross, ' ') + fuss);
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(ps[0].label, "Move Tool");
    const auto ai = parseIllustrator("/Menus {\n\t/New {\n\t\t/Key 78\n\t}\n}\n" + std::string(gross, '\n'));
    ASSERT_EQ(ai.size(), 1u);
    EXPECT_EQ(ai[0].label, "New");

    // Each entry breaks the XML in another way: an element left open, a wrong closing tag, no root
    // element, an unfinished attribute value, an unfinished CDATA section, and very long runs of
    // openings. The long runs matter for the stack: a parser that calls itself once per level
    // could run out of it and end the process instead of reporting an error.
    const std::vector<std::string> kaputt{
        photoshop("<command name=\"x\"><shortcut>Cmd+Z</shortcut>"),
        "<photoshop-keyboard-shortcuts><command></tool></photoshop-keyboard-shortcuts>",
        "<?xml version=\"1.0\"?>\n<!-- <photoshop-keyboard-shortcuts> -->\n",
        "<photoshop-keyboard-shortcuts name=\"a></photoshop-keyboard-shortcuts>",
        "<shortcut-set><![CDATA[",
        "<photoshop-keyboard-shortcuts>" + std::string(200000, '<') + std::string(1, 'a'),
        "<photoshop-keyboard-shortcuts>" +
            [] {
                std::string tief;
                // These elements are 300,000 levels deep and none is closed, so the file is
                // refused for its form, not for its depth alone.
                for (int i = 0; i < 300000; ++i)
                    tief += "<a>";
                return tief;
            }(),
        "<!DOCTYPE x [" +
            [] {
                std::string tief;
                for (int i = 0; i < 300000; ++i)
                    tief += "<![";
                return tief;
            }() +
            "\n<photoshop-keyboard-shortcuts/>",
    };
    // Both XML readers get every entry, whichever root it names, because a file that is not
    // well-formed must fail before the root matters. The error carries an empty detail text.
    for (const auto& bytes : kaputt) {
        EXPECT_EQ(fehlerVon([&] { parsePhotoshop(bytes); }), KeymapImportError::unreadableFile(""))
            << bytes.substr(0, 60);
        EXPECT_EQ(fehlerVon([&] { parseInDesign(bytes); }), KeymapImportError::unreadableFile(""))
            << bytes.substr(0, 60);
    }
    EXPECT_EQ(importArt(kaputt.front()), Art::unreadableFile);
}

TEST(KeymapImporterTest, ShortcutTextsAndKeyNames) {
    // Modifiers are taken from the front until none matches, and the rest must be one key. "Cmd++"
    // leaves "+", which becomes plus, while "Cmd+" leaves nothing and fails. Modifier names are
    // case-sensitive, order and repetition are not significant. A single character is lowercased,
    // also outside ASCII. Longer texts must be known names: Delete is backspace, and the forward
    // key has its own name. F0 and F21 lie outside the function keys. After "#Keyboard_", "PAGE
    // DOWN" is accepted in capitals, but "num 7" in lower case is not.
    const std::vector<std::pair<std::string, std::optional<KeyboardShortcut>>> faelle{
        {"Cmd+Shift+S", KeyboardShortcut("s", {M::command | M::shift})},
        {"Shift+Cmd+S", KeyboardShortcut("s", {M::command | M::shift})},
        {" Cmd+Cmd+Z\n", KeyboardShortcut("z", {M::command})},
        {"Alt+F4", KeyboardShortcut("f4", {M::option})},
        {"Cmd++", KeyboardShortcut("plus", {M::command})},
        {"Ctrl+-", KeyboardShortcut("minus", {M::control})},
        {"Control+Opt+#Keyboard_Up Arrow", KeyboardShortcut("up", {M::control | M::option})},
        {"#Keyboard_Num 7", KeyboardShortcut("num7", {})},
        {"#Keyboard_Num *", KeyboardShortcut("num*", {})},
        {"#Keyboard_Num", KeyboardShortcut("num*", {})},
        {"#Keyboard_Del_Mac", KeyboardShortcut("forwarddelete", {})},
        {"#Keyboard_PAGE DOWN", KeyboardShortcut("pagedown", {})},
        {"#Keyboard_Esc", KeyboardShortcut("escape", {})},
        {"#Keyboard_num 7", std::nullopt},
        {"A", KeyboardShortcut("a", {})},
        {"\xC3\x84", KeyboardShortcut("\xC3\xA4", {})},
        {"PageUp", KeyboardShortcut("pageup", {})},
        {"Esc", KeyboardShortcut("escape", {})},
        {"Delete", KeyboardShortcut("backspace", {})},
        {"F13", KeyboardShortcut("f13", {})},
        {"f05", KeyboardShortcut("f05", {})},
        {"F21", std::nullopt},
        {"F0", std::nullopt},
        {"Cmd+", std::nullopt},
        {"cmd+s", std::nullopt},
        {"Cmd+Shift+", std::nullopt},
        {"", std::nullopt},
        {"Insert", std::nullopt},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(parseShortcut(text), erwartet) << text;
    // keyName takes a key without modifiers, so a lone "+" is the plus key here and not a
    // separator.
    EXPECT_EQ(keyName("+"), "plus");
    EXPECT_EQ(keyName("#Keyboard_Help"), "help");
}

TEST(KeymapImporterTest, TablesCoverTheirFormatsCommandsAndNoViewToggles) {
    EXPECT_EQ(KeymapImportTabellen::photoshop().size(), 42u);
    EXPECT_EQ(KeymapImportTabellen::illustrator().size(), 16u);
    EXPECT_EQ(KeymapImportTabellen::indesign().size(), 16u);
    EXPECT_EQ(KeymapImportTabellen::photoshop().at("save for web & devices..."), "file.quickExport");
    // This spelling is left out of the table, which is why the merge test can use "Save for
    // Web..." as an unmapped command.
    EXPECT_FALSE(KeymapImportTabellen::photoshop().contains("save for web..."));
    EXPECT_EQ(KeymapImportTabellen::photoshop().at("brush tool"), "photo.tool.brush");
    EXPECT_EQ(KeymapImportTabellen::illustrator().at("adobe ai save for web"), "file.quickExport");
    EXPECT_EQ(KeymapImportTabellen::indesign().at("0x100+20"), "edit.selectAll");

    std::set<std::string> gemeinsam;
    for (const auto* tabelle : {&KeymapImportTabellen::photoshop(), &KeymapImportTabellen::illustrator(),
                                &KeymapImportTabellen::indesign()}) {
        for (const auto& [schluessel, id] : *tabelle) {
            // The readers lowercase command names before the lookup, so a table key with a capital
            // letter could not be found.
            EXPECT_EQ(kelvo::platform::UnicodeText::lowercased(schluessel), schluessel);
            // A target must be a common action or a photo tool. Tools of the second kind take
            // effect where the application's action list has them.
            EXPECT_TRUE(Keymap::CommonActions::index(id) || id.starts_with("photo.tool.")) << id;
            EXPECT_FALSE(id.starts_with("view.toggle") || id == "view.commandPalette") << id;
            // Collects the targets of the other two tables in one set. Since each has 16 entries,
            // a total of 16 shows that neither maps to an action outside the shared group.
            if (tabelle != &KeymapImportTabellen::photoshop()) gemeinsam.insert(id);
        }
    }
    // Illustrator and InDesign map the 16 common actions that are no view toggles; Photoshop all but Delete.
    EXPECT_EQ(gemeinsam.size(), 16u);
    for (const auto& [schluessel, id] : KeymapImportTabellen::photoshop())
        EXPECT_NE(id, "edit.delete");
}

TEST(KeymapImporterTest, FormatRawValuesAndLabels) {
    EXPECT_EQ(KeymapImportFormats::fromRawValue("indesign"), Format::indesign);
    EXPECT_EQ(KeymapImportFormats::fromRawValue("InDesign"), std::nullopt);
    EXPECT_EQ(KeymapImportFormats::fromRawValue(""), std::nullopt);
    // The raw value has to survive the way out and back for each format. It is matched exactly, so
    // the label "InDesign" is not accepted in place of "indesign".
    for (const auto format : {Format::photoshop, Format::illustrator, Format::indesign})
        EXPECT_EQ(KeymapImportFormats::fromRawValue(KeymapImportFormats::rawValue(format)), format);
    EXPECT_EQ(KeymapImportFormats::label(Format::indesign), "InDesign");
}

TEST(KeymapImporterTest, FixturesAreWellFormedXmlForXmllint) {
    // A shell that cannot find the program also returns a nonzero status, so this covers a missing
    // tool as well as one that does not run.
    if (std::system("xmllint --version > /dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("xmllint fehlt");
    // The Illustrator fixture is not in the list because its format is plain text, not XML.
    for (const char* name :
         {"photoshop-mine.kys", "indesign-mine.indk", "premiere.kys", "eigenschaften.plist"}) {
        // The single quotes keep a fixture directory with spaces in its path together as one
        // argument.
        const std::string befehl = std::string("xmllint --noout '") + KELVO_FIXTURES_DIR + "/" + name + "'";
        EXPECT_EQ(std::system(befehl.c_str()), 0) << name;
    }
}

class KeymapImportManagerTest : public test::DefaultsTest {};

TEST_F(KeymapImportManagerTest, ImportForeignInstallsAndStoresOrChangesNothing) {
    KeymapManager manager("KelvoCAD", defaults());
    // Counts the change signal, so the test can tell an import that installed a keymap from one
    // that left things alone.
    int meldungen = 0;
    QObject::connect(&manager, &KeymapManager::keymapGeaendert, [&] { ++meldungen; });

    // This import fails at detection. Afterwards the manager must still hold the defaults, with no
    // stored entry and no signal sent.
    const auto fehler = fehlerVon([&] { manager.importForeign(fixture("premiere.kys"), "Mine", cad()); });
    EXPECT_EQ(fehler, KeymapImportError::unsupportedFormat("Premiere"));
    EXPECT_EQ(manager.keymap(), Keymap::kelvoDefault("KelvoCAD"));
    EXPECT_FALSE(defaults().data(manager.storageKey()));
    EXPECT_EQ(meldungen, 0);

    const auto bericht = manager.importForeign(fixture("photoshop-mine.kys"), "Mine", cad());
    EXPECT_EQ(bericht, (KeymapImportReport{2, 1, 0, {"Brush Tool"}, {}}));
    EXPECT_EQ(manager.keymap(), standardMit("Photoshop: Mine", {{"file.new", KeyboardShortcut("n", {3})}}));
    EXPECT_EQ(meldungen, 1);
    // The stored entry must equal the export text of the installed keymap, so what is saved and
    // what is active cannot differ after an import.
    EXPECT_EQ(*defaults().data(manager.storageKey()), manager.exportAsString());

    // A failing import later leaves the imported keymap and its stored entry as they are.
    const std::string gespeichert = *defaults().data(manager.storageKey());
    // Unlike the Premiere file, this text passes detection as Illustrator and fails in the reader,
    // which finds no command. The manager's state has to survive a failure at this later stage
    // too.
    EXPECT_TRUE(fehlerVon([&] { manager.importForeign("/Menus {\n}\n", std::nullopt, cad()); }));
    EXPECT_EQ(manager.keymap().presetName, "Photoshop: Mine");
    EXPECT_EQ(*defaults().data(manager.storageKey()), gespeichert);
}

} // namespace keymap_importer_tests
