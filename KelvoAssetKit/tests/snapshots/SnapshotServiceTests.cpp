// Local snapshots in a temporary data folder: the file, the version and the index row as the sqlite3
// shell reads them, numbering, refused extensions and captures that run at the same time.
#include "KelvoAssetKit/snapshots/SnapshotService.hpp"

#include "KelvoAssetKit/AssetLog.hpp"

#include "KelvoAssetKit/versions/SQLiteVersionIndexStore.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserAccount.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

using namespace kelvo;
using namespace kelvo::assets;
namespace fs = std::filesystem;

namespace {

// Gives each test a store, a document id and a data folder of its own. The destructor body runs
// before the members are destroyed, so the folder override is lifted while the temporary folder
// object still exists.
class SnapshotServiceTest : public ::testing::Test {
protected:
    SnapshotServiceTest() { platform::PlatformFolders::setOverrideRoot(folder.path); }
    ~SnapshotServiceTest() override { platform::PlatformFolders::setOverrideRoot(std::nullopt); }

    // Leaves documentFileURL unset, so a test that needs one has to set it on the returned value.
    // Without a name the version is named after its number.
    SnapshotCapture request(std::optional<std::string> name = std::nullopt) const {
        SnapshotCapture r;
        r.documentID = documentID;
        r.title = "Haus am See";
        r.appType = "KelvoCAD";
        r.fileExtension = "kcad";
        r.name = std::move(name);
        r.note = "Vor dem Umbau";
        return r;
    }

    // The callback writes the bytes whatever `writes` says and then answers with it. With false
    // there is content, yet the capture has to treat the file as failed, so the answer decides and
    // not what lies on disk.
    std::optional<DocumentVersion> capture(const SnapshotCapture& r, bool writes = true) {
        return SnapshotService::capture(
            store, r,
            [writes](const fs::path& url) {
                // The unnamed stream is closed at the end of this statement, so all eight bytes
                // are written out before the callback returns. The callback creates no folder; the
                // parent of `url` has to exist when it is called.
                std::ofstream(url, std::ios::binary) << "DOKUMENT";
                return writes;
            },
            environment);
    }

    // The query sits inside double quotes of a shell command, so it may hold single quotes but no
    // double quotes. The shell tool is a separate process and sees only what the store has
    // committed. Its error output is merged in, so a failing query shows up in the compared text.
    std::string sql(const std::string& query) const {
        if (!testwerkzeuge::programmVorhanden("sqlite3")) return "<no sqlite3>";
        return testwerkzeuge::befehlsAusgabe("sqlite3 -separator '|' '" + (folder / "index.sqlite").string() +
                                             "' \"" + query + "\" 2>&1");
    }

