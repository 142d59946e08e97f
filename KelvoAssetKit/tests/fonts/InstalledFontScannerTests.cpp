/*
 * Compares InstalledFontScanner with what the fc-list program reports, and checks how fonts
 * registered at run time and the file format enter the result. The scanner tests first build a
 * PrivateFontconfig over a TestFolder, so that the scanner in this process and the fc-list child
 * process see the same few fonts whatever the machine has installed. The expected values come from
 * parsing fc-list output, once as sets per family and once as ordered style lists. Fonts that no
 * package offers are made by rewriting the name table of an existing file. The set-up must exist
 * before the first scan or fc-list call of a test, because it changes the environment and
 * fontconfig's current configuration for the whole process.
 */
#include "KelvoAssetKit/fonts/FontconfigFontRegistry.hpp"
#include "KelvoAssetKit/fonts/InstalledFontScanner.hpp"
#include "KelvoAssetKit/fonts/ManagedFontLibrary.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <type_traits>

namespace installed_font_scanner_tests {

using namespace kelvo;
using namespace kelvo::assets;
using kelvo::assets::testing::TestFolder;
using kelvo::assets::testing::writeFile;
namespace fs = std::filesystem;

// A family is made with all its fields.
static_assert(!std::is_default_constructible_v<InstalledFontFamily>);

const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
const fs::path cantarell = "/usr/share/fonts/opentype/cantarell";
const fs::path inter = "/usr/share/fonts/truetype/inter-vf";

// fontconfig of this process, and fc-list started from it, read a private set-up holding only the
// given folders. Afterwards the process's fontconfig starts afresh from the system set-up on next use.
class PrivateFontconfig {
public:
    // Two things are switched: the environment variable, which a child such as fc-list inherits,
    // and the current configuration, which code in this process uses. With just one of them the
    // two sides would look at different fonts.
    PrivateFontconfig(const TestFolder& ordner, const std::vector<fs::path>& schriften) {
        std::string conf =
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
        for (const auto& d : schriften)
            conf += "<dir>" + d.string() + "</dir>\n";
        // The cache goes into the test's folder, so the private set-up does not write to the
        // user's font cache.
        conf += "<cachedir>" + (ordner / "fc-cache").string() + "</cachedir>\n</fontconfig>\n";
        const fs::path datei = ordner / "fonts.conf";
        writeFile(datei, conf);
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* alt = std::getenv("FONTCONFIG_FILE")) vorher_ = alt;
        ::setenv("FONTCONFIG_FILE", datei.c_str(), 1);
        FcConfig* config = FcConfigCreate();
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(datei.c_str()), FcTrue);
        FcConfigBuildFonts(config);
        FcConfigSetCurrent(config);
        FcConfigDestroy(config); // the current one holds it
    }
    // The variable is put back before the current configuration is dropped, because fontconfig
    // reads it when it next loads its set-up.
    ~PrivateFontconfig() {
        if (vorher_)
            ::setenv("FONTCONFIG_FILE", vorher_->c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
        FcConfigSetCurrent(nullptr);
    }

private:
    // Empty when the variable was not set before; the destructor then removes it instead of
    // leaving an empty value.
    std::optional<std::string> vorher_;
};

