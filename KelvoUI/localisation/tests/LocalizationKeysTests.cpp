// Every localisation key the sources use has its text in all six languages of the bundle that owns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/StringsTable.hpp"

using namespace kelvo::ui;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> sprachen{"de", "en", "es", "fr", "it", "nl"};

// Dotted names in the key families that are no localisation keys: a container entry, a user
// default, the name of an asset collection, a log event, a keymap action id, the command-palette
// ids of the panel commands, the CAD dock's panel ids and a button's accessibility identifier.
const std::set<std::string> keineSchluessel{"document.json",
                                            "document.json.",
                                            "cad.assistentGesehen",
                                            "cad.bibliothek.meine",
                                            "document.lock.writeFailed",
                                            "help.show",
                                            "panel.sidebar",
                                            "panel.inspector",
                                            "panel.measurementPalette",
                                            "panel.toolPalette",
                                            "panel.workspaceReset",
                                            "cad.panel.alteSchalterUebernommen",
                                            "cad.panel.ansichten",
                                            "cad.panel.bibliothek",
                                            "cad.panel.ebenen",
                                            "cad.panel.geschosse",
                                            "cad.panel.lineale",
                                            "cad.panel.raumbuch",
                                            "cad.panel.unterlage",
                                            "cad.plan.leerzustand.anlegen",
                                            "assetLibrary.inspektorUmschalter"};

// The bundle holding a key family; keys of other families belong to the UI framework.
std::string bundleFuer(const std::string& key) {
    if (key.starts_with("format.")) return "KelvoInteropKit_KelvoInteropKit";
    if (key.starts_with("cad.") || key.starts_with("s30.")) return "KelvoCAD_KelvoCAD";
    if (key.starts_with("grundbestand.") || key.starts_with("assetLibrary.") ||
        key.starts_with("fontPicker.") || key.starts_with("asset.brandkit.") ||
        key.starts_with("snapshot.") || key.starts_with("sync."))
        return "KelvoAssetKit_KelvoAssetKit";
    return "KelvoUI_KelvoUI";
}

StringsTable tabelle(const std::string& bundle, const std::string& sprache) {
    return StringsTables::load(std::string(KELVO_SOURCE_RESOURCES_DIR) + "/" + bundle + ".bundle/" + sprache +
                               ".lproj/Localizable.strings");
}

// Each key literal in the program's sources (tests, fuzz targets and benchmarks left out) with the file
// that uses it. A literal ending in "." is the fixed part of keys built at run time.
std::map<std::string, std::string> schluesselImCode() {
    static const std::vector<std::string> familien{
        "cad.",       "s30.",    "format.",       "document.",     "shell.",       "panel.",
        "language.",  "ui.",     "common.",       "window.",       "unit.",        "field.",
        "parameter.", "about.",  "help.",         "packs.",        "toolpalette.", "recovery.",
        "recent.",    "update.", "grundbestand.", "assetLibrary.", "fontPicker.",  "asset.brandkit.",
        "snapshot.",  "sync."};
    const auto schluesselZeichen = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    };
    const fs::path wurzel = fs::path(KELVO_SOURCE_RESOURCES_DIR).parent_path();
    std::map<std::string, std::string> gefunden;
    for (auto it = fs::recursive_directory_iterator(wurzel); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with(".") || name == "build" || name == "tests" ||
                                   name == "fuzz" || name == "bench")) {
            it.disable_recursion_pending();
            continue;
        }
        const auto endung = it->path().extension();
        if (!it->is_regular_file() || (endung != ".cpp" && endung != ".hpp")) continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string inhalt = text.str();
        for (size_t auf = inhalt.find('"'); auf != std::string::npos; auf = inhalt.find('"', auf + 1)) {
            size_t ende = auf + 1;
            while (ende < inhalt.size() && schluesselZeichen(inhalt[ende]))
                ++ende;
            if (ende >= inhalt.size() || inhalt[ende] != '"') continue;
            const std::string key = inhalt.substr(auf + 1, ende - auf - 1);
            const bool familie = std::any_of(familien.begin(), familien.end(),
                                             [&](const auto& f) { return key.starts_with(f); });
            if (familie && !keineSchluessel.contains(key))
                gefunden.emplace(key, fs::relative(it->path(), wurzel).string());
            auf = ende; // the closing quote opens no literal
        }
    }
    return gefunden;
}

} // namespace

