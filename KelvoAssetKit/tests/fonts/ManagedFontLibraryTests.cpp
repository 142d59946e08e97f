/*
 * Runs ManagedFontLibrary against real DejaVu files in a temporary folder and checks its three
 * outputs: the copies in the Fonts folder, the records in managed-fonts.json and the calls to the
 * font registry. An import reads the faces of a file, copies it, registers the copy, saves the
 * record and tells the observers; the tests follow this path and its failures. The fixture
 * supplies the folder, a recording registry and a log capture. Libraries made by one test share
 * file and registry, which stands for a restart or a second program. A library loads and registers
 * in its constructor, so a test writes the file and sets up the registry before making one.
 */
#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/fonts/ManagedFontLibrary.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <type_traits>

namespace managed_font_library_tests {

using namespace kelvo;
using namespace kelvo::assets;
using kelvo::assets::testing::TestFolder;
using kelvo::assets::testing::writeFile;
using Reason = ManagedFontLibrary::FontImportIssueReason;
using Issue = ManagedFontLibrary::FontImportIssue;

// An issue names its file and its reason.
static_assert(!std::is_default_constructible_v<Issue>);
namespace fs = std::filesystem;

const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";

// Answers like a font manager: a path seen before is "already registered"; paths listed in `fails`
// fail with code 7.
struct FakeRegistry : ui::FontRegistry {
    // Paths taken so far, shared by the libraries of a test; a second library offering the same
    // path therefore gets "already registered".
    std::vector<std::string> registered;
    std::vector<std::string> unregistered;
    // Full paths, compared as text. They are checked first, so a failing path never enters the
    // registered list.
    std::set<std::string> fails;
    Result registerFile(const fs::path& file) override {
        if (fails.contains(file.string())) return {Outcome::failed, 7};
        if (std::find(registered.begin(), registered.end(), file.string()) != registered.end())
            return {Outcome::alreadyRegistered, 105};
        registered.push_back(file.string());
        return {Outcome::registered, 0};
    }
    // Just notes the call and leaves the registered list alone, so a path registered later again
    // still counts as seen.
    bool unregisterFile(const fs::path& file) override {
        unregistered.push_back(file.string());
        return true;
    }
};

// The sink is one for the process and holds a pointer to this object, so the object must stay
// where it is, and the destructor clears the sink before the pointer goes stale.
struct LogCapture {
    // Message and details in the order logged; the level is dropped.
    std::vector<std::pair<std::string, AssetLogDetails>> lines;
    LogCapture() {
        setAssetLogSink([this](AssetLogLevel, const std::string& m, const AssetLogDetails& d) {
            lines.emplace_back(m, d);
        });
    }
    ~LogCapture() { setAssetLogSink({}); }
};

// Reads in binary so that font files compare byte for byte. A missing file gives an empty text, so
// comparing with "[]" or "keep" also shows that the file exists.
std::string lies(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream text;
    text << ein.rdbuf();
    return text.str();
}

class ManagedFontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running.
        if (!fs::exists(dejavu / "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core missing";
    }
    // Passes no fonts folder, so the library uses Fonts beside its file, the path that schriften()
    // names. Each call makes an independent library that loads the file as it is at that moment.
    std::unique_ptr<ManagedFontLibrary> bibliothek() {
        return std::make_unique<ManagedFontLibrary>(datei(), std::nullopt, registry);
    }
    fs::path datei() const { return ordner / "data" / "managed-fonts.json"; }
    fs::path schriften() const { return ordner / "data" / "Fonts"; }
    // A user's file outside the library.
    fs::path angeboten(const std::string& quelle, const std::string& name) const {
        // An offered file of the same name is replaced, so a test can offer different content
        // under one name.
        const fs::path ziel = ordner / "offered" / name;
        fs::create_directories(ziel.parent_path());
        fs::copy_file(dejavu / quelle, ziel, fs::copy_options::overwrite_existing);
        return ziel;
    }

    // Members are destroyed in reverse order: the log sink is cleared first and the folder goes
    // last.
    TestFolder ordner;
    std::shared_ptr<FakeRegistry> registry = std::make_shared<FakeRegistry>();
    LogCapture log;
};

TEST_F(ManagedFontLibraryTest, StartsEmptyWithoutFileAndWritesNothingUntilAChange) {
    auto lib = bibliothek();
    EXPECT_TRUE(lib->fonts().empty());
    EXPECT_TRUE(log.lines.empty());
    // Loading a missing file is a normal start: no log line, and neither the file nor the Fonts
    // folder is created.
    EXPECT_FALSE(fs::exists(datei()));
    EXPECT_FALSE(fs::exists(schriften()));
    EXPECT_EQ(lib->fontsDirectoryURL(), schriften());
}

TEST_F(ManagedFontLibraryTest, ImportCopiesRegistersAndRecords) {
    auto lib = bibliothek();
    int meldungen = 0;
    auto abo = lib->observeFonts([&](const std::vector<ManagedFont>&) { ++meldungen; });

    const auto summary = lib->importFonts({angeboten("DejaVuSans.ttf", "DejaVuSans.ttf")});
    EXPECT_EQ(summary.importedFamilies, std::vector<std::string>{"DejaVu Sans"});
    EXPECT_TRUE(summary.isClean());
    // Counts from the subscription on: subscribing and importing together give exactly one call.
    EXPECT_EQ(meldungen, 1);
    ASSERT_EQ(lib->fonts().size(), 1u);
    // A copy, so that the comparison after the second import is against the earlier state.
    const ManagedFont f = lib->fonts()[0];
    EXPECT_EQ(f.familyName, "DejaVu Sans");
    EXPECT_EQ(f.styles, std::vector<std::string>{"Book"});
    EXPECT_EQ(f.fileURLs, std::vector<FontDateiURL>{schriften() / "DejaVuSans.ttf"});
    EXPECT_EQ(lies(schriften() / "DejaVuSans.ttf"), lies(dejavu / "DejaVuSans.ttf"));
    EXPECT_EQ(registry->registered, std::vector<std::string>{(schriften() / "DejaVuSans.ttf").string()});

    // The file holds the record; a new library reads it back and registers its file again.
    auto zweite = std::make_unique<ManagedFontLibrary>(datei(), std::nullopt, registry);
    EXPECT_EQ(zweite->fonts(), lib->fonts());
    // Returns the number of files that failed to register; the registry's "already registered"
    // counts as success, hence 0.
    EXPECT_EQ(zweite->registerLoadedFonts(), 0);

    // Again: a duplicate, nothing copied, nothing changed; an upper-case extension is accepted.
    const auto nochmal = lib->importFonts(
        {angeboten("DejaVuSans.ttf", "DejaVuSans.ttf"), angeboten("DejaVuSans.ttf", "Kopie.TTF"),
         angeboten("DejaVuSans.ttf", "notes.txt"), angeboten("DejaVuSans.ttf", "x.pfb")});
    // Duplicates are found by their faces and not by file name: Kopie.TTF is new as a name but
    // holds the same face. The other two hold valid font data and are refused for their extension
    // alone.
    EXPECT_TRUE(nochmal.importedFamilies.empty());
    EXPECT_EQ(nochmal.issues, (std::vector<Issue>{{"DejaVuSans.ttf", Reason::duplicate},
                                                  {"Kopie.TTF", Reason::duplicate},
                                                  {"notes.txt", Reason::unsupportedFormat},
                                                  {"x.pfb", Reason::unsupportedFormat}}));
    EXPECT_EQ(lib->fonts()[0], f);
    EXPECT_EQ(std::distance(fs::directory_iterator(schriften()), fs::directory_iterator()), 1);
    // Two lines for the two refused formats; duplicates are reported in the summary but not
    // logged. The details give the extension, not the file name.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, "Font-Import abgelehnt (Format)");
    EXPECT_EQ(log.lines[0].second, (AssetLogDetails{{"fileExtension", "txt"}}));
}

TEST_F(ManagedFontLibraryTest, AnotherFileOfTheSameNameIsStoredBesideAndJoinsTheFamily) {
    auto lib = bibliothek();
    lib->importFonts({angeboten("DejaVuSans.ttf", "DejaVuSans.ttf")});
    // Bold under the regular file's name: its face is new, so the file comes in whole.
    const auto summary = lib->importFonts({angeboten("DejaVuSans-Bold.ttf", "DejaVuSans.ttf")});
    // The family is reported again although its record existed, because it gained a face.
    EXPECT_EQ(summary.importedFamilies, std::vector<std::string>{"DejaVu Sans"});
    ASSERT_EQ(lib->fonts().size(), 1u);
    const ManagedFont& f = lib->fonts()[0];
    EXPECT_EQ(f.styles, (std::vector<std::string>{"Book", "Bold"}));
    ASSERT_EQ(f.fileURLs.size(), 2u);
    const std::string name = f.fileURLs[1].pfad.filename().string();
    EXPECT_EQ(f.fileURLs[1].pfad.parent_path(), schriften());
    // The length is checked before substr. "DejaVuSans-" has 11 characters, so the 8 upper-case
    // hex digits start at index 11, and ".ttf" brings the total to 23.
    ASSERT_EQ(name.size(), std::string("DejaVuSans-XXXXXXXX.ttf").size()) << name;
    EXPECT_TRUE(name.starts_with("DejaVuSans-") && name.ends_with(".ttf")) << name;
    EXPECT_EQ(name.substr(11, 8).find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
    EXPECT_EQ(lies(f.fileURLs[1].pfad), lies(dejavu / "DejaVuSans-Bold.ttf"));
    // Not strictly greater, since both times may fall on the same clock reading.
    EXPECT_GE(f.modifiedAt, f.createdAt);
}

TEST_F(ManagedFontLibraryTest, UnreadableFilesAndUncopyableFilesAreReported) {
    auto lib = bibliothek();
    writeFile(ordner / "offered" / "kaputt.ttf", "not a font");
    // A Fonts "folder" that is a file cannot take copies.
    writeFile(schriften(), "");
    // Three different failures: content that is no font, a file that does not exist, and a good
    // font whose copy fails.
    const auto summary =
        lib->importFonts({ordner / "offered" / "kaputt.ttf", ordner / "offered" / "fehlt.otf",
                          angeboten("DejaVuSans.ttf", "DejaVuSans.ttf")});
    // The summary gives the same reason for all three; only the log text tells a failed copy from
    // a failed read.
    EXPECT_EQ(summary.issues, (std::vector<Issue>{{"kaputt.ttf", Reason::unreadable},
                                                  {"fehlt.otf", Reason::unreadable},
                                                  {"DejaVuSans.ttf", Reason::unreadable}}));
    // A failed copy must not leave a record that points at a file which is not there.
    EXPECT_TRUE(lib->fonts().empty());
    std::vector<std::string> meldungen;
    for (const auto& [m, d] : log.lines)
        meldungen.push_back(m);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Font-Datei konnte nicht gelesen werden",
                                                   "Font-Datei konnte nicht gelesen werden",
                                                   "Font-Datei konnte nicht kopiert werden"}));
}

