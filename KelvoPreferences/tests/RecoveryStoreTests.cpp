/*
 * Drives RecoveryStore against real files in a temporary folder and compares its answers with what
 * lies on disk. A session is an empty marker file in the app's folder; sidecar copies lie next to
 * it, named by document id, and their file times decide both the order of candidates and what
 * counts as stale. The tests therefore set times with touch and list folders with ls, hidden names
 * included. The order of calls matters: beginSession sets the time that collectStaleSidecars
 * compares with, and endSession clears the marker and the visible copies.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <type_traits>
#include <unistd.h>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoPreferences/RecoveryStore.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace recovery_store_tests {

using namespace kelvo::preferences;
using kelvo::testwerkzeuge::befehlsAusgabe;
namespace fs = std::filesystem;

// A store is made with its app id and its base folder, also when there is none.
static_assert(!std::is_constructible_v<RecoveryStore, std::string>);

class RecoveryStoreTest : public ::testing::Test {
protected:
    // The stream is a temporary, so the file is flushed and closed when the statement ends and its
    // size and time can be read at once. It makes no folders: the parent must exist.
    static void schreibe(const fs::path& datei, const std::string& inhalt = "kopie") {
        std::ofstream(datei, std::ios::binary) << inhalt;
    }
    // Sets the modification time through the shell, so relative forms such as "1 hour ago" work
    // too. A failed ASSERT leaves this helper, not the test that called it.
    static void datiere(const fs::path& datei, const std::string& wann) {
        ASSERT_EQ(std::system(("touch -d '" + wann + "' '" + datei.string() + "'").c_str()), 0);
    }
    static std::vector<std::string> ids(const std::vector<RecoveryCandidate>& liste) {
        std::vector<std::string> r;
        for (const auto& c : liste)
            r.push_back(c.fileURL.filename().string());
        return r;
    }
    // -A lists hidden entries as well, which recoveryCandidates leaves out.
    std::string lsA(const RecoveryStore& store) {
        return befehlsAusgabe("ls -A '" + store.directory().string() + "'");
    }
    // The text is captured by value because the returned function outlives this call. Returning
    // true reports the copy as written.
    static RecoveryStore::Write schreiber(std::string inhalt = "kopie") {
        return [inhalt](const fs::path& url) {
            schreibe(url, inhalt);
            return true;
        };
    }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-recovery"};
    // Initialised from ordner_, so it must stay declared after it.
    fs::path base_ = ordner_.path;
};

TEST_F(RecoveryStoreTest, WithoutAFolderNothingIsThereAndNothingIsMade) {
    RecoveryStore store("KelvoCAD", base_);
    EXPECT_EQ(store.directory(), base_ / "KelvoCAD");
    EXPECT_FALSE(store.hasUncleanSessionMarker());
    EXPECT_TRUE(store.recoveryCandidates().empty());
    // Ending a session that never began must not create the folder as a side effect.
    store.endSession();
    EXPECT_FALSE(fs::exists(store.directory()));

    // With no base folder given, the path comes from the platform folders. The override holds for
    // the whole process, so it is taken back before the check, which could otherwise fail with it
    // still set.
    kelvo::platform::PlatformFolders::setOverrideRoot(base_);
    const fs::path standard = RecoveryStore("KelvoCAD", std::nullopt).directory();
    kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
    EXPECT_TRUE(standard == base_ / "data/com.kelvocreate/Autosave/KelvoCAD" ||
                standard == base_ / "data/com.kelvocreativelab/Autosave/KelvoCAD")
        << standard;
}

TEST_F(RecoveryStoreTest, SessionMarkerAndCandidatesOldestFirst) {
    RecoveryStore store("KelvoCAD", base_);
    store.beginSession();
    const fs::path marker = base_ / "KelvoCAD/session.marker";
    ASSERT_TRUE(fs::is_regular_file(marker));
    EXPECT_EQ(fs::file_size(marker), 0u);
    EXPECT_EQ(store.sessionStart(), fs::last_write_time(marker));
    // A second store on the same folder sees the marker, so the unclean state is read from disk
    // and not from the object that began the session.
    EXPECT_TRUE(RecoveryStore("KelvoCAD", base_).hasUncleanSessionMarker());

    const fs::path d = store.directory();
    schreibe(d / "B.qvcad");
    schreibe(d / "A.qvcad");
    schreibe(d / "A.bak");
    // Dated 2020 below, this would be the first candidate if hidden files counted. Of the five
    // files written, four are expected.
    schreibe(d / ".versteckt.qvcad");
    schreibe(d / "C.qvcad");
    datiere(d / "B.qvcad", "2026-01-01 08:00:00");
    datiere(d / "A.qvcad", "2026-01-02 08:00:00");
    // Same time as A.qvcad, so the order of the two is open; the checks below look at their shared
    // id and not at the file names.
    datiere(d / "A.bak", "2026-01-02 08:00:00");
    datiere(d / "C.qvcad", "2025-12-31 08:00:00");
    datiere(d / ".versteckt.qvcad", "2020-01-01 08:00:00");
    const auto liste = store.recoveryCandidates();
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(ids(liste)[0], "C.qvcad");
    EXPECT_EQ(ids(liste)[1], "B.qvcad");
    EXPECT_EQ(liste[2].documentID, "A");
    EXPECT_EQ(liste[3].documentID, "A");
    EXPECT_EQ(liste[1].modificationDate, fs::last_write_time(d / "B.qvcad"));

    // One id, two extensions: both go.
    store.removeSidecar("A");
    EXPECT_EQ(ids(store.recoveryCandidates()), (std::vector<std::string>{"C.qvcad", "B.qvcad"}));

    // Ending the session removes the marker and also the two copies still there, B and C.
    store.endSession();
    EXPECT_FALSE(store.hasUncleanSessionMarker());
    EXPECT_EQ(lsA(store), ".versteckt.qvcad\n"); // hidden entries are never ours to remove
}

TEST_F(RecoveryStoreTest, IdsPerOwnerAndAdoptedSidecars) {
    RecoveryStore store("KelvoCAD", base_);
    auto owner = std::make_shared<int>(1);
    const std::string id = store.documentID(owner);
    ASSERT_TRUE(kelvo::UUID::parse(id));
    EXPECT_EQ(kelvo::UUID::parse(id)->uuidString(), id); // canonical upper case
    EXPECT_EQ(store.documentID(owner), id);
    store.forget(owner);
    // After forget the same live owner is treated as new and gets a fresh id, which adoptSidecar
    // then replaces with the id of an existing copy.
    EXPECT_NE(store.documentID(owner), id);

    store.adoptSidecar("ALT", owner);
    EXPECT_EQ(store.documentID(owner), "ALT");
    fs::path bekommen;
    const fs::path url = store.writeSidecar(store.documentID(owner), "qvcad", [&](const fs::path& u) {
        bekommen = u;
        schreibe(u);
        return true;
    });
    EXPECT_EQ(url, base_ / "KelvoCAD/ALT.qvcad");
    // The writer is given the final path itself, the same one that is returned and that sidecarURL
    // computes.
    EXPECT_EQ(bekommen, url);
    EXPECT_EQ(store.sidecarURL("ALT", "qvcad"), url);
}

TEST_F(RecoveryStoreTest, StaleSidecarsAreOnlyThoseOfThisSessionWithoutOwner) {
    RecoveryStore store("KelvoCAD", base_);
    fs::create_directories(store.directory());
    schreibe(store.directory() / "ALT.qvcad");
    // Older than the marker made next, so it belongs to an earlier session and must survive the
    // collection although it has no owner.
    datiere(store.directory() / "ALT.qvcad", "1 hour ago");
    store.beginSession();

    auto lebend = std::make_shared<int>(1);
    auto vergessen = std::make_shared<int>(2);
    auto freigegeben = std::make_shared<int>(3);
    store.writeSidecar(store.documentID(lebend), "qvcad", schreiber());
    store.writeSidecar(store.documentID(vergessen), "qvcad", schreiber());
    // Fetched before the owner is released, since the id can't be asked for without it.
    const std::string freiID = store.documentID(freigegeben);
    store.writeSidecar(freiID, "qvcad", schreiber());
    schreibe(store.directory() / "GLEICH.qvcad");
    // Gives the file exactly the marker's time. It is expected to be collected, so a time equal to
    // the session start already counts as this session.
    ASSERT_EQ(std::system(("touch -r '" + (store.directory() / "session.marker").string() + "' '" +
                           (store.directory() / "GLEICH.qvcad").string() + "'")
                              .c_str()),
              0);
    store.forget(vergessen);
    // Drops the last reference. The copy is expected to go, so the store must not keep its owners
    // alive.
    freigegeben.reset();

    store.collectStaleSidecars();
    std::vector<std::string> uebrig;
    for (const auto& c : store.recoveryCandidates())
        uebrig.push_back(c.documentID);
    // Oldest first: ALT is an hour old. The forgotten, the released and the GLEICH copy are gone.
    EXPECT_EQ(uebrig, (std::vector<std::string>{"ALT", store.documentID(lebend)}));
}

TEST_F(RecoveryStoreTest, CopiesThatCannotBeOpenedAreSetAsideNotDeleted) {
    RecoveryStore store("KelvoCAD", base_);
    store.beginSession();
    store.writeSidecar("KAPUTT", "qvcad", schreiber("erste"));
    store.setAside("KAPUTT");
    // The id is free again once its copy has been set aside, so the second write does not meet the
    // first.
    store.writeSidecar("KAPUTT", "qvcad", schreiber("zweite"));
    store.setAside("KAPUTT");
    store.writeSidecar("GUT", "qvcad", schreiber());
    EXPECT_EQ(store.recoveryCandidates().size(), 1u);
    store.collectStaleSidecars();
    store.endSession();
    EXPECT_EQ(lsA(store), ".nicht-ladbar\n");
    // The second copy gets the suffix -2 instead of replacing the first; read in that order,
    // "erste" and "zweite" join to "erstezweite".
    EXPECT_EQ(befehlsAusgabe("cat '" + (store.directory() / ".nicht-ladbar/KAPUTT.qvcad").string() + "' '" +
                             (store.directory() / ".nicht-ladbar/KAPUTT-2.qvcad").string() + "'"),
              "erstezweite");

    // The counterpart: with nothing set aside, no .nicht-ladbar entry is left behind.
    RecoveryStore sauber("Sauber", base_);
    sauber.beginSession();
    sauber.writeSidecar("X", "qvcad", schreiber());
    sauber.endSession();
    EXPECT_EQ(lsA(sauber), "");
}

TEST_F(RecoveryStoreTest, Failures) {
    RecoveryStore store("KelvoCAD", base_);
    // Turns the outcome of a step into a value: the kind of the store's error, or nullopt if
    // nothing was thrown. Exceptions of another type pass through and fail the test.
    const auto art = [](auto&& schritt) -> std::optional<RecoveryStoreError::Kind> {
        try {
            schritt();
        } catch (const RecoveryStoreError& e) {
            return e.kind;
        }
        return std::nullopt;
    };
    EXPECT_EQ(art([&] { store.writeSidecar("X", "qvcad", [](const fs::path&) { return false; }); }),
              RecoveryStoreError::Kind::sidecarWriteFailed);

    // A file where the folder belongs.
    RecoveryStore verstellt("Datei", base_);
    schreibe(verstellt.directory());
    bool gerufen = false;
    EXPECT_EQ(
        art([&] { verstellt.writeSidecar("X", "qvcad", [&](const fs::path&) { return gerufen = true; }); }),
        RecoveryStoreError::Kind::directoryNotCreatable);
    // The folder is checked before the writer is called, so no work is done for a copy that has no
    // place to go.
    EXPECT_FALSE(gerufen);
    EXPECT_EQ(art([&] { verstellt.beginSession(); }), RecoveryStoreError::Kind::directoryNotCreatable);
    // A missing folder gives an empty list, as the first test shows, but a path that exists and is
    // no folder is an error.
    EXPECT_EQ(art([&] { verstellt.recoveryCandidates(); }), RecoveryStoreError::Kind::directoryUnreadable);
    EXPECT_EQ(art([&] { verstellt.endSession(); }), RecoveryStoreError::Kind::directoryUnreadable);
}

} // namespace recovery_store_tests