TEST(LocalizationKeysTest, EveryKeyInCodeHasItsTextInAllSixLanguages) {
    const auto schluessel = schluesselImCode();
    // The scan must see the families it guards, or it proves nothing.
    for (const char* bekannt : {"format.error.newer", "document.lock.saveBlocked", "document.title.untitled",
                                "cad.zweck.druckobjekt", "grundbestand.fehler.katalogFehlt"})
        EXPECT_TRUE(schluessel.contains(bekannt)) << bekannt;
    std::map<std::pair<std::string, std::string>, StringsTable> tabellen;
    for (const auto& [key, datei] : schluessel) {
        const std::string bundle = bundleFuer(key);
        for (const auto& sprache : sprachen) {
            auto [eintrag, neu] = tabellen.try_emplace({bundle, sprache});
            if (neu) eintrag->second = tabelle(bundle, sprache);
            const auto& t = eintrag->second;
            if (key.ends_with(".")) {
                const bool einer =
                    std::any_of(t.begin(), t.end(), [&](const auto& e) { return e.first.starts_with(key); });
                EXPECT_TRUE(einer) << "no key begins with " << key << " (" << datei << ") in " << bundle
                                   << "/" << sprache;
            } else {
                const auto text = t.find(key);
                EXPECT_TRUE(text != t.end() && !text->second.empty())
                    << key << " (" << datei << ") has no text in " << bundle << "/" << sprache;
            }
        }
    }
}

TEST(LocalizationKeysTest, EveryBundleHasTheSameKeysInAllSixLanguages) {
    for (const auto& eintrag : fs::directory_iterator(KELVO_SOURCE_RESOURCES_DIR)) {
        if (eintrag.path().extension() != ".bundle") continue;
        // A bundle of resources only (a key file, pictures) has no text tables at all.
        if (!fs::exists(eintrag.path() / "de.lproj")) continue;
        const std::string bundle = eintrag.path().stem().string();
        std::set<std::string> deutsch;
        for (const auto& [key, text] : tabelle(bundle, "de"))
            deutsch.insert(key);
        for (const auto& sprache : sprachen) {
            std::set<std::string> keys;
            for (const auto& [key, text] : tabelle(bundle, sprache)) {
                keys.insert(key);
                EXPECT_FALSE(text.empty()) << bundle << "/" << sprache << ": " << key;
            }
            EXPECT_EQ(keys, deutsch) << bundle << "/" << sprache;
        }
    }
}

TEST(LocalizationKeysDeathTest, MissingRequiredBundleStopsTheProgramWithItsName) {
    EXPECT_DEATH(L10n::registerRequiredModuleBundle("Nope_Nope"), "unable to find bundle named Nope_Nope");
}

// Two branches adding the same key leave it twice in a table, and the later text silently wins.
TEST(LocalizationKeysTest, NoKeyStandsTwiceInOneTable) {
    for (const auto& eintrag : fs::recursive_directory_iterator(KELVO_SOURCE_RESOURCES_DIR)) {
        if (eintrag.path().filename() != "Localizable.strings") continue;
        std::ifstream in(eintrag.path());
        std::set<std::string> gesehen;
        for (std::string zeile; std::getline(in, zeile);) {
            if (!zeile.starts_with('"')) continue;
            const auto ende = zeile.find('"', 1);
            if (ende == std::string::npos) continue;
            EXPECT_TRUE(gesehen.insert(zeile.substr(1, ende - 1)).second)
                << zeile.substr(0, ende + 1) << " twice in " << eintrag.path();
        }
    }
}