TEST_F(ManagedFontLibraryTest, RegistrationAnswers) {
    // Styles and the favorite flag are absent from this record, which does not keep it from
    // loading. The file list names a.ttf twice on purpose.
    writeFile(
        datei(),
        R"([{"id":"00000000-0000-4000-8000-000000000001","familyName":"A","createdAt":0,"modifiedAt":0,)"
        R"("fileURLs":["file:///x/a.ttf","file:///x/b.ttf","file:///x/a.ttf"]}])");
    registry->fails = {"/x/b.ttf"};
    registry->registered = {"/x/a.ttf"}; // another library of this process took it: answer 105
    auto lib = bibliothek();
    // a.ttf counts as registered (no log); b.ttf fails and is logged; the repeat of a.ttf asks nobody.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "Font-Datei konnte nicht registriert werden");
    EXPECT_EQ(log.lines[0].second, (AssetLogDetails{{"fileExtension", "ttf"}, {"errorCode", "7"}}));
    // Asking again gives 1 for b.ttf alone; neither the known a.ttf nor its repeat counts.
    EXPECT_EQ(lib->registerLoadedFonts(), 1);
    EXPECT_EQ(registry->registered, std::vector<std::string>{"/x/a.ttf"});
}

TEST_F(ManagedFontLibraryTest, UnknownMembersSurviveChanges) {
    // The 1.50 is deliberate: the number must come back with its trailing zero, so unknown members
    // have to keep their text and not pass through a double.
    writeFile(datei(), R"([{"id":"00000000-0000-4000-8000-000000000001","familyName":"A","createdAt":1.25,)"
                       R"("modifiedAt":2,"vendorNote":{"n":1.50,"list":[true,null]}}])");
    auto lib = bibliothek();
    const UUID id = *UUID::parse("00000000-0000-4000-8000-000000000001");
    lib->setFavorite(true, id);
    lib->setCollections({"b", "A"}, id);
    lib->setFavorite(true, UUID::generate()); // no such record: nothing
    lib->addOrUpdate(lib->fonts()[0]);        // the library's own record, which the change replaces

    const auto gespeichert = json::JSONValue::parse(lies(datei()));
    ASSERT_EQ(gespeichert.asArray()->size(), 1u);
    const auto& objekt = *gespeichert.asArray()->at(0).asObject();
    EXPECT_EQ(objekt.get("vendorNote")->serialized(), R"({"n":1.50,"list":[true,null]})");
    EXPECT_EQ(objekt.get("isFavorite")->boolValue(), true);
    EXPECT_EQ(objekt.get("createdAt")->doubleValue(), 1.25);
    // Changing a record moves its modification time on but leaves createdAt at 1.25.
    EXPECT_GT(*objekt.get("modifiedAt")->doubleValue(), 2.0);
    // Sorted, although the collections were set as b, A.
    EXPECT_EQ(lib->allCollections(), (std::vector<std::string>{"A", "b"}));
}

TEST_F(ManagedFontLibraryTest, RemoveDeletesOnlyFilesInTheFontsFolder) {
    auto lib = bibliothek();
    lib->importFonts({angeboten("DejaVuSans.ttf", "DejaVuSans.ttf")});
    writeFile(ordner / "data" / "brandkits.json", "[]");
    writeFile(ordner / "outside.ttf", "keep");
    // The link itself lies in the Fonts folder, its target outside: removing the font may delete
    // the link but not what it points to.
    fs::create_symlink(ordner / "outside.ttf", schriften() / "link.ttf");
    fs::create_directories(schriften() / "sub");
    writeFile(schriften() / "sub" / "deep.ttf", "keep too");

    ManagedFont f = lib->fonts()[0];
    // The text of this path begins with the Fonts folder, yet it leads out of it. A check by
    // prefix alone would let the neighbouring brandkits.json be deleted.
    f.fileURLs.push_back(schriften() / ".." / "brandkits.json");
    f.fileURLs.push_back(schriften() / "link.ttf");
    // Inside Fonts but one level down; files in subfolders are kept as well.
    f.fileURLs.push_back(schriften() / "sub" / "deep.ttf");
    f.fileURLs.push_back(ordner / "outside.ttf");
    lib->addOrUpdate(f);
    lib->remove(f.id);

    EXPECT_TRUE(lib->fonts().empty());
    EXPECT_FALSE(fs::exists(schriften() / "DejaVuSans.ttf"));
    // symlink_status looks at the link itself, whereas exists on the path would follow it and miss
    // a link whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(schriften() / "link.ttf")));
    EXPECT_EQ(lies(ordner / "outside.ttf"), "keep");
    EXPECT_EQ(lies(ordner / "data" / "brandkits.json"), "[]");
    EXPECT_EQ(lies(schriften() / "sub" / "deep.ttf"), "keep too");
    // The library unregisters just the two files it deletes; the paths it leaves alone are not
    // passed to the registry.
    EXPECT_EQ(registry->unregistered, (std::vector<std::string>{(schriften() / "DejaVuSans.ttf").string(),
                                                                (schriften() / "link.ttf").string()}));
    // Removing the last record leaves an empty list in the file, not a missing file.
    EXPECT_EQ(lies(datei()), "[]");

    // An unknown id still rewrites the file and announces a change.
    int meldungen = 0;
    auto abo = lib->observeFonts([&](const std::vector<ManagedFont>&) { ++meldungen; });
    // With the file deleted, its return below proves that the call wrote it.
    fs::remove(datei());
    lib->remove(UUID::generate());
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(lies(datei()), "[]");
}

TEST_F(ManagedFontLibraryTest, SavesKeepWhatOtherProgramsWrote) {
    auto a = bibliothek();
    auto b = bibliothek(); // made before a's import: it never reloads
    a->importFonts({angeboten("DejaVuSans.ttf", "DejaVuSans.ttf")});
    // b knows nothing of a's font, so its save has to take in the records on disk; writing only
    // its own list would lose DejaVu Sans.
    b->importFonts({angeboten("DejaVuSansMono.ttf", "DejaVuSansMono.ttf")});
    const auto gespeichert = json::JSONValue::parse(lies(datei()));
    std::vector<std::string> namen;
    for (const auto& r : *gespeichert.asArray())
        namen.push_back(*r.asObject()->get("familyName")->asString());
    EXPECT_EQ(namen, (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono"}));
    // The merge affects the file only: in memory b still holds just its own record.
    EXPECT_EQ(b->fonts().size(), 1u);
}

TEST_F(ManagedFontLibraryTest, AnUndecodableFileIsSetAsideBeforeTheNextSave) {
    // The record has no createdAt, and this makes the whole file undecodable, not just the one
    // record.
    const std::string alt =
        R"([{"id":"00000000-0000-4000-8000-000000000001","familyName":"A","modifiedAt":0}])";
    writeFile(datei(), alt);
    auto lib = bibliothek();
    EXPECT_TRUE(lib->fonts().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "Verwaltete Schriften konnten nicht geladen werden");
    EXPECT_EQ(lies(datei()), alt); // loading changes nothing

    lib->importFonts({angeboten("DejaVuSans.ttf", "DejaVuSans.ttf")});
    std::vector<fs::path> beiseite;
    // The text after the prefix is not fixed, so the folder is searched for it.
    for (const auto& e : fs::directory_iterator(datei().parent_path()))
        if (e.path().filename().string().starts_with("managed-fonts.json.unreadable-"))
            beiseite.push_back(e.path());
    ASSERT_EQ(beiseite.size(), 1u);
    EXPECT_EQ(lies(beiseite[0]), alt);
    // The new file holds the import alone; the record set aside is not merged in.
    EXPECT_EQ(json::JSONValue::parse(lies(datei())).asArray()->size(), 1u);
}

TEST_F(ManagedFontLibraryTest, FamilyLookupIgnoresCaseAndKeepsTheRecordsSpelling) {
    writeFile(datei(), R"([{"id":"00000000-0000-4000-8000-000000000001","familyName":"dejavu sans",)"
                       R"("styles":["Bold"],"createdAt":0,"modifiedAt":0}])");
    auto lib = bibliothek();
    ASSERT_TRUE(lib->font(std::string_view("DEJAVU SANS")));
    // The lookup wants the whole name; a beginning such as "DejaVu" finds nothing.
    EXPECT_FALSE(lib->font(std::string_view("DejaVu")));
    const auto summary = lib->importFonts({angeboten("DejaVuSans.ttf", "DejaVuSans.ttf")});
    // The summary gives the family as the font file spells it, while the record below keeps its
    // own spelling.
    EXPECT_EQ(summary.importedFamilies, std::vector<std::string>{"DejaVu Sans"});
    ASSERT_EQ(lib->fonts().size(), 1u);
    EXPECT_EQ(lib->fonts()[0].familyName, "dejavu sans");
    // New styles are appended, so the existing Bold stays first.
    EXPECT_EQ(lib->fonts()[0].styles, (std::vector<std::string>{"Bold", "Book"}));
}

TEST_F(ManagedFontLibraryTest, ACollectionFileGivesOneRecordPerFamily) {
    const fs::path ttc = ordner / "offered" / "Paar.ttc";
    fs::create_directories(ttc.parent_path());
    // Builds the collection with fontTools from two fonts of different families. The word fertig
    // is printed only if Python ended without an error, so finding it in the output means that the
    // file was saved.
    const std::string befehl = "/usr/bin/python3 -c \"import sys\n"
                               "from fontTools.ttLib import TTFont, TTCollection\n"
                               "c = TTCollection()\n"
                               "c.fonts = [TTFont(sys.argv[1]), TTFont(sys.argv[2])]\n"
                               "c.save(sys.argv[3])\" '" +
                               (dejavu / "DejaVuSans.ttf").string() + "' '" +
                               (dejavu / "DejaVuSerif.ttf").string() + "' '" + ttc.string() +
                               "' 2>&1 && echo fertig";
    if (testwerkzeuge::befehlsAusgabe(befehl).find("fertig") == std::string::npos)
        KELVO_WERKZEUG_FEHLT("python3-fonttools missing");

    auto lib = bibliothek();
    const auto summary = lib->importFonts({ttc});
    EXPECT_EQ(summary.importedFamilies, (std::vector<std::string>{"DejaVu Sans", "DejaVu Serif"}));
    ASSERT_EQ(lib->fonts().size(), 2u);
    // Both records share the single stored copy, and its path is registered once although two
    // records list it.
    for (const auto& f : lib->fonts())
        EXPECT_EQ(f.fileURLs, std::vector<FontDateiURL>{schriften() / "Paar.ttc"}) << f.familyName;
    EXPECT_EQ(registry->registered.size(), 1u);
}

TEST_F(ManagedFontLibraryTest, EmptyNamesAreNamesAndMissingOnesAreNot) {
    // DejaVu Sans with its family (ids 1, 16) and style (ids 2, 17) records set to a text, or dropped
    // ("-"): an empty text is a name, only a missing record is none.
    struct Fall {
        std::string familie, stil;
        std::vector<ManagedFontLibrary::Face> erwartet;
    };
    // An empty style stays empty, but a missing one becomes Regular. A face without a family
    // record is left out, so the last case expects an empty list.
    const std::vector<Fall> faelle = {
        {"", "Book", {{"", "Book"}}},
        {"Leerstil", "", {{"Leerstil", ""}}},
        {"Ohnestil", "-", {{"Ohnestil", "Regular"}}},
        {"-", "Book", {}},
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const fs::path ziel = ordner / ("namen" + std::to_string(i) + ".ttf");
        // For each pair of name IDs the script either removes the records, if the text is "-", or
        // sets the text in those that exist; it adds none.
        const std::string befehl =
            "/usr/bin/python3 -c \"import sys\n"
            "from fontTools.ttLib import TTFont\n"
            "f = TTFont(sys.argv[1])\n"
            "n = f['name']\n"
            "for ids, text in (((1, 16), sys.argv[2]), ((2, 17), sys.argv[3])):\n"
            "    if text == '-': n.names = [r for r in n.names if r.nameID not in ids]\n"
            "    else:\n"
            "        for r in n.names:\n"
            "            if r.nameID in ids: r.string = text\n"
            "f.save(sys.argv[4])\" '" +
            (dejavu / "DejaVuSans.ttf").string() + "' '" + faelle[i].familie + "' '" + faelle[i].stil +
            "' '" + ziel.string() + "' 2>&1 && echo fertig";
        if (testwerkzeuge::befehlsAusgabe(befehl).find("fertig") == std::string::npos)
            KELVO_WERKZEUG_FEHLT("python3-fonttools missing");
        const auto faces = ManagedFontLibrary::fontFaces(ziel);
        // The file stays readable even when no face has a name: the result then holds an empty
        // list and is not itself empty.
        ASSERT_TRUE(faces) << i;
        EXPECT_EQ(*faces, faelle[i].erwartet) << i;
    }
}

} // namespace managed_font_library_tests