// A copy of a font file whose family name (name IDs 1 and 16) reads as the given ASCII name; the new
// name table goes at the end of the file.
void mitFamilienname(const fs::path& quelle, const fs::path& ziel, const std::string& name) {
    std::ifstream ein(quelle, std::ios::binary);
    std::string f((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    // Font files store numbers with the high byte first. The cast to uint8_t keeps bytes from 0x80
    // up from turning negative: 0x01 0x90 reads as 400.
    const auto u16 = [&](size_t o) { return size_t(uint8_t(f[o])) << 8 | uint8_t(f[o + 1]); };
    const auto u32 = [&](size_t o) { return u16(o) << 16 | u16(o + 2); };
    const auto setze32 = [&](size_t o, size_t v) {
        // Overwrites four bytes in place, highest first: the shifts run 24, 16, 8, 0.
        for (int i = 0; i < 4; ++i)
            f[o + i] = char(v >> (24 - 8 * i));
    };
    // Appends the low 16 bits, high byte first; lengths and offsets in a name table have this
    // width, so larger values do not fit.
    const auto an16 = [](std::string& t, size_t v) {
        t.push_back(char(v >> 8));
        t.push_back(char(v));
    };
    // The table directory starts at byte 12 with 16 bytes per table, and the table count is at
    // byte 4. The third table's record is thus at 12 + 16 * 2 = 44. Zero can mean "not found"
    // because no record starts below 12.
    size_t eintrag = 0;
    for (size_t i = 0; i < u16(4); ++i)
        if (f.compare(12 + 16 * i, 4, "name") == 0) eintrag = 12 + 16 * i;
    // A failed ASSERT returns from this helper alone: the target file is then not written, and the
    // calling test goes on.
    ASSERT_NE(eintrag, 0u);
    // A directory record holds tag, checksum, offset and length, four bytes each, so the offset is
    // at +8 and the length at +12.
    const size_t tabelle = u32(eintrag + 8);
    const size_t anzahl = u16(tabelle + 2);
    // The text offset in the header counts from the start of the table, and the offsets in the
    // records count from here.
    const size_t texte = tabelle + u16(tabelle + 4);
    std::string saetze;
    std::string daten;
    for (size_t i = 0; i < anzahl; ++i) {
        // Records follow the 6-byte header, 12 bytes each: platform at +0, name ID at +6, text
        // length at +8 and text offset at +10.
        const size_t r = tabelle + 6 + 12 * i;
        const size_t plattform = u16(r);
        const size_t id = u16(r + 6);
        std::string wert = f.substr(texte + u16(r + 10), u16(r + 8));
        if (id == 1 || id == 16) {
            wert.clear();
            for (const char c : name) {
                // Platform 1 takes one byte per character, the others UTF-16 with the high byte
                // first, which for ASCII is zero. "Gemischt" becomes 8 bytes on platform 1 and 16
                // elsewhere.
                if (plattform != 1) wert.push_back('\0');
                wert.push_back(c);
            }
        }
        // Platform, encoding, language and name ID stay as they were; length and offset are
        // written anew because the texts have moved. The offset is the size of daten before this
        // text is appended, so the append must come last.
        saetze += f.substr(r, 8);
        an16(saetze, wert.size());
        an16(saetze, daten.size());
        daten += wert;
    }
    std::string neu;
    an16(neu, 0);
    an16(neu, anzahl);
    // The texts begin after header and records: with 3 records at 6 + 3 * 12 = 42.
    an16(neu, 6 + saetze.size());
    neu += saetze + daten;
    // Tables start at multiples of four, so the file is padded first, for example from 10 to 12
    // bytes. The directory entry takes its offset from the padded size and must be set after this
    // loop and before the table is appended.
    while (f.size() % 4 != 0)
        f.push_back('\0');
    setze32(eintrag + 8, f.size());
    setze32(eintrag + 12, neu.size());
    f += neu;
    std::ofstream(ziel, std::ios::binary) << f;
}

bool fixturesDa() {
    return fs::exists(dejavu / "DejaVuSans.ttf") && fs::exists(cantarell / "Cantarell-Regular.otf") &&
           fs::exists(inter / "Inter.var.ttf");
}

// Values of one fc-list field, split at unescaped commas and unescaped.
std::vector<std::string> werte(std::string_view feld) {
    // Starting with one empty value means that an empty field gives one empty text, so callers may
    // use front() unchecked. For example, a\,b,c gives "a,b" and "c".
    std::vector<std::string> liste(1);
    for (size_t i = 0; i < feld.size(); ++i) {
        if (feld[i] == '\\' && i + 1 < feld.size())
            liste.back().push_back(feld[++i]);
        else if (feld[i] == ',')
            liste.emplace_back();
        else
            liste.back().push_back(feld[i]);
    }
    return liste;
}

// Splits a line at unescaped colons but leaves the escapes in place for werte to resolve.
// Resolving them here would turn an escaped comma into a separator there: A\:B:style=C\,D gives
// A\:B and style=C\,D.
std::vector<std::string> felder(const std::string& zeile) {
    std::vector<std::string> liste(1);
    for (size_t i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == '\\' && i + 1 < zeile.size()) {
            liste.back() += zeile.substr(i, 2);
            // Steps over the escaped character, so an escaped colon does not end the field.
            ++i;
        } else if (zeile[i] == ':') {
            liste.emplace_back();
        } else {
            liste.back().push_back(zeile[i]);
        }
    }
    return liste;
}

// Sets drop order and repeats, so this type says which styles and formats a family has;
// stileAusFcList covers how often and in which order.
struct Erwartet {
    std::set<std::string> stile;
    std::set<std::string> formate;
    bool variabel = false;
};

// What fc-list reports, per primary family name.
std::map<std::string, Erwartet> ausFcList() {
    std::map<std::string, Erwartet> familien;
    std::istringstream ein(
        testwerkzeuge::befehlsAusgabe("fc-list : family style fontformat variable 2>/dev/null"));
    for (std::string zeile; std::getline(ein, zeile);) {
        const auto f = felder(zeile);
        // The family names come first on a line, without a "family=" in front.
        if (f.empty() || f[0].empty()) continue;
        Erwartet& e = familien[werte(f[0]).front()];
        for (size_t i = 1; i < f.size(); ++i) {
            // Without an equals sign gleich is npos: name is then the whole field, and npos + 1
            // wraps to 0, so wert is the whole field too and substr stays in range.
            const auto gleich = f[i].find('=');
            const std::string name = f[i].substr(0, gleich);
            const std::string wert = f[i].substr(gleich + 1);
            // Further style names of the same face, such as translations, are not counted:
            // style=Bold,Fett gives Bold.
            if (name == "style") e.stile.insert(werte(wert).front());
            if (name == "fontformat")
                e.formate.insert(wert == "CFF" ? "otf" : wert == "TrueType" ? "ttf" : wert);
            // One variable face is enough to set the flag for the family here, whereas the scanner
            // goes by the default face. The two agree for the fonts this is compared on.
            if (name == "variable" && wert == "True") e.variabel = true;
        }
    }
    // The map entry is made as soon as a family is seen, so families for which no style followed
    // are removed at the end.
    std::erase_if(familien, [](const auto& p) { return p.second.stile.empty(); });
    return familien;
}

// The first style name of each face fc-list reports, per primary family name, in fc-list's order,
// asking for the objects the scanner asks for (fontconfig merges faces equal in all of them).
std::map<std::string, std::vector<std::string>> stileAusFcList() {
    std::map<std::string, std::vector<std::string>> familien;
    std::istringstream ein(testwerkzeuge::befehlsAusgabe(
        "fc-list --format '%{family[0]}\\t%{style[0]}\\n' : family style file index fontformat variable "
        "2>/dev/null"));
    for (std::string zeile; std::getline(ein, zeile);) {
        const auto tab = zeile.find('\t');
        // A face without a family name has its tab at position 0, one without a style name has it
        // at the end; both are skipped.
        if (tab == std::string::npos || tab == 0 || tab + 1 == zeile.size()) continue;
        familien[zeile.substr(0, tab)].push_back(zeile.substr(tab + 1));
    }
    return familien;
}

TEST(InstalledFontScanner, AgreesWithFcListOnAPrivateSetUp) {
    if (!fixturesDa())
        KELVO_WERKZEUG_FEHLT("fonts-dejavu-core, fonts-cantarell or fonts-inter-variable missing");
    if (!testwerkzeuge::programmVorhanden("fc-list")) KELVO_WERKZEUG_FEHLT("fc-list missing");
    // The folder is declared before the set-up and so outlives it: the process stops pointing at
    // fonts.conf before the folder object goes.
    TestFolder ordner;
    PrivateFontconfig fc(ordner, {dejavu, cantarell, inter});

    const auto erwartet = ausFcList();
    const auto stile = stileAusFcList();
    const auto familien = InstalledFontScanner::shared().allInstalledFamilies();
    // Guards against an empty comparison: if fc-list and the scanner both found nothing, the
    // checks below would pass. Each of the three folders gives at least one family.
    ASSERT_GE(erwartet.size(), 3u);
    std::vector<std::string> namen;
    for (const auto& f : familien)
        namen.push_back(f.familyName);
    std::vector<std::string> erwarteteNamen;
    for (const auto& [name, e] : erwartet)
        erwarteteNamen.push_back(name); // std::map orders byte by byte
    EXPECT_EQ(namen, erwarteteNamen);

    for (const auto& f : familien) {
        SCOPED_TRACE(f.familyName);
        const auto it = erwartet.find(f.familyName);
        // The comparison of names above has already reported such a family; skipping it avoids
        // dereferencing end().
        if (it == erwartet.end()) continue;
        // Compared first as a set with the plain listing, then with order and repeats against the
        // formatted one.
        EXPECT_EQ(std::set<std::string>(f.styles.begin(), f.styles.end()), it->second.stile);
        EXPECT_EQ(f.styles, stile.at(f.familyName));
        std::set<std::string> formate;
        for (const FontFormat format : f.formats)
            formate.insert(std::string(rawValue(format)));
        EXPECT_EQ(formate, it->second.formate);
        // The set has lost repeats, so equal sizes show that the scanner names each format once.
        EXPECT_EQ(f.formats.size(), formate.size());
        EXPECT_EQ(f.isVariable, it->second.variabel);
        EXPECT_TRUE(f.supportsOpenTypeFeatures);
    }
}

TEST(InstalledFontScanner, CapabilitiesOfOneFamilyByExactName) {
    if (!fixturesDa())
        KELVO_WERKZEUG_FEHLT("fonts-dejavu-core, fonts-cantarell or fonts-inter-variable missing");
    TestFolder ordner;
    // DejaVu is left out, so that the lookup of "DejaVu Sans" below must fail even on a machine
    // that has it installed.
    PrivateFontconfig fc(ordner, {cantarell, inter});
    const auto& scanner = InstalledFontScanner::shared();

    const auto interFamilie = scanner.capabilities("Inter");
    ASSERT_TRUE(interFamilie);
    EXPECT_TRUE(interFamilie->isVariable);
    EXPECT_EQ(interFamilie->formats, std::vector<FontFormat>{FontFormat::ttf});
    EXPECT_TRUE(std::find(interFamilie->styles.begin(), interFamilie->styles.end(), "Bold Italic") !=
                interFamilie->styles.end());
    const auto c = scanner.capabilities("Cantarell");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->isVariable);
    EXPECT_EQ(c->formats, std::vector<FontFormat>{FontFormat::otf});
    // In fontconfig's order, not sorted by weight.
    EXPECT_EQ(c->styles, stileAusFcList().at("Cantarell"));

    EXPECT_FALSE(scanner.capabilities(""));
    EXPECT_FALSE(scanner.capabilities("inter")); // fontconfig alone would match loosely
    EXPECT_FALSE(scanner.capabilities("DejaVu Sans"));
    EXPECT_FALSE(scanner.capabilities("Cantarell Thin")); // only a secondary name
}

