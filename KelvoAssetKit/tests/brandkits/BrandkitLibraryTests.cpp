// The shared brand kit file: seeding, migration, unreadable files, locked writes between processes.
#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

using namespace kelvo;
using namespace kelvo::assets;
namespace fs = std::filesystem;
using assets::testing::TestFolder;

namespace brandkit_library_tests {

// Reads the raw bytes, since the tests compare files exactly. A missing file gives an empty
// string, not an error.
std::string inhalt(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each call makes a new id, so two kits count as different even with equal names, and addOrUpdate
// appends them. To replace a kit, a test must copy it and keep its id.
Brandkit kit(const char* name) {
    Brandkit k = kelvo::assets::test::leeresBrandkit();
    k.id = UUID::generate();
    k.name = name;
    return k;
}

std::vector<std::string> namen(const std::vector<Brandkit>& kits) {
    std::vector<std::string> ergebnis;
    for (const auto& k : kits)
        ergebnis.push_back(k.name);
    return ergebnis;
}

// What a library opened afresh on the file reads from it (nothing is written then).
std::vector<Brandkit> gelesen(const fs::path& datei) {
    // The fresh suite name means there is no legacy entry to migrate, and seeding is off, so what
    // comes back can only stem from the file. The list is returned by value and outlives the
    // temporary library.
    platform::UserDefaults leer{"kelvo.test.brandkits.gelesen." + UUID::generate().uuidString()};
    return BrandkitLibrary(datei, leer, false).brandkits();
}

// Whether the kernel lists someone waiting for an flock on the file (a "->" line of /proc/locks).
bool jemandWartetAufSperre(const fs::path& sperrDatei) {
    struct stat st {};
    if (::stat(sperrDatei.c_str(), &st) != 0) return false;
    // The kernel writes a locked file as major:minor:inode. The colon before and the space after
    // keep inode 12 from matching 112 or 123.
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string zeile; std::getline(locks, zeile);)
        if (zeile.find("->") != std::string::npos && zeile.find(inode) != std::string::npos) return true;
    return false;
}

// A library folder with its own user defaults and the diagnostics log switched on into the folder.
class BrandkitLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user defaults' suite files too go to the test's folder, not the user's.
        platform::PlatformFolders::setOverrideRoot(ordner.path);
        diagnostics::KelvoLog::shared().configure(
            diagnostics::DiagnosticsConfiguration("kelvo.test", "1", true, ordner / "logs",
                                                  diagnostics::DiagnosticsConfiguration::standardMaxFileSize,
                                                  diagnostics::DiagnosticsConfiguration::standardMaxFiles));
    }
    // The log and the folder override are process-wide and both point into this test's folder,
    // which is deleted once the fixture is destroyed. They must be undone here, while the folder
    // still exists.
    void TearDown() override {
        diagnostics::KelvoLog::shared().updateEnabled(false);
        platform::PlatformFolders::setOverrideRoot(std::nullopt);
    }
    std::string log() const { return inhalt(ordner / "logs" / "kelvo.log"); }

    TestFolder ordner;
    // Declared after ordner because its initial value uses it. The "suite" folder is not created
    // here, so a library that saves must create it, and a test that writes the file goes through a
    // helper that does.
    fs::path datei = ordner / "suite" / "brandkits.json";
    // A suite name of its own keeps a legacy entry stored by one test from being migrated in
    // another.
    platform::UserDefaults defaults{"kelvo.test.brandkits." + UUID::generate().uuidString()};
};

