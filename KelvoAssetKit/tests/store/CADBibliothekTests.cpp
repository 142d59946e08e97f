/*
 * Tests a CAD library that keeps each entry twice: as a JSON payload file in its folder and as an
 * asset row, grouped in one collection, in the asset store. The cases save entries through the
 * library, then change files or rows behind its back and compare its two listings, one led by the
 * rows and one by the files. Others check that references stay plain names inside the payload
 * folder, that links and special files are refused, and that parallel saves lose nothing. A log
 * sink records messages where a test counts them.
 */
#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/store/CADBibliothek.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <type_traits>

namespace cad_bibliothek_tests {

using namespace kelvo;
using namespace kelvo::assets;
using kelvo::assets::testing::TestFolder;
using kelvo::assets::testing::writeFile;

namespace {

// The sink is global and holds a pointer to this object, so the destructor has to remove it before
// the object goes. The list has no lock, so use it in tests that log from one thread.
struct LogCapture {
    std::vector<std::pair<std::string, AssetLogDetails>> lines;
    LogCapture() {
        setAssetLogSink([this](AssetLogLevel, const std::string& m, const AssetLogDetails& d) {
            lines.emplace_back(m, d);
        });
    }
    ~LogCapture() { setAssetLogSink({}); }
    size_t count(const std::string& message) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == message; }));
    }
};

CADBibliothekEintrag eintrag(const std::string& name, const std::string& symbol = "moebel.tisch") {
    return CADBibliothekEintrag(UUID::generate(), name, symbol, 0, 1, std::nullopt, std::nullopt, {}, "",
                                std::nullopt);
}

std::vector<std::string> namen(const std::vector<CADBibliothekEintrag>& eintraege) {
    std::vector<std::string> out;
    for (const auto& e : eintraege)
        out.push_back(e.name);
    return out;
}

// The file name is built from the id alone, so renaming an entry keeps its file, and tests can
// find or damage the payload directly.
std::string payloadPath(const CADBibliothek& b, const CADBibliothekEintrag& e) {
    return (b.ablageOrdner() / (e.id.uuidString() + ".json")).string();
}

} // namespace

// An entry is made with all ten fields, in field order, and keeps them as given.
static_assert(!std::is_default_constructible_v<CADBibliothekEintrag>);

TEST(CADBibliothekEintrag, ConstructorStoresFieldsAsGiven) {
    const UUID id = UUID::generate();
    // Uses values that a stricter constructor might adjust: spaces around the name, a negative
    // rotation, scale 0, an empty reference and a repeated keyword. All must come back untouched.
    const CADBibliothekEintrag e(id, " Stuhl ", "moebel.stuhl", -30, 0, "s.obj", "", {"a", "a"}, "d", -1);
    EXPECT_EQ(e.id, id);
    EXPECT_EQ(e.name, " Stuhl ");
    EXPECT_EQ(e.symbolId, "moebel.stuhl");
    EXPECT_EQ(e.drehungGrad, -30);
    EXPECT_EQ(e.skalierung, 0);
    EXPECT_EQ(e.darstellung3DReferenz, "s.obj");
    EXPECT_EQ(e.wandAnsichtReferenz, "");
    EXPECT_EQ(e.stichworte, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(e.beschreibung, "d");
    EXPECT_EQ(e.materialKachelGroesseMm, -1);
}

TEST(CADBibliothekEintrag, DecodesDefaultsAndRefusesWrongTypes) {
    auto empty = CADBibliothekEintrag::fromJSON(json::JSONValue::parse("{}"));
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.drehungGrad, 0);
    EXPECT_EQ(empty.skalierung, 1);
    EXPECT_TRUE(empty.stichworte.empty());
    EXPECT_FALSE(empty.darstellung3DReferenz);
    EXPECT_FALSE(empty.materialKachelGroesseMm);
    // A payload without an id gets a new random one on each decode, so two reads of the same text
    // give different entries.
    EXPECT_NE(CADBibliothekEintrag::fromJSON(json::JSONValue::parse("{}")).id, empty.id);

    // A missing field takes its default, but one that is present with the wrong type is refused.
    // This includes an id that is no UUID and a list with one wrong element.
    for (const char* bad :
         {"[]", "{\"name\": 5}", "{\"skalierung\": \"2\"}", "{\"stichworte\": [1]}", "{\"id\": \"kein\"}"})
        EXPECT_THROW(CADBibliothekEintrag::fromJSON(json::JSONValue::parse(bad)), CADBibliothekError) << bad;

    auto full = eintrag("Tisch");
    full.drehungGrad = 90;
    full.skalierung = 1.5;
    full.darstellung3DReferenz = "tisch.glb";
    full.stichworte = {"holz"};
    full.materialKachelGroesseMm = 600;
    EXPECT_EQ(CADBibliothekEintrag::fromJSON(full.toJSON()), full);
    std::vector<std::string> keys = full.toJSON().asObject()->keys();
    // Sorted keys make equal entries give equal text, whatever order the fields were set in.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // An unset optional field is left out of the JSON instead of being written as null.
    EXPECT_FALSE(eintrag("x").toJSON().asObject()->contains("wandAnsichtReferenz"));
}