// A face held by several files is one member per file: its style is named once for each.
TEST(InstalledFontScanner, StylesKeepEveryFaceInFontconfigOrder) {
    if (!fixturesDa())
        KELVO_WERKZEUG_FEHLT("fonts-dejavu-core, fonts-cantarell or fonts-inter-variable missing");
    if (!testwerkzeuge::programmVorhanden("fc-list")) KELVO_WERKZEUG_FEHLT("fc-list missing");
    TestFolder ordner;
    // The same two files in two folders give 2 * 2 = 4 faces of one family, with each style in two
    // files.
    for (const char* teil : {"a", "b"}) {
        fs::create_directories(ordner / teil);
        for (const char* datei : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            fs::copy_file(dejavu / datei, ordner / teil / datei);
    }
    PrivateFontconfig fc(ordner, {ordner / "a", ordner / "b"});
    const auto familie = InstalledFontScanner::shared().capabilities("DejaVu Sans");
    ASSERT_TRUE(familie);
    const auto erwartet = stileAusFcList().at("DejaVu Sans");
    EXPECT_EQ(familie->styles, erwartet);
    // Checks the expected list itself: had fc-list merged the copies, the comparison above would
    // say nothing about repeats.
    EXPECT_EQ(std::count(erwartet.begin(), erwartet.end(), "Book"), 2);
    EXPECT_EQ(std::count(erwartet.begin(), erwartet.end(), "Bold"), 2);
    EXPECT_EQ(erwartet.size(), 4u);
}

TEST(InstalledFontScanner, TheFamilysDefaultFaceDecidesWhetherItIsVariable) {
    if (!fixturesDa())
        KELVO_WERKZEUG_FEHLT("fonts-dejavu-core, fonts-cantarell or fonts-inter-variable missing");
    TestFolder ordner;
    // The fonts get a subfolder of their own, apart from fonts.conf and the cache in the folder
    // above.
    fs::create_directories(ordner / "schriften");
    // An upright static face and variable italics under one family name: a text in the family gets
    // the upright face, which has no variation axes.
    mitFamilienname(dejavu / "DejaVuSans.ttf", ordner / "schriften" / "Gemischt-Book.ttf", "Gemischt");
    mitFamilienname(inter / "Inter-italic.var.ttf", ordner / "schriften" / "Gemischt-Italic.ttf", "Gemischt");
    mitFamilienname(inter / "Inter-roman.var.ttf", ordner / "schriften" / "Variabel.ttf", "Variabel");
    PrivateFontconfig fc(ordner, {ordner / "schriften"});
    const auto gemischt = InstalledFontScanner::shared().capabilities("Gemischt");
    ASSERT_TRUE(gemischt);
    // Both styles must be present first; otherwise a family holding just the upright face would
    // also pass the check that it is not variable.
    EXPECT_TRUE(std::find(gemischt->styles.begin(), gemischt->styles.end(), "Book") !=
                gemischt->styles.end());
    EXPECT_TRUE(std::find(gemischt->styles.begin(), gemischt->styles.end(), "Bold Italic") !=
                gemischt->styles.end());
    EXPECT_FALSE(gemischt->isVariable);
    // The counterpart: a variable font renamed in the same way still counts as variable, so the
    // result for Gemischt does not come from the rewriting.
    const auto variabel = InstalledFontScanner::shared().capabilities("Variabel");
    ASSERT_TRUE(variabel);
    EXPECT_TRUE(variabel->isVariable);
}

TEST(InstalledFontScanner, FontsRegisteredForTheProcessShowOnTheNextScan) {
    if (!fixturesDa())
        KELVO_WERKZEUG_FEHLT("fonts-dejavu-core, fonts-cantarell or fonts-inter-variable missing");
    TestFolder ordner;
    PrivateFontconfig fc(ordner, {cantarell});
    // The copy lies in a folder that the set-up does not list, so a scan can find it only through
    // the registry.
    fs::copy_file(dejavu / "DejaVuSans.ttf", ordner / "DejaVuSans.ttf");
    FontconfigFontRegistry registry;

    EXPECT_FALSE(InstalledFontScanner::shared().capabilities("DejaVu Sans"));
    EXPECT_EQ(registry.registerFile(ordner / "DejaVuSans.ttf").outcome,
              ui::FontRegistry::Outcome::registered);
    EXPECT_EQ(registry.registerFile(ordner / "DejaVuSans.ttf").outcome,
              ui::FontRegistry::Outcome::alreadyRegistered);
    const auto familie = InstalledFontScanner::shared().capabilities("DejaVu Sans");
    ASSERT_TRUE(familie);
    EXPECT_EQ(familie->styles, std::vector<std::string>{"Book"});

    // Registrations are not counted: after two registerFile calls one removal takes the font out,
    // and the second finds nothing to remove.
    EXPECT_TRUE(registry.unregisterFile(ordner / "DejaVuSans.ttf"));
    EXPECT_FALSE(registry.unregisterFile(ordner / "DejaVuSans.ttf"));
    EXPECT_FALSE(InstalledFontScanner::shared().capabilities("DejaVu Sans"));

    // The extension alone is not enough; a file without font data fails to register.
    writeFile(ordner / "kein.ttf", "no font");
    EXPECT_EQ(registry.registerFile(ordner / "kein.ttf").outcome, ui::FontRegistry::Outcome::failed);
}

TEST(InstalledFontScanner, ManagedFontsJoinTheScanUntilRemoved) {
    if (!fixturesDa())
        KELVO_WERKZEUG_FEHLT("fonts-dejavu-core, fonts-cantarell or fonts-inter-variable missing");
    TestFolder ordner;
    PrivateFontconfig fc(ordner, {cantarell});
    // Uses the real registry, so importing and removing in the library reaches the same fontconfig
    // that the scanner reads.
    ManagedFontLibrary lib(ordner / "data" / "managed-fonts.json", std::nullopt,
                           std::make_shared<FontconfigFontRegistry>());
    const auto summary = lib.importFonts({dejavu / "DejaVuSans-Bold.ttf"});
    ASSERT_EQ(summary.importedFamilies, std::vector<std::string>{"DejaVu Sans"});
    const auto familie = InstalledFontScanner::shared().capabilities("DejaVu Sans");
    ASSERT_TRUE(familie);
    EXPECT_EQ(familie->styles, std::vector<std::string>{"Bold"});

    lib.remove(lib.fonts().at(0).id);
    EXPECT_FALSE(InstalledFontScanner::shared().capabilities("DejaVu Sans"));
}

TEST(FontFormat, ExtensionDecidesFirstThenFontconfigFormat) {
    struct Fall {
        const char* datei;
        const char* fcFormat;
        std::optional<FontFormat> erwartet;
    };
    // A known extension wins over the reported format, in any case: a.ttf with CFF stays ttf.
    // Otherwise the format name must match exactly, so CFF gives otf and cff nothing. The raw name
    // type1 is not an extension, and of a.pcf.gz neither the ending nor PCF is known.
    const Fall faelle[] = {
        {"a.ttf", "CFF", FontFormat::ttf},      {"A.TTF", "", FontFormat::ttf},
        {"a.Otf", "", FontFormat::otf},         {"a.ttc", "TrueType", FontFormat::ttc},
        {"a.dfont", "", FontFormat::dfont},     {"a.woff", "", FontFormat::woff},
        {"a.WOFF2", "", FontFormat::woff2},     {"a.pfb", "TrueType", FontFormat::type1},
        {"a.pfm", "", FontFormat::type1},       {"a.PFAM", "", FontFormat::type1},
        {"a.bin", "CFF", FontFormat::otf},      {"a", "TrueType", FontFormat::ttf},
        {"a.pfa", "Type 1", FontFormat::type1}, {"a.pcf.gz", "PCF", std::nullopt},
        {"a.type1", "", std::nullopt},          {"a.bin", "cff", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(fontFormatOf(f.datei, f.fcFormat), f.erwartet) << f.datei << " " << f.fcFormat;

    std::vector<std::string> namen;
    for (const FontFormat f : allFontFormats)
        namen.emplace_back(rawValue(f));
    // Pins the order of allFontFormats as well as the raw texts.
    EXPECT_EQ(namen, (std::vector<std::string>{"ttf", "otf", "ttc", "woff", "woff2", "dfont", "type1"}));
    EXPECT_EQ(displayName(FontFormat::type1), "Type 1");
    EXPECT_EQ(fontFormatFromRaw("woff2"), FontFormat::woff2);
    EXPECT_EQ(fontFormatFromRaw("TTF"), std::nullopt);
}

} // namespace installed_font_scanner_tests