TEST_F(BrandkitLibraryTest, SeedsTheSampleKitIntoAnEmptyDataFolderForOutsideReaders) {
    platform::PlatformFolders::setOverrideRoot(ordner.path);
    // Without a path the library picks its default place below the data folder, which the override
    // has moved into the test's folder.
    BrandkitLibrary bibliothek(std::nullopt, defaults, true);
    const fs::path erwartet = ordner / "data" / "com.kelvocreate" / "brandkits.json";
    EXPECT_EQ(bibliothek.fileURL(), erwartet);
    ASSERT_TRUE(fs::exists(erwartet));
    ASSERT_EQ(bibliothek.brandkits().size(), 1u);
    EXPECT_EQ(bibliothek.brandkits()[0].gradients[0].stops[1].colorHex, "#F97316");

    if (!testwerkzeuge::programmVorhanden("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3 is missing");
    const fs::path svgOrdner = ordner / "svg";
    fs::create_directories(svgOrdner);
    // The file is read by Python's own JSON parser, so the library's reader cannot hide a mistake
    // of its writer. The script prints a summary and stores each background as a numbered SVG file
    // for the tools below.
    const std::string skript =
        "import json,sys\n"
        "k=json.load(open(sys.argv[1]))\n"
        "assert len(k)==1\n"
        "k=k[0]\n"
        "print(k['name'],[c['hex'] for c in k['colors']],len(k['gradients']),len(k['backgrounds']),"
        "len(k['fontWhitelist']))\n"
        "for i,b in enumerate(k['backgrounds']):\n"
        "    open(sys.argv[2]+'/%02d.svg'%i,'w').write(b['svgData'])\n";
    std::ofstream(ordner / "lies.py") << skript;
    // The three numbers at the end are the gradients, backgrounds and fonts of the one seeded kit.
    EXPECT_EQ(testwerkzeuge::befehlsAusgabe("/usr/bin/python3 '" + (ordner / "lies.py").string() + "' '" +
                                            erwartet.string() + "' '" + svgOrdner.string() + "'"),
              "Kelvo Creative ['#4F46E5', '#7C3AED', '#F97316', '#1F2937'] 1 12 3\n");

    for (const char* p : {"xmllint", "rsvg-convert"})
        if (!testwerkzeuge::programmVorhanden(p)) KELVO_WERKZEUG_FEHLT(std::string(p) + " is missing");
    int geprueft = 0;
    for (const auto& eintrag : fs::directory_iterator(svgOrdner)) {
        const std::string svg = eintrag.path().string();
        // The backgrounds must be well-formed XML and must also render: the second tool has to
        // succeed and leave an image that is not empty.
        EXPECT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0) << svg;
        EXPECT_EQ(std::system(("rsvg-convert -w 1920 -h 1080 -o '" + svg + ".png' '" + svg + "'").c_str()), 0)
            << svg;
        EXPECT_GT(fs::file_size(svg + ".png"), 0u) << svg;
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 12);
}

TEST_F(BrandkitLibraryTest, PresetsAreTwelveSVGBackgroundsInTheirOrderWithFreshIDs) {
    // The presets reach a caller as the backgrounds of the seeded sample kit.
    const auto vorgaben = [&](const char* wo) {
        // Each call seeds a library in a folder of its own. The lambda returns a copy of the
        // backgrounds, because the library ends with the call.
        BrandkitLibrary seeded(ordner / wo / "brandkits.json", defaults, true);
        return seeded.brandkits().at(0).backgrounds;
    };
    const auto a = vorgaben("a");
    const auto b = vorgaben("b");
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a.front().name, "Kelvo Horizon");
    EXPECT_EQ(a.back().name, "Kelvo Soft Spotlight");
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, BrandkitBackgroundKind::svg);
        EXPECT_FALSE(a[i].gradient);
        // Two seedings share the drawings but not the ids, so kits from different seedings cannot
        // be mistaken for each other.
        EXPECT_NE(a[i].id, b[i].id);
        EXPECT_EQ(a[i].svgData, b[i].svgData);
        EXPECT_NE(a[i].svgData->find("viewBox=\"0 0 1920 1080\""), std::string::npos);
        EXPECT_EQ(a[i].svgData->find("href"), std::string::npos); // nothing external
    }
}

TEST_F(BrandkitLibraryTest, AnExistingFileIsReadAsItIsWithoutMigrationOrSeeding) {
    // A legacy entry is present and seeding is allowed, so both other sources could supply kits.
    // The file still wins, although its list is empty.
    ASSERT_TRUE(defaults.setData(BrandkitLibrary::legacyStorageKey,
                                 "[{\"id\":\"" + UUID::generate().uuidString() + "\",\"name\":\"Alt\"}]"));
    assets::testing::writeFile(datei, "[]");
    // Setting the time back by a day exposes a rewrite that would leave the bytes the same.
    const auto zeit = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(datei, zeit);
    BrandkitLibrary bibliothek(datei, defaults, true);
    EXPECT_TRUE(bibliothek.brandkits().empty());
    EXPECT_EQ(fs::last_write_time(datei), zeit);
}

TEST_F(BrandkitLibraryTest, TheLegacyEntryIsMigratedAndLeftInPlace) {
    ASSERT_TRUE(defaults.setData(BrandkitLibrary::legacyStorageKey, "[]"));
    BrandkitLibrary bibliothek(datei, defaults, true);
    // Seeding is allowed here too, but an empty legacy list counts as data: it is migrated as it
    // is and no sample kit is added.
    EXPECT_TRUE(bibliothek.brandkits().empty());
    EXPECT_EQ(inhalt(datei), "[]");
    EXPECT_TRUE(defaults.data(BrandkitLibrary::legacyStorageKey));

    const fs::path anderer = ordner / "ungesaet" / "brandkits.json";
    platform::UserDefaults leer("kelvo.test.brandkits.leer." + UUID::generate().uuidString());
    BrandkitLibrary ungesaet(anderer, leer, false);
    EXPECT_TRUE(ungesaet.brandkits().empty());
    // With no file, no legacy entry and no seeding, opening a library leaves the disk untouched,
    // down to the parent folder.
    EXPECT_FALSE(fs::exists(anderer.parent_path()));
}