TEST(CADBibliothek, SavesTwiceListsAndLoads) {
    TestFolder folder;
    LogCapture log;
    auto bib = CADBibliothek::bestandOeffnen(folder / "bestand");
    EXPECT_TRUE(std::filesystem::exists(folder / "bestand" / "KelvoAssetKit.sqlite"));
    EXPECT_TRUE(bib.eintraegeSynchron().empty()); // no payload folder yet

    auto tisch = eintrag("Tisch");
    bib.speichern(tisch);
    auto first = bib.store()->asset(tisch.id);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->metadata.format, "kelvocad-bibliothek-v1");
    EXPECT_EQ(first->tags, std::vector<std::string>{"cad-bibliothek"});
    EXPECT_EQ(first->type, AssetType::other);
    // The asset's url is the payload file itself, which links the two halves of an entry.
    EXPECT_EQ(first->url, payloadPath(bib, tisch));

    // The strict comparison of the modification times below needs the clock to have moved on
    // between the two saves.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    tisch.beschreibung = "geändert";
    bib.speichern(tisch);
    auto second = bib.store()->asset(tisch.id);
    EXPECT_EQ(second->createdAt, first->createdAt);
    EXPECT_GT(second->modifiedAt, first->modifiedAt);
    EXPECT_EQ(bib.store()->allAssets().size(), 1u);
    auto collections = bib.store()->allCollections();
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections[0].name, "cad.bibliothek.meine");
    // The second save must not append the id again, so the list still holds it once.
    EXPECT_EQ(collections[0].assetIDs, std::vector<UUID>{tisch.id});
    EXPECT_EQ(log.count("cad_bibliothek_gespeichert"), 2u);
    // Compares the whole set of details: the log line carries the symbol and nothing else, not
    // even the entry's name.
    EXPECT_EQ(log.lines[0].second, (AssetLogDetails{{"symbol", "moebel.tisch"}}));

    EXPECT_EQ(bib.eintrag(tisch.id), tisch);
    EXPECT_EQ(bib.eintraege(), std::vector<CADBibliothekEintrag>{tisch});

    // Lets an independent JSON parser read the file, umlaut included, and is skipped where jq is
    // not installed. The -e option turns the filter's result into the exit status.
    if (std::system("command -v jq >/dev/null 2>&1") == 0) {
        std::string command = "jq -e '.id == \"" + tisch.id.uuidString() +
                              "\" and .beschreibung == \"geändert\"' '" + payloadPath(bib, tisch) +
                              "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}

TEST(CADBibliothek, ListingSortsAndSkipsForeignRows) {
    TestFolder folder;
    LogCapture log;
    auto bib = CADBibliothek::bestandOeffnen(folder.path);
    for (const char* name : {"beta", "Alpha", "alpha 2"})
        bib.speichern(eintrag(name));
    EXPECT_EQ(namen(bib.eintraege()), (std::vector<std::string>{"Alpha", "alpha 2", "beta"}));
    EXPECT_EQ(namen(bib.eintraegeSynchron()), (std::vector<std::string>{"Alpha", "alpha 2", "beta"}));

    // A row of another kind carrying the library's tag is no entry.
    AssetMetadata fremdMetadaten;
    // The format text tells library rows apart; the tag alone is not enough, so this row must not
    // show up as an entry.
    fremdMetadaten.format = "png";
    bib.store()->save(Asset(UUID::generate(), "fremd", folder / "fremd.png", AssetType::other,
                            AssetSource::local, {"cad-bibliothek"}, std::move(fremdMetadaten), AssetTime{},
                            AssetTime{}, AssetSyncStatus::local));

    auto weg = eintrag("weg");
    bib.speichern(weg);
    std::filesystem::remove(payloadPath(bib, weg));
    auto kaputt = eintrag("kaputt");
    bib.speichern(kaputt);
    writeFile(payloadPath(bib, kaputt), "[1, 2]");
    // The two listings take different routes. eintraege() starts from the asset rows and so never
    // meets these two files. eintraegeSynchron() reads the folder and finds "ohne id", but not the
    // file with the upper-case extension. Both skip the missing and the malformed payload.
    writeFile(bib.ablageOrdner() / "GROSS.JSON", "{\"name\": \"gross\"}");
    writeFile(bib.ablageOrdner() / "ohne-id.json", "{\"name\": \"ohne id\"}");

    EXPECT_EQ(namen(bib.eintraege()), (std::vector<std::string>{"Alpha", "alpha 2", "beta"}));
    EXPECT_EQ(log.count("cad_bibliothek_payload_fehlt"), 1u);
    EXPECT_EQ(log.count("cad_bibliothek_payload_fremd"), 1u);
    EXPECT_EQ(namen(bib.eintraegeSynchron()),
              (std::vector<std::string>{"Alpha", "alpha 2", "beta", "ohne id"}));
}

TEST(CADBibliothek, PayloadFilesArePlainNamesInsideTheFolder) {
    TestFolder folder;
    auto bib = CADBibliothek::bestandOeffnen(folder.path);
    writeFile(folder / "modell.glb", "glTF");
    auto e = eintrag("Stuhl");
    // The file is copied in first and the entry then refers to it by the plain name that comes
    // back, never by a full path.
    e.darstellung3DReferenz = bib.dateiAblegen(folder / "modell.glb", "stuhl.glb");
    e.wandAnsichtReferenz = "";
    bib.speichern(e);
    EXPECT_EQ(bib.darstellung3DDatei(e), bib.ablageOrdner() / "stuhl.glb");
    // No reference and a reference to a missing file give the same answer, no path, so callers
    // need a single check.
    EXPECT_FALSE(bib.wandAnsichtDatei(e));
    e.wandAnsichtReferenz = "fehlt.png";
    EXPECT_FALSE(bib.wandAnsichtDatei(e));

    writeFile(folder / "geheim.txt", "x");
    // Covers a way up, an absolute path, both kinds of separator and the two dot names. Looking
    // such a reference up gives no path, while saving the entry or copying a file under that name
    // throws.
    for (const char* bad : {"../geheim.txt", "/etc/passwd", "a/b.png", "a\\b.png", "..", "."}) {
        auto hostile = eintrag("böse");
        hostile.darstellung3DReferenz = bad;
        EXPECT_FALSE(bib.darstellung3DDatei(hostile)) << bad;
        EXPECT_THROW(bib.speichern(hostile), CADBibliothekError) << bad;
        EXPECT_THROW(bib.dateiAblegen(folder / "modell.glb", bad), CADBibliothekError) << bad;
    }
    // Just the first entry is there, so each refused save failed without leaving an asset row
    // behind.
    EXPECT_EQ(bib.store()->allAssets().size(), 1u);
}

// A FIFO would block each listing until killed and a link to /dev/zero read until memory ran out.
TEST(CADBibliothek, PayloadsThatAreNoRegularFileOrTooLargeAreSkippedAtOnce) {
    namespace fs = std::filesystem;
    TestFolder folder;
    auto bib = CADBibliothek::bestandOeffnen(folder.path);
    const auto tisch = eintrag("Tisch"), fifo = eintrag("Fifo"), gross = eintrag("Gross");
    for (const auto& e : {tisch, fifo, gross})
        bib.speichern(e);
    fs::remove(payloadPath(bib, fifo));
    ASSERT_EQ(::mkfifo(payloadPath(bib, fifo).c_str(), 0600), 0);
    // This is valid JSON with the matching id, so nothing but its size can rule it out: 17 << 20
    // makes the text alone 17,825,792 bytes long.
    writeFile(payloadPath(bib, gross), "{\"id\": \"" + gross.id.uuidString() + "\", \"beschreibung\": \"" +
                                           std::string(17u << 20, 'x') + "\"}");
    fs::create_symlink("/dev/zero", bib.ablageOrdner() / "null.json");
    // The folder has the right extension too, so a listing that went by names alone would try to
    // read it.
    fs::create_directory(bib.ablageOrdner() / "ordner.json");

    EXPECT_EQ(namen(bib.eintraegeSynchron()), std::vector<std::string>{"Tisch"});
    EXPECT_EQ(namen(bib.eintraege()), std::vector<std::string>{"Tisch"});
    EXPECT_FALSE(bib.eintrag(fifo.id));
    EXPECT_FALSE(bib.eintrag(gross.id));
    // A pipe, a device and a directory all exist, so checking for existence is not enough before
    // copying; each must end in the same error kind.
    for (const fs::path& quelle : {fs::path(payloadPath(bib, fifo)), fs::path("/dev/zero"), folder.path}) {
        try {
            bib.dateiAblegen(quelle, "kopie.glb");
            ADD_FAILURE() << quelle;
        } catch (const CADBibliothekError& e) {
            EXPECT_EQ(e.kind, CADBibliothekError::Kind::dateiNichtLesbar) << quelle;
        }
    }
    // The refusal must come before the target is created, or a partial copy would be left in the
    // payload folder.
    EXPECT_FALSE(fs::exists(bib.ablageOrdner() / "kopie.glb"));
}

// A payload folder or payload file that is a link would carry the write out of the store.
TEST(CADBibliothek, WritesRefuseLinksOutOfThePayloadFolder) {
    namespace fs = std::filesystem;
    // True just for the link error. No exception or another error kind of the library gives false,
    // and any other exception type passes through and fails the test.
    const auto verweisAbgelehnt = [](const auto& schreiben) {
        try {
            schreiben();
        } catch (const CADBibliothekError& e) {
            return e.kind == CADBibliothekError::Kind::verweisInAblage;
        }
        return false;
    };
    TestFolder folder;
    writeFile(folder / "modell.glb", "glTF");

    fs::create_directories(folder / "outsideA");
    fs::create_directories(folder / "a");
    // The target is relative to the folder that holds the link, so it leads to outsideA next to a.
    // Opening the library still works; the refusal is expected when something is written.
    fs::create_directory_symlink("../outsideA", folder / "a" / CADBibliothek::ablageOrdnerName);
    const auto a = CADBibliothek::bestandOeffnen(folder / "a");
    EXPECT_TRUE(verweisAbgelehnt([&] { a.speichern(eintrag("Tisch")); }));
    EXPECT_TRUE(verweisAbgelehnt([&] { a.dateiAblegen(folder / "modell.glb", "stuhl.glb"); }));
    EXPECT_TRUE(fs::is_empty(folder / "outsideA"));
    EXPECT_TRUE(a.store()->allAssets().empty());

    const auto b = CADBibliothek::bestandOeffnen(folder / "b");
    b.speichern(eintrag("erster"));
    writeFile(folder / "victimB.json", "opfer");
    const auto zweiter = eintrag("zweiter");
    // From inside the payload folder, two steps up lead out of b to the victim file. A write that
    // followed either link would replace its text, which is read back below.
    fs::create_symlink("../../victimB.json", payloadPath(b, zweiter));
    fs::create_symlink("../../victimB.json", b.ablageOrdner() / "stuhl.glb");
    EXPECT_TRUE(verweisAbgelehnt([&] { b.speichern(zweiter); }));
    EXPECT_TRUE(verweisAbgelehnt([&] { b.dateiAblegen(folder / "modell.glb", "stuhl.glb"); }));
    std::ifstream opfer(folder / "victimB.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opfer), {}), "opfer");
    // The link must also stay in place: refusing means leaving it alone, not replacing it with a
    // regular file.
    EXPECT_TRUE(fs::is_symlink(payloadPath(b, zweiter)));
    EXPECT_EQ(namen(b.eintraege()), std::vector<std::string>{"erster"});
}

// The database and SQLite's files beside it are written as the payloads are: a link among them
// would have the asset tables written into whatever it names. The folder itself may be a link.
TEST(CADBibliothek, OpeningRefusesADatabaseOrItsCompanionFilesThatAreLinks) {
    namespace fs = std::filesystem;
    const auto inhalt = [](const fs::path& datei) {
        std::ifstream in(datei, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    TestFolder folder;
    const std::string datenbank = AssetStore::databaseFileName;
    { CADBibliothek::bestandOeffnen(folder / "andere").speichern(eintrag("fremd")); }
    const fs::path andere = folder / "andere" / datenbank;
    writeFile(folder / "opfer", "opfer");
    // Covers links to a valid database, to a plain file and to nothing, then links at the names
    // SQLite uses for its journal, WAL and shared-memory files. The one to nothing matters because
    // opening through it could create the target, hence the check on "fehlt" at the end.
    const std::pair<std::string, fs::path> faelle[] = {
        {datenbank, andere},
        {datenbank, folder / "opfer"},
        {datenbank, folder / "fehlt"},
        {datenbank + "-journal", folder / "opfer"},
        {datenbank + "-wal", folder / "opfer"},
        {datenbank + "-shm", andere},
    };
    const std::string andereVorher = inhalt(andere);
    int n = 0;
    for (const auto& [name, ziel] : faelle) {
        const fs::path bestand = folder / ("b" + std::to_string(n++));
        fs::create_directories(bestand);
        fs::create_symlink(ziel, bestand / name);
        try {
            CADBibliothek::bestandOeffnen(bestand).speichern(eintrag("Tisch"));
            ADD_FAILURE() << name << " -> " << ziel;
        } catch (const CADBibliothekError& e) {
            EXPECT_EQ(e.kind, CADBibliothekError::Kind::verweisInAblage) << name;
            // The message names the link's own absolute path, not the place it leads to, so a user
            // can find the link that has to go.
            EXPECT_STREQ(e.what(), ("Bibliotheksablage folgt keinem symbolischen Verweis: " +
                                    (fs::absolute(bestand) / name).string())
                                       .c_str());
        }
        EXPECT_TRUE(fs::is_symlink(bestand / name)) << name;
        // Without a payload folder it is clear that opening was refused before any entry was
        // written.
        EXPECT_FALSE(fs::exists(bestand / CADBibliothek::ablageOrdnerName)) << name;
    }
    EXPECT_EQ(inhalt(andere), andereVorher);
    EXPECT_EQ(inhalt(folder / "opfer"), "opfer");
    EXPECT_FALSE(fs::exists(folder / "fehlt"));

    fs::create_directories(folder / "echt");
    fs::create_directory_symlink("echt", folder / "verweis");
    CADBibliothek::bestandOeffnen(folder / "verweis").speichern(eintrag("Stuhl"));
    EXPECT_TRUE(fs::is_regular_file(folder / "echt" / datenbank));
    // Opening through the real folder finds the entry saved through the link, so both paths lead
    // to one library.
    EXPECT_EQ(namen(CADBibliothek::bestandOeffnen(folder / "echt").eintraege()),
              std::vector<std::string>{"Stuhl"});
}

TEST(CADBibliothek, ConcurrentSavesKeepEveryId) {
    TestFolder folder;
    auto one = CADBibliothek::bestandOeffnen(folder.path);
    auto two = CADBibliothek::bestandOeffnen(folder.path); // a second store on the same file
    std::vector<UUID> ids;
    std::mutex idsMutex;
    auto work = [&](const CADBibliothek& bib, const std::string& prefix) {
        for (int i = 0; i < 25; ++i) {
            auto e = eintrag(prefix + std::to_string(i));
            bib.speichern(e);
            // The lock guards just the test's own list. Saving happens outside it, so that the two
            // threads really overlap in the database.
            std::lock_guard lock(idsMutex);
            ids.push_back(e.id);
        }
    };
    std::thread a([&] { work(one, "a"); });
    std::thread b([&] { work(two, "b"); });
    a.join();
    b.join();
    auto collection = one.store()->allCollections();
    // Both libraries start without a collection and may try to create it at the same time, yet a
    // single one may result.
    ASSERT_EQ(collection.size(), 1u);
    // Adding an id means reading the collection's list, extending it and writing it back. If the
    // two stores interleaved there, one would overwrite the other's id and fewer than 2 × 25 = 50
    // would remain.
    EXPECT_EQ(collection[0].assetIDs.size(), 50u);
    for (const auto& id : ids)
        EXPECT_NE(std::find(collection[0].assetIDs.begin(), collection[0].assetIDs.end(), id),
                  collection[0].assetIDs.end());
}

} // namespace cad_bibliothek_tests