    // Must stay declared before the store: members are built in this order and destroyed in
    // reverse, so the database is closed before its folder goes.
    testwerkzeuge::TempOrdner folder{"KelvoSnapshotTest"};
    SQLiteVersionIndexStore store{folder / "index.sqlite"};
    UUID documentID = UUID::generate();
    // A fixed clock and user name let the tests compare the creation time and the author exactly.
    SnapshotEnvironment environment{[] { return timeFromSeconds(1'700'000'000); },
                                    [] { return "Marta Weber"; }};
};

TEST_F(SnapshotServiceTest, FirstCaptureWritesTheFileAndRecordsVersionOneWithANewRow) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 is not installed");
    const auto version = capture(request());
    ASSERT_TRUE(version);
    // The file is named by the version's id and not by its number, inside a folder named by the
    // document's id.
    const fs::path expected = folder.path / "data" / ui::SuiteNamespace::dataFolderName() / "Snapshots" /
                              documentID.uuidString() / (version->id.uuidString() + ".kcad");
    EXPECT_EQ(SnapshotService::snapshotFileURL(documentID, version->id, "kcad"), expected);
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_EQ(version->snapshotURL, expected.string());
    // The length of "DOKUMENT".
    EXPECT_EQ(version->fileSize, 8);
    // A first capture lands on a branch that carries the document's own id.
    EXPECT_EQ(version->branchID, documentID);
    EXPECT_EQ(version->createdAt, timeFromSeconds(1'700'000'000));

    // The author is stored as JSON in one column, so the query picks the name out of it.
    EXPECT_EQ(sql("SELECT sequence_number, display_name, kind, note, file_size, json_extract(created_by, "
                  "'$.displayName') FROM document_versions;"),
              "1|v1|manualCheckpoint|Vor dem Umbau|8|Marta Weber\n");
    // Without a document file the row names a file of the title in the temporary folder.
    EXPECT_EQ(sql("SELECT id, file_name, title, app_type, version_count, current_version, "
                  "last_modified_by_name FROM document_index;"),
              documentID.uuidString() + "|Haus am See.kcad|Haus am See|KelvoCAD|1|v1|Marta Weber\n");
    const auto entry = store.entry(documentID);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->fileURL, fs::temp_directory_path() / "Haus am See.kcad");
}

TEST_F(SnapshotServiceTest, NamesAndAuthors) {
    // An empty name numbers the version; blanks are kept as given.
    EXPECT_EQ(capture(request(""))->displayName, "v1");
    EXPECT_EQ(capture(request("  "))->displayName, "  ");
    // This is the third capture of the document, and the index row then shows the given name as
    // the current version instead of "v3".
    EXPECT_EQ(capture(request("Entwurf"))->displayName, "Entwurf");
    EXPECT_EQ(store.entry(documentID)->currentVersion, "Entwurf");

    // An empty name from the environment is replaced by "Lokal" and does not fall through to the
    // account name; only a missing function does that, as the last case shows.
    environment.fullUserName = [] { return std::string(); };
    EXPECT_EQ(capture(request())->createdBy.displayName, "Lokal");
    // The account's own name from the passwd entry.
    environment.fullUserName = nullptr;
    const std::string own = platform::UserAccount::fullName();
    // The account running the test may have no full name, so the expectation follows the same
    // fallback.
    EXPECT_EQ(capture(request())->createdBy.displayName, own.empty() ? "Lokal" : own);
}

TEST_F(SnapshotServiceTest, NextNumberFollowsTheHighestAndAKnownRowKeepsItsOwnFields) {
    const VersionIndexEntry entry(documentID, documentID, "Haus.kcad", "Alt", "", VersionAuthor::local(""),
                                  AssetTime{}, 0, std::nullopt, ApprovalRoundStatus::inReview, 2,
                                  VersionOfficeLink::empty(), {"Bestand"}, true, "/projekte/Haus.kcad");
    store.upsert(entry);
    // The gap between 2 and 5 separates the two ways of numbering: highest plus one gives 6,
    // number of rows plus one would give 4.
    for (const int64_t n : {1, 2, 5}) {
        const DocumentVersion v(UUID::generate(), documentID, documentID, n, "v" + std::to_string(n),
                                VersionKind::manualCheckpoint, AssetTime{}, VersionAuthor::local(""),
                                std::nullopt, std::nullopt, std::nullopt, false, std::nullopt);
        store.upsertVersion(v, documentID);
    }
    auto r = request();
    // Differs from the path already in the row, to show that a known row keeps its file name and
    // path.
    r.documentFileURL = "/anderswo/Neu.kcad";
    const auto version = capture(r);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->sequenceNumber, 6);
    EXPECT_EQ(version->displayName, "v6");
    const auto after = store.entry(documentID);
    ASSERT_TRUE(after);
    // The count takes the new version's number. Only four versions are stored here (1, 2, 5 and
    // 6), yet the row says 6.
    EXPECT_EQ(after->versionCount, 6);
    // Title and last author come from the capture; "Alt" is replaced. The fields checked after
    // these two stay as they were stored.
    EXPECT_EQ(after->title, "Haus am See");
    EXPECT_EQ(after->lastModifiedBy.displayName, "Marta Weber");
    EXPECT_EQ(after->fileName, "Haus.kcad");
    EXPECT_EQ(after->fileURL, fs::path("/projekte/Haus.kcad"));
    EXPECT_EQ(after->tags, std::vector<std::string>{"Bestand"});
    EXPECT_TRUE(after->isArchived);
    EXPECT_EQ(after->openApprovalRounds, 2);
    EXPECT_EQ(after->approvalStatus, ApprovalRoundStatus::inReview);
}

TEST_F(SnapshotServiceTest, AWriterAnsweringFalseStillRecordsTheVersionWithoutFile) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 is not installed");
    const auto version = capture(request(), false);
    ASSERT_TRUE(version);
    EXPECT_FALSE(version->snapshotURL);
    EXPECT_FALSE(version->fileSize);
    // quote() turns a database null into the text NULL; without it the column would print as
    // nothing and look like an empty string.
    EXPECT_EQ(sql("SELECT sequence_number, quote(file_size) FROM document_versions;"), "1|NULL\n");
    // A writer that throws counts as one that failed.
    const auto thrown = SnapshotService::capture(
        store, request(), [](const fs::path&) -> bool { throw std::runtime_error("voll"); });
    ASSERT_TRUE(thrown);
    EXPECT_FALSE(thrown->fileSize);
    // The capture without a file used up number 1, so a failed write still advances the numbering.
    EXPECT_EQ(thrown->sequenceNumber, 2);
}

// The store's failures are absorbed or answered with absent, as the capture's steps say, and leave no
// log line: only a refused extension is logged.
TEST_F(SnapshotServiceTest, StoreFailuresAreAbsorbedWithoutLogLines) {
    // Passes calls on to the real store and throws on demand. failReads covers entry and versions,
    // the two lookups by document, while failVersionWrite covers only the writing of a version
    // row.
    struct Failing : VersionIndexStore {
        VersionIndexStore& inner;
        bool failReads = false;
        bool failVersionWrite = false;
        explicit Failing(VersionIndexStore& s)
            : inner(s) {}
        [[noreturn]] static void fail() { throw std::runtime_error("store down"); }
        void upsert(const VersionIndexEntry& e) override { inner.upsert(e); }
        void deleteEntry(const UUID& id) override { inner.deleteEntry(id); }
        void deleteEntries(const UUID& id) override { inner.deleteEntries(id); }
        std::optional<VersionIndexEntry> entry(const UUID& id) override {
            if (failReads) fail();
            return inner.entry(id);
        }
        std::vector<VersionIndexEntry> query(const VersionIndexQuery& q) override { return inner.query(q); }
        int64_t count() override { return inner.count(); }
        void upsertVersion(const DocumentVersion& v, const UUID& id) override {
            if (failVersionWrite) fail();
            inner.upsertVersion(v, id);
        }
        std::vector<DocumentVersion> versions(const UUID& id) override {
            if (failReads) fail();
            return inner.versions(id);
        }
        void deleteVersions(const UUID& id) override { inner.deleteVersions(id); }
        bool rollback(const UUID& v, const UUID& id) override { return inner.rollback(v, id); }
    } failing(store);
    std::vector<std::string> logged;
    setAssetLogSink([&](AssetLogLevel, const std::string& message, const AssetLogDetails&) {
        logged.push_back(message);
    });
    // Answering false without writing keeps files out of this test, so only the store's failures
    // matter.
    const auto write = [](const fs::path&) { return false; };
    failing.failReads = true;
    const auto version = SnapshotService::capture(failing, request(), write, environment);
    ASSERT_TRUE(version);
    // With the lookups failing, no earlier number is known and counting starts at 1.
    EXPECT_EQ(version->sequenceNumber, 1);
    failing.failReads = false;
    failing.failVersionWrite = true;
    // A version that could not be written is not reported as taken: the result is absent, unlike a
    // failed lookup, which the capture survives.
    EXPECT_FALSE(SnapshotService::capture(failing, request(), write, environment));
    setAssetLogSink({});
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(SnapshotServiceTest, AnEmptyExtensionEndsTheFileNameWithADot) {
    auto r = request();
    r.fileExtension = "";
    const auto version = capture(r);
    ASSERT_TRUE(version);
    // An empty extension is accepted, and the dot before it stays.
    EXPECT_EQ(fs::path(*version->snapshotURL).filename().string(), version->id.uuidString() + ".");
}

TEST_F(SnapshotServiceTest, AnExtensionThatLeavesTheFolderWritesNothing) {
    // Two cases contain a path separator, the third a zero character. That one needs the explicit
    // length 3, because a string built from the plain literal would end at the zero and be just
    // "a".
    for (const std::string& extension :
         {std::string("x/../y"), std::string("/etc"), std::string("a\0b", 3)}) {
        auto r = request();
        r.fileExtension = extension;
        bool called = false;
        // The assignment is also the answer, so the callback both records that it ran and reports
        // success.
        EXPECT_FALSE(SnapshotService::capture(store, r, [&](const fs::path&) { return called = true; }));
        EXPECT_FALSE(called);
    }
    EXPECT_TRUE(store.versions(documentID).empty());
    EXPECT_FALSE(store.entry(documentID));
    // The refusal comes before any folder is created, not merely before the file is written.
    EXPECT_FALSE(fs::exists(folder.path / "data"));
}

TEST_F(SnapshotServiceTest, CapturesStartedTogetherGetNumbersOfTheirOwn) {
    // Takes number 1 and creates the index row, which leaves 2 to 5 for the four threads.
    ASSERT_TRUE(capture(request()));
    // Sized up front, so each thread writes only its own element and no lock is needed; the
    // elements are read after the joins.
    std::vector<int64_t> numbers(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < numbers.size(); ++i)
        threads.emplace_back([&, i] {
            const auto v = SnapshotService::capture(
                store, request(),
                [](const fs::path&) {
                    // Stretches each capture so that the four calls overlap.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return false;
                },
                environment);
            // An absent result becomes -1, which cannot match the expected set.
            numbers[i] = v ? v->sequenceNumber : -1;
        });
    for (auto& t : threads)
        t.join();
    // A set drops duplicates: numbers 2, 3, 3, 4 would shrink to three elements and fail. The
    // order in which the threads got their numbers does not matter.
    EXPECT_EQ(std::set<int64_t>(numbers.begin(), numbers.end()), (std::set<int64_t>{2, 3, 4, 5}));
    // The row must end with the highest number; a late update from a lower-numbered capture would
    // leave less than 5.
    EXPECT_EQ(store.entry(documentID)->versionCount, 5);
}

} // namespace