TEST_F(BrandkitLibraryTest, AnUnreadableFileKeepsItsBytesUntilTheNextSaveSetsItAside) {
    // Valid JSON, but the kit lacks its name and cannot be decoded. Seeding is on as well, so the
    // test also shows that an unreadable file is not taken for a missing one.
    const std::string kaputt =
        "[{\"id\":\"" + UUID::generate().uuidString() + "\",\"description\":\"ohne Namen\"}]";
    assets::testing::writeFile(datei, kaputt);
    BrandkitLibrary bibliothek(datei, defaults, true);
    EXPECT_TRUE(bibliothek.brandkits().empty());
    EXPECT_EQ(inhalt(datei), kaputt);
    EXPECT_NE(log().find("Brandkits konnten nicht geladen werden"), std::string::npos);
    EXPECT_NE(log().find("errorDomain"), std::string::npos);

    // A reload fails the same way and must not touch the file either; setting it aside is left to
    // the save.
    bibliothek.neuLaden();
    EXPECT_EQ(inhalt(datei), kaputt);

    // The save starts from an empty list, so the new file holds just this kit, while the old bytes
    // survive under the other name.
    ASSERT_TRUE(bibliothek.addOrUpdate(kit("Neu")));
    EXPECT_EQ(namen(gelesen(datei)), std::vector<std::string>{"Neu"});
    int beiseite = 0;
    for (const auto& e : fs::directory_iterator(datei.parent_path()))
        if (e.path().filename().string().starts_with("brandkits.json.unreadable-")) {
            EXPECT_EQ(inhalt(e.path()), kaputt);
            ++beiseite;
        }
    EXPECT_EQ(beiseite, 1);
}

// Another program writes the file after the first start found none but before it holds the lock: what
// that program wrote is read as at any start and never seeded over or set aside.
TEST_F(BrandkitLibraryTest, AFileWrittenWhileTheFirstStartWaitsForTheLockIsOnlyRead) {
    const std::string kaputt = "[{\"id\":\"" + UUID::generate().uuidString() + "\"}]";
    // The valid empty list and the undecodable one both have to stay byte for byte; the first
    // would tempt a start to seed, the second to set the file aside.
    for (const std::string& vomAnderen : {std::string("[]"), kaputt}) {
        SCOPED_TRACE(vomAnderen);
        // Each round begins without the file, or the start would find it at once and never come to
        // wait for the lock.
        fs::remove_all(datei.parent_path());
        fs::create_directories(datei.parent_path());
        const fs::path sperrDatei = datei.string() + ".lock";
        // An flock belongs to the open file description, not to the process. The library's own
        // open of the lock file therefore conflicts with this one, although both happen in the
        // same process.
        const int fd = ::open(sperrDatei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);

        // The optional lets the thread build the library in place, while this thread keeps the
        // object and reads it after the join.
        std::optional<BrandkitLibrary> bibliothek;
        std::thread start([&] { bibliothek.emplace(datei, defaults, true); });
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Polling the kernel's lock list replaces a guess at how long the start takes. The
        // deadline keeps the test from hanging if the start never waits.
        while (!jemandWartetAufSperre(sperrDatei) && std::chrono::steady_clock::now() < frist)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Sampled while the lock is still held, because afterwards nobody waits any more. It is
        // checked only after the join, so that no early exit can leave the thread running.
        const bool wartete = jemandWartetAufSperre(sperrDatei);
        // Written before the descriptor is closed. The close releases the lock, so the waiting
        // start is certain to find the file.
        assets::testing::writeFile(datei, vomAnderen);
        ::close(fd);
        start.join();

        EXPECT_TRUE(wartete) << "the start never waited for the lock";
        EXPECT_TRUE(bibliothek->brandkits().empty());
        EXPECT_EQ(inhalt(datei), vomAnderen);
        for (const auto& e : fs::directory_iterator(datei.parent_path()))
            EXPECT_FALSE(e.path().filename().string().starts_with("brandkits.json.unreadable-"));
    }
}

TEST_F(BrandkitLibraryTest, SavesReplaceInPlaceAppendAndAlwaysRewrite) {
    BrandkitLibrary bibliothek(datei, defaults, false);
    const Brandkit a = kit("a"), b = kit("b"), c = kit("c");
    ASSERT_TRUE(bibliothek.replaceAll({a, b, c}));
    // The copy keeps the id of b, so the save replaces it at its place in the list, while "d" has
    // a new id and goes to the end.
    Brandkit b2 = b;
    b2.name = "b2";
    ASSERT_TRUE(bibliothek.addOrUpdate(b2));
    ASSERT_TRUE(bibliothek.addOrUpdate(kit("d")));
    EXPECT_EQ(namen(bibliothek.brandkits()), (std::vector<std::string>{"a", "b2", "c", "d"}));
    // A lookup by ids follows the order of the request, skips the unknown id and returns a kit
    // again when its id is repeated.
    EXPECT_EQ(namen(bibliothek.brandkits({b.id, UUID::generate(), a.id, b.id})),
              (std::vector<std::string>{"b2", "a", "b2"}));

    // An unknown id still rewrites the file, in the compact form.
    assets::testing::writeFile(datei, brandkitsToJSON(bibliothek.brandkits()).serialized(true));
    ASSERT_TRUE(bibliothek.remove(UUID::generate()));
    // The file was just written in the indented form. Finding the compact form proves that the
    // removal wrote it anew, although no kit was removed and the call still reported success.
    EXPECT_EQ(inhalt(datei), brandkitsToJSON(bibliothek.brandkits()).serialized());
    ASSERT_TRUE(bibliothek.remove(a.id));
    EXPECT_EQ(namen(gelesen(datei)), (std::vector<std::string>{"b2", "c", "d"}));
}

TEST_F(BrandkitLibraryTest, AKitThatCannotBeEncodedStaysInMemoryOnly) {
    BrandkitLibrary bibliothek(datei, defaults, false);
    ASSERT_TRUE(bibliothek.addOrUpdate(kit("gut")));
    const std::string vorher = inhalt(datei);
    Brandkit schlecht = kit("schlecht");
    // JSON has no way to write NaN, so encoding the list fails as a whole and with it the save.
    schlecht.createdAt = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(bibliothek.addOrUpdate(schlecht));
    // The encoding fails before the file is touched, so the good kit saved earlier is still there.
    // The list in memory has both kits.
    EXPECT_EQ(inhalt(datei), vorher);
    EXPECT_EQ(bibliothek.brandkits().size(), 2u);
    EXPECT_NE(log().find("Brandkits konnten nicht gespeichert werden"), std::string::npos);
}

TEST_F(BrandkitLibraryTest, ObserversGetTheCurrentListAndEveryNewOne) {
    BrandkitLibrary bibliothek(datei, defaults, false);
    std::vector<std::vector<std::string>> gesehen;
    const auto abo =
        bibliothek.observe([&gesehen](const std::vector<Brandkit>& kits) { gesehen.push_back(namen(kits)); });
    ASSERT_TRUE(bibliothek.addOrUpdate(kit("a")));
    bibliothek.setBrandkits({});
    // Three lists arrive: the empty one at once on observing, the one after the save, and the
    // empty one set directly, which shows that observers do not depend on a save.
    EXPECT_EQ(gesehen, (std::vector<std::vector<std::string>>{{}, {"a"}, {}}));
}

TEST_F(BrandkitLibraryTest, ASaveKeepsKitsAnotherLibrarySavedMeanwhile) {
    BrandkitLibrary eins(datei, defaults, false);
    BrandkitLibrary zwei(datei, defaults, false);
    ASSERT_TRUE(eins.addOrUpdate(kit("von eins")));
    // This library was opened before the first save and has not seen it. Its save must therefore
    // take in the file's current kits first; writing its own list alone would lose "von eins". The
    // memory is brought up to date as well.
    ASSERT_TRUE(zwei.addOrUpdate(kit("von zwei")));
    EXPECT_EQ(namen(zwei.brandkits()), (std::vector<std::string>{"von eins", "von zwei"}));
    EXPECT_EQ(namen(gelesen(datei)), (std::vector<std::string>{"von eins", "von zwei"}));
}

TEST_F(BrandkitLibraryTest, TwoProcessesSavingAtOnceBothKeepTheirKits) {
    fs::create_directories(datei.parent_path());
    // The bus address leads nowhere, so the writers do not send their change signals to the user's
    // real session.
    const std::string start = std::string("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent ") +
                              KELVO_BRANDKIT_SCHREIBER + " '" + datei.string() + "' 25 ";
    // Both writers run in the background and the shell waits for them. That wait succeeds whatever
    // the writers return, so the real check is the count: 2 times 25 kits, with none lost to the
    // other's save.
    ASSERT_EQ(std::system((start + "A & " + start + "B & wait").c_str()), 0);
    EXPECT_EQ(gelesen(datei).size(), 50u);
}

} // namespace brandkit_library_tests
