/*
 * Runs the SQLite-backed asset store on real database files in test folders and checks what its
 * public calls read back. Rows that the store itself would not write, such as unknown enum texts,
 * broken JSON or thumbnails without their asset, go in through a second raw connection to the same
 * file. Tests on the shared fixture each get a fresh database, while the opening, environment and
 * concurrency tests build their own folder and stores. Process-wide settings that a test changes,
 * the environment variable and the platform root, are reset at its end.
 */
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"
#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>

namespace asset_store_tests {

using namespace kelvo;
using namespace kelvo::assets;
using kelvo::assets::testing::TestFolder;

// The database file is always named, absent or not.
static_assert(!std::is_default_constructible_v<AssetStore>);
// The relation type is always named, absent or not; errors always carry their code.
template <typename Store>
concept RelationsOhneTyp = requires(Store& store, const UUID& id) {
    // Names the one-argument call without running it, so the assertion below stops compiling as
    // soon as the relation type gets a default argument or such an overload appears.
    store.relations(id);
};
static_assert(!RelationsOhneTyp<AssetStore>);
static_assert(!std::is_constructible_v<AssetStoreError, AssetStoreError::Kind, std::string>);

namespace {

AssetTime at(double seconds) {
    return timeFromSeconds(seconds);
}

// Each call draws a new id, so two assets made with the same url clash on the path alone. The
// creation time 500.25 has an exact binary fraction, which lets round trips be compared with plain
// equality.
Asset makeAsset(const std::string& name, const std::filesystem::path& url, AssetType type = AssetType::image,
                double modified = 1000) {
    return Asset(UUID::generate(), name, url, type, AssetSource::local, {}, {}, at(500.25), at(modified),
                 AssetSyncStatus::local);
}

// Keeps the order of the input, so comparing the result also checks how the store sorted the rows.
std::vector<std::string> names(const std::vector<Asset>& assets) {
    std::vector<std::string> out;
    for (const auto& a : assets)
        out.push_back(a.name);
    return out;
}

// Raw access for fixtures the store itself cannot produce.
void rawSQL(const std::filesystem::path& db, const std::string& sql) {
    // Opens and closes its own connection, so settings made by the SQL text end with the call. A
    // failed ASSERT_EQ leaves just this helper: the test is marked as failed, but the caller goes
    // on.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(handle);
}

// The members are built in this order and destroyed in reverse: the store needs the path, the path
// needs the folder, and the store is gone before the folder object is.
struct StoreFixture : ::testing::Test {
    TestFolder folder;
    std::filesystem::path dbPath = folder / "KelvoAssetKit.sqlite";
    AssetStore store{dbPath};
};

} // namespace

TEST(AssetStoreOpen, NewDatabaseHasSchemaAndWAL) {
    TestFolder folder;
    auto db = folder / "KelvoAssetKit.sqlite";
    { AssetStore store(db); }
    if (!kelvo::assets::testing::haveSqliteShell()) KELVO_WERKZEUG_FEHLT("sqlite3 shell not installed");
    // SQLite's own bookkeeping tables, such as sqlite_sequence, would be counted here too, so nine
    // means exactly the names listed at the end of this test.
    EXPECT_EQ(
        kelvo::assets::testing::sqliteShell(db, "SELECT count(*) FROM sqlite_master WHERE type='table';"),
        "9\n");
    // The prefix leaves out the sqlite_autoindex entries that SQLite makes by itself for PRIMARY
    // KEY and UNIQUE columns. A new index needs the idx_ prefix and a new count here.
    EXPECT_EQ(kelvo::assets::testing::sqliteShell(
                  db, "SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE 'idx_%';"),
              "11\n");
    // WAL is the journal mode that SQLite records in the database file, so a separate shell
    // process still sees it after the store is gone.
    EXPECT_EQ(kelvo::assets::testing::sqliteShell(db, "PRAGMA journal_mode;"), "wal\n");
    EXPECT_EQ(
        kelvo::assets::testing::sqliteShell(db, "SELECT group_concat(name, ',') FROM (SELECT name FROM "
                                                "sqlite_master WHERE type='table' ORDER BY name);"),
        "asset_relations,asset_tags,asset_thumbnails,assets,clients,collections,projects,tags,thumbnail_"
        "queue\n");
}

TEST(AssetStoreOpen, OldAssetsTableGainsContentHash) {
    TestFolder folder;
    auto db = folder / "old.sqlite";
    // Builds an assets table without content_hash and with one row in it. CREATE TABLE IF NOT
    // EXISTS would leave such a table as it is, so opening the store has to add the column itself
    // and keep the row.
    rawSQL(
        db,
        "CREATE TABLE assets (id TEXT PRIMARY KEY, name TEXT NOT NULL, url TEXT NOT NULL UNIQUE, type TEXT "
        "NOT NULL, source TEXT NOT NULL DEFAULT 'local', client_id TEXT, project_id TEXT, tags TEXT NOT "
        "NULL DEFAULT '[]', metadata TEXT NOT NULL DEFAULT '{}', created_at REAL NOT NULL, modified_at "
        "REAL NOT NULL, last_synced_at REAL, sync_status TEXT NOT NULL DEFAULT 'local');"
        "INSERT INTO assets (id, name, url, type, created_at, modified_at) VALUES "
        "('6F9619FF-8B86-D011-B42D-00C04FC964FF', 'Alt', '/x/alt.png', 'image', 1, 2);");
    {
        AssetStore store(db);
        auto old = store.asset(*UUID::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
        ASSERT_TRUE(old);
        EXPECT_EQ(old->name, "Alt");
        // The old row has no value in the added column and must read as no hash at all, not as an
        // empty one.
        EXPECT_FALSE(old->contentHash);
        auto a = makeAsset("Neu", "/x/neu.png");
        a.contentHash = "abc";
        store.save(a);
        EXPECT_EQ(store.asset(a.id)->contentHash, "abc");
    }
    AssetStore again(db); // a second opening changes nothing more
    EXPECT_EQ(again.allAssets().size(), 2u);
    if (kelvo::assets::testing::haveSqliteShell()) {
        // SQLite refuses to add a column under a name that exists, so the second opening above has
        // to cope with finding it there already.
        EXPECT_EQ(kelvo::assets::testing::sqliteShell(
                      db, "SELECT count(*) FROM pragma_table_info('assets') WHERE name='content_hash';"),
                  "1\n");
    }
}

TEST(AssetStoreOpen, MissingFolderFailsAndStillCounts) {
    TestFolder folder;
    // The counter belongs to the class and other tests raise it too, so only differences count.
    // The failed opening adds one and the stores a and b on one file add two, which gives before +
    // 3.
    int before = AssetStore::angelegteSpeicher();
    try {
        // SQLite creates a missing database file but not a missing folder, so this path fails
        // while opening.
        AssetStore store(folder / "nicht" / "da" / "x.sqlite");
        FAIL() << "opened a file in a missing folder";
    } catch (const AssetStoreError& e) {
        EXPECT_EQ(e.kind, AssetStoreError::Kind::cannotOpenDatabase);
        // The text is compared up to the result code only, which keeps the test independent of the
        // number SQLite reports.
        EXPECT_NE(std::string(e.what()).find("AssetStore-Datenbank ließ sich nicht öffnen (rc="),
                  std::string::npos);
    }
    EXPECT_EQ(AssetStore::angelegteSpeicher(), before + 1);
    { AssetStore a(folder / "a.sqlite"), b(folder / "a.sqlite"); }
    EXPECT_EQ(AssetStore::angelegteSpeicher(), before + 3);
}

TEST(AssetStoreOpen, DefaultFolderFollowsEnvironment) {
    TestFolder folder;
    auto wanted = folder / "sub" / "dir";
    const char* old = std::getenv("KELVO_ASSET_DIR");
    // The pointer from getenv may go stale once the variable is changed, so the value is copied
    // first. Afterwards old serves just as a flag for whether the variable was set.
    std::string saved = old ? old : "";
    setenv("KELVO_ASSET_DIR", wanted.c_str(), 1);
    EXPECT_EQ(AssetStore::suiteDatenOrdner(), wanted);
    // Neither sub nor sub/dir existed before, so asking for the folder must also create it with
    // its parents.
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    {
        // The default location has to be requested with an explicit nullopt, since the store has
        // no default constructor.
        AssetStore store(std::nullopt);
        EXPECT_EQ(store.dbURL(), wanted / "KelvoAssetKit.sqlite");
    }
    // A variable that is set but empty must not be taken literally: an empty path would place the
    // database relative to the working directory.
    setenv("KELVO_ASSET_DIR", "", 1);
    EXPECT_NE(AssetStore::suiteDatenOrdner(), std::filesystem::path(""));
    if (old)
        setenv("KELVO_ASSET_DIR", saved.c_str(), 1);
    else
        unsetenv("KELVO_ASSET_DIR");
}

// A data folder that could not be moved to its new name keeps serving under its old one, and the
// store must open the library there rather than an empty one beside it.
TEST(AssetStoreOpen, DefaultFolderUsesTheSuiteDataFolderName) {
    TestFolder folder;
    const char* old = std::getenv("KELVO_ASSET_DIR");
    std::string saved = old ? old : "";
    // The variable decides the folder when it is set, as the test above shows, so it has to be
    // cleared before the suite folder can be observed.
    unsetenv("KELVO_ASSET_DIR");
    platform::PlatformFolders::setOverrideRoot(folder.path);
    ui::SuiteNamespace::resetForTesting();
    const auto support = folder / "data";
    std::filesystem::create_directories(support / ui::SuiteNamespace::legacyDataFolderName);
    // A dangling link at the new name makes the move fail.
    std::filesystem::create_symlink(folder / "nirgends", support / ui::SuiteNamespace::targetDataFolderName);
    // The first check pins the old name, the second ties the store to the name the suite itself
    // reports, so both keep using one folder.
    EXPECT_EQ(AssetStore::suiteDatenOrdner(), support / ui::SuiteNamespace::legacyDataFolderName);
    EXPECT_EQ(AssetStore::suiteDatenOrdner(), support / ui::SuiteNamespace::dataFolderName());
    // Later tests in this process must not resolve their data folder under this test's folder, so
    // the suite state and the override root are both cleared.
    ui::SuiteNamespace::resetForTesting();
    platform::PlatformFolders::setOverrideRoot(std::nullopt);
    // No else branch is needed: if the variable was not set before, the unsetenv above has already
    // left it that way.
    if (old) setenv("KELVO_ASSET_DIR", saved.c_str(), 1);
}

TEST_F(StoreFixture, AssetRoundTripAndResaveKeepsCreatedAt) {
    auto a = makeAsset("Grundriss", "/lib/grundriss.png");
    a.clientID = UUID::generate();
    // The repeated tag has to survive in the asset's own list, while the lookup by tag below still
    // returns the asset once, not twice.
    a.tags = {"haus", "haus", "plan"};
    a.metadata.format = "png";
    a.metadata.rating = 9;
    a.metadata.analyzedAt = at(1700000000);
    a.metadata.colorLabel = AssetColorLabel::blue;
    a.lastSyncedAt = at(1234.5);
    a.contentHash = "sha";
    store.save(a);
    auto loaded = store.asset(a.id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, a);
    EXPECT_EQ(store.asset(std::filesystem::path("/lib/grundriss.png"))->id, a.id);
    EXPECT_EQ(store.assets("haus").size(), 1u);

    auto changed = a;
    // Saving a known id is an update that ignores the new creation time: 500.25 stays although
    // 99999 is passed, whereas the modification time moves from 1000 to 2000.
    changed.createdAt = at(99999);
    changed.modifiedAt = at(2000);
    changed.tags = {"neu"};
    store.save(changed);
    loaded = store.asset(a.id);
    EXPECT_EQ(loaded->createdAt, a.createdAt);
    EXPECT_EQ(loaded->modifiedAt, at(2000));
    // The save has to replace the index rows of the old tags as well, or the lookup would still
    // find an asset that no longer carries "haus".
    EXPECT_TRUE(store.assets("haus").empty());
    EXPECT_EQ(store.assets("neu").size(), 1u);
    // Lookup by tag is case-sensitive, unlike the text search in the filter test.
    EXPECT_TRUE(store.assets("Neu").empty());
}

TEST_F(StoreFixture, DuplicatePathFailsWithExecutionFailed) {
    auto first = makeAsset("eins", "/lib/same.png");
    store.save(first);
    // The ids differ, so the clash comes from the UNIQUE url column. With the same id this would
    // be an update and would succeed.
    auto second = makeAsset("zwei", "/lib/same.png");
    try {
        store.save(second);
        FAIL();
    } catch (const AssetStoreError& e) {
        EXPECT_EQ(e.kind, AssetStoreError::Kind::executionFailed);
        // This is SQLite's extended code; the basic one would be SQLITE_CONSTRAINT and would not
        // match. The store must therefore pass the extended code on.
        EXPECT_EQ(e.sqliteCode, SQLITE_CONSTRAINT_UNIQUE);
        // The description carries SQLite's own message text and nothing else.
        EXPECT_STREQ(e.what(),
                     "AssetStore-Ausführung fehlgeschlagen (UNIQUE constraint failed: assets.url).");
    }
    EXPECT_EQ(store.allAssets(), std::vector<Asset>{first});
}

TEST_F(StoreFixture, FilterSelection) {
    auto client = UUID::generate();
    // The modification times 10, 30 and 20 differ from the saving order, so the expected lists
    // prove sorting by newest first: Plan, Schrift, Haus.
    auto haus = makeAsset("Haus R21", "/l/1", AssetType::image, 10);
    auto plan = makeAsset("Plan 5%", "/l/2", AssetType::vector, 30);
    plan.clientID = client;
    auto font = makeAsset("Schrift", "/l/3", AssetType::font, 20);
    font.syncStatus = AssetSyncStatus::pendingDelete;
    for (const auto& a : {haus, plan, font})
        store.save(a);

    struct Case {
        AssetFilter filter;
        std::vector<std::string> expected;
    };
    // An empty type list and an empty search text mean no restriction, not an empty result. Search
    // ignores case, and its underscore acts as a wildcard: "R_1" finds "Haus R21". A minimum
    // rating does not drop these assets, none of which was given a rating. Several criteria must
    // all hold: the last case finds nothing because "Plan 5%" is a vector, not an image.
    std::vector<Case> cases{
        {{}, {"Plan 5%", "Schrift", "Haus R21"}},
        {{.types = std::vector<AssetType>{}}, {"Plan 5%", "Schrift", "Haus R21"}},
        {{.types = std::vector{AssetType::image, AssetType::vector}}, {"Plan 5%", "Haus R21"}},
        {{.clientID = client}, {"Plan 5%"}},
        {{.searchText = ""}, {"Plan 5%", "Schrift", "Haus R21"}},
        {{.searchText = "haus"}, {"Haus R21"}},
        {{.searchText = "R_1"}, {"Haus R21"}},
        {{.searchText = "5%"}, {"Plan 5%"}},
        {{.syncStatus = AssetSyncStatus::pendingDelete}, {"Schrift"}},
        {{.minRating = 4}, {"Plan 5%", "Schrift", "Haus R21"}},
        {{.types = std::vector{AssetType::image}, .searchText = "plan"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(store.assets(c.filter)), c.expected);
}

TEST_F(StoreFixture, LenientRowDecoding) {
    // Spoils nearly every column of one row, which must still be listed. Enum texts are matched
    // exactly, so "Image" with a capital becomes other; unreadable tags become an empty list; and
    // a rating given as text discards the whole metadata, not just that field.
    rawSQL(dbPath,
           "INSERT INTO assets (id, name, url, type, source, tags, metadata, created_at, modified_at, "
           "sync_status) VALUES ('kein-uuid', 'X', '/r/x', 'Image', 'cloud', 'kaputt', '{\"rating\":\"5\"}', "
           "1, 2, 'gone');");
    auto first = store.allAssets();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, AssetType::other);
    EXPECT_EQ(first[0].source, AssetSource::local);
    EXPECT_EQ(first[0].syncStatus, AssetSyncStatus::local);
    EXPECT_TRUE(first[0].tags.empty());
    EXPECT_EQ(first[0].metadata, AssetMetadata{});
    EXPECT_NE(store.allAssets()[0].id, first[0].id); // a new random id on every read
}

TEST_F(StoreFixture, TagsAndDeleteTagKeepsOtherIndexRows) {
    Tag haus{UUID::generate(), "haus", "#FF8000", at(5)};
    store.save(haus);
    // A new id with a name already in use is refused, because tag names are unique. The save after
    // it uses the old id and is an update: the colour changes, while the creation time stays 5
    // although 77 is passed.
    Tag dup{UUID::generate(), "haus", "#000000", at(6)};
    try {
        store.save(dup);
        FAIL();
    } catch (const AssetStoreError& e) {
        EXPECT_EQ(e.kind, AssetStoreError::Kind::executionFailed);
    }
    auto renamed = haus;
    renamed.colorHex = "#00FF00";
    renamed.createdAt = at(77);
    store.save(renamed);
    EXPECT_EQ(store.allTags(), (std::vector<Tag>{Tag{haus.id, "haus", "#00FF00", at(5)}}));
    EXPECT_EQ(store.tag("haus")->id, haus.id);

    auto a = makeAsset("A", "/t/a");
    a.tags = {"haus", "cad-bibliothek"};
    store.save(a);
    // Deleting a tag clears its index rows, so the lookup finds nothing. The asset's own list is
    // not rewritten and still names "haus", as checked below, so the two may differ after this
    // call.
    store.deleteTag(haus.id);
    EXPECT_TRUE(store.assets("haus").empty());
    // A name never saved as a tag keeps its index rows.
    EXPECT_EQ(store.assets("cad-bibliothek").size(), 1u);
    EXPECT_EQ(store.asset(a.id)->tags, (std::vector<std::string>{"haus", "cad-bibliothek"}));
    store.deleteTag(UUID::generate()); // unknown id is no error
}

TEST_F(StoreFixture, ClientsProjectsAndForeignKeys) {
    // The empty e-mail address and the empty external id come back as missing values, so callers
    // cannot tell an empty text from one never set.
    Client c{UUID::generate(), "Bauherr", "", "0711", std::nullopt, at(1), at(2), ""};
    store.save(c);
    auto loaded = store.client(c.id);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->contactEmail);
    EXPECT_EQ(loaded->contactPhone, "0711");
    EXPECT_FALSE(loaded->externalID);

    Project p{UUID::generate(), "Umbau", c.id, ProjectStatus::completed, at(100), "", at(1), at(2), "X-1"};
    store.save(p);
    // This project names a client that has no row. The refusal relies on foreign keys being
    // enforced on the store's connection, which SQLite by default leaves off for each new
    // connection.
    Project orphan{
        UUID::generate(), "Fremd", UUID::generate(), ProjectStatus::active, {}, {}, at(1), at(2), {}};
    EXPECT_THROW(store.save(orphan), AssetStoreError);
    orphan.clientID.reset();
    store.save(orphan);
    EXPECT_EQ(store.projects(c.id).size(), 1u);
    EXPECT_EQ(store.project(p.id)->status, ProjectStatus::completed);

    // Deleting a client must not take its projects along: Umbau stays and loses its client id, so
    // the count of two is unchanged.
    store.deleteClient(c.id);
    EXPECT_TRUE(store.projects(c.id).empty());
    EXPECT_FALSE(store.project(p.id)->clientID);
    EXPECT_EQ(store.allProjects().size(), 2u);

    // An unknown status text reads as active instead of failing the read.
    rawSQL(dbPath, "UPDATE projects SET status = 'Archived' WHERE name = 'Umbau';");
    EXPECT_EQ(store.project(p.id)->status, ProjectStatus::active);
    store.deleteProject(p.id);
    EXPECT_FALSE(store.project(p.id));
}

TEST_F(StoreFixture, CollectionsKeepCreationAndReadLeniently) {
    // The asset id in this list belongs to no saved asset, and the save still succeeds:
    // collections do not check that their members exist.
    AssetCollection c{UUID::generate(), "Meine", {UUID::generate()}, std::nullopt, at(10), at(11)};
    store.save(c);
    EXPECT_EQ(store.allCollections(), std::vector<AssetCollection>{c});
    if (kelvo::assets::testing::haveSqliteShell()) {
        // A missing filter has to be stored as SQL NULL and not as the JSON text null, which would
        // make this query return 0.
        EXPECT_EQ(kelvo::assets::testing::sqliteShell(dbPath, "SELECT filter IS NULL FROM collections;"),
                  "1\n");
    }

    auto changed = c;
    changed.name = "Andere";
    changed.filter = AssetFilter{.searchText = "x"};
    changed.createdAt = at(999);
    changed.modifiedAt = at(12);
    store.save(changed);
    auto loaded = store.allCollections().at(0);
    EXPECT_EQ(loaded.name, "Andere");
    EXPECT_EQ(loaded.filter, changed.filter);
    EXPECT_EQ(loaded.createdAt, at(10));

    auto valid = UUID::generate();
    // Bad ids are dropped one by one, so "nein" goes and the valid id stays. If the text is no
    // JSON at all, as in the next update, the list is empty; an unreadable filter counts as none.
    rawSQL(dbPath, "UPDATE collections SET asset_ids = '[\"nein\", \"" + valid.uuidString() + "\"]';");
    EXPECT_EQ(store.allCollections()[0].assetIDs, std::vector<UUID>{valid});
    rawSQL(dbPath, "UPDATE collections SET asset_ids = 'kein json', filter = '{';");
    EXPECT_TRUE(store.allCollections()[0].assetIDs.empty());
    EXPECT_FALSE(store.allCollections()[0].filter);

    auto a = makeAsset("A", "/c/a");
    store.save(a);
    store.save(AssetCollection{c.id, "X", {a.id}, {}, at(1), at(1)});
    // The collection keeps the id of the deleted asset, so whoever resolves its members must
    // expect ids that lead nowhere.
    store.deleteAsset(a.id);
    EXPECT_EQ(store.allCollections()[0].assetIDs, std::vector<UUID>{a.id});
    store.deleteCollection(c.id);
    EXPECT_TRUE(store.allCollections().empty());
}

TEST_F(StoreFixture, ThumbnailsQueueAndRelations) {
    auto a = makeAsset("A", "/q/a"), b = makeAsset("B", "/q/b"), c = makeAsset("C", "/q/c");
    for (const auto& x : {a, b, c})
        store.save(x);

    ThumbnailRecord one{a.id,  256,  256, 1.0, "/cache/a1.jpg", std::nullopt, ThumbnailStatus::ready,
                        at(1), at(2)};
    ThumbnailRecord two = one;
    // The scale is part of a thumbnail's key along with asset, width and height, so this copy
    // becomes a second record instead of replacing the first.
    two.scale = 2.0;
    two.cachePath = "/cache/a2.jpg";
    store.saveThumbnailRecord(one);
    store.saveThumbnailRecord(two);
    two.status = ThumbnailStatus::failed;
    // Saving the same key again updates the status but keeps the first creation time, so 1 is
    // expected below and not 50. The number of records stays at two.
    two.createdAt = at(50);
    store.saveThumbnailRecord(two);
    EXPECT_EQ(store.thumbnailRecords(a.id).size(), 2u);
    EXPECT_EQ(store.thumbnailRecord(a.id, 256, 256, 1.0), one);
    auto loadedTwo = store.thumbnailRecord(a.id, 256, 256, 2.0);
    EXPECT_EQ(loadedTwo->status, ThumbnailStatus::failed);
    EXPECT_EQ(loadedTwo->createdAt, at(1));
    // A record for an asset that does not exist is refused, so the asset has to be saved before
    // its thumbnails.
    EXPECT_THROW(
        store.saveThumbnailRecord(ThumbnailRecord{UUID::generate(), 1, 1, 1, "", {}, {}, at(0), at(0)}),
        AssetStoreError);

    store.enqueueThumbnailGeneration(a.id, ThumbnailPriority::high);
    // Queueing an asset again neither adds a second job nor lowers its priority: it stays high.
    store.enqueueThumbnailGeneration(a.id, ThumbnailPriority::low);
    // Both rows have the same priority and differ in their last value, 100 for b and 50 for c.
    // Jobs come by priority and then by the smaller value, giving a, c, b; with a limit of two, b
    // is left out.
    rawSQL(dbPath, "INSERT INTO thumbnail_queue VALUES ('" + b.id.uuidString() +
                       "', 5, 100);"
                       "INSERT INTO thumbnail_queue VALUES ('" +
                       c.id.uuidString() + "', 5, 50);");
    auto jobs = store.dequeueThumbnailJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].assetID, a.id);
    EXPECT_EQ(jobs[0].priority, ThumbnailPriority::high);
    EXPECT_EQ(jobs[1].assetID, c.id);
    // Reading jobs does not take them off the queue: all three are still there after the call
    // above, until removeThumbnailJob or a cleanup drops them. A limit of -1 means no limit, and 0
    // returns nothing.
    EXPECT_EQ(store.dequeueThumbnailJobs(-1).size(), 3u);
    EXPECT_TRUE(store.dequeueThumbnailJobs(0).empty());
    // A priority number the store does not know reads as low, so the job stays in the queue.
    rawSQL(dbPath, "UPDATE thumbnail_queue SET priority = 7 WHERE asset_id = '" + b.id.uuidString() + "';");
    for (const auto& job : store.dequeueThumbnailJobs(-1)) {
        if (job.assetID == b.id) {
            EXPECT_EQ(job.priority, ThumbnailPriority::low);
        }
    }
    store.removeThumbnailJob(a.id);
    EXPECT_EQ(store.dequeueThumbnailJobs(-1).size(), 2u);

    auto target = UUID::generate();
    AssetRelation r1{a.id, RelationType::brandkit, target, std::nullopt, 0.5, at(3)};
    AssetRelation r2{a.id, RelationType::task, UUID::generate(), "tasks", std::nullopt, at(3)};
    store.saveRelation(r1);
    store.saveRelation(r2);
    EXPECT_EQ(store.relations(a.id, std::nullopt).size(), 2u);
    // The argument order picks the direction: asset first lists what the asset points to, type
    // first lists the relations that lead to a target.
    EXPECT_EQ(store.relations(a.id, RelationType::task), std::vector<AssetRelation>{r2});
    EXPECT_EQ(store.relations(RelationType::brandkit, target), std::vector<AssetRelation>{r1});
    // This call takes the type first and clears all relations of that type for the asset, while
    // deleteRelation below removes the single one with that target.
    store.deleteRelations(RelationType::task, a.id);
    store.deleteRelation(a.id, RelationType::brandkit, target);
    EXPECT_TRUE(store.relations(a.id, std::nullopt).empty());

    store.saveRelation(r1);
    store.deleteAsset(a.id); // cascades
    EXPECT_TRUE(store.thumbnailRecords(a.id).empty());
    EXPECT_TRUE(store.relations(a.id, std::nullopt).empty());
}

TEST_F(StoreFixture, CleanupQueries) {
    TestFolder files;
    kelvo::assets::testing::writeFile(files / "da.png", "x");
    auto present = makeAsset("da", files / "da.png");
    auto folderAsset = makeAsset("ordner", files.path);
    auto gone = makeAsset("weg", files / "weg.png");
    for (const auto& x : {present, folderAsset, gone})
        store.save(x);
    rawSQL(dbPath, "INSERT INTO assets (id, name, url, type, created_at, modified_at) VALUES ('x', 'x', "
                   "'/nicht/da', 'image', 1, 1);");
    // The directory counts as present, since it exists. The raw row's file is missing too, but its
    // id "x" is no UUID and could not be returned faithfully, so it is left out.
    EXPECT_EQ(store.assetIDsWithMissingFiles(), std::vector<UUID>{gone.id});

    auto now = assetNow();
    using namespace std::chrono;
    ThumbnailRecord oldFailed{present.id,    64, 64, 1, "", {}, ThumbnailStatus::failed, now - hours(2),
                              now - hours(2)};
    ThumbnailRecord newFailed{present.id,       128, 128, 1, "", {}, ThumbnailStatus::failed, now,
                              now - minutes(10)};
    ThumbnailRecord ready{
        gone.id,       64, 64, 1, (files / "t.jpg").string(), {}, ThumbnailStatus::ready, now - hours(5),
        now - hours(5)};
    for (const auto& r : {oldFailed, newFailed, ready})
        store.saveThumbnailRecord(r);
    store.enqueueThumbnailGeneration(present.id, ThumbnailPriority::normal);
    // The two failed records have an empty path and are not listed here. The next check does count
    // them: with t.jpg, which was never written, three records have no file on disk.
    EXPECT_EQ(store.referencedThumbnailPaths(), std::vector<std::string>{(files / "t.jpg").string()});
    EXPECT_EQ(store.orphanedThumbnailPaths().size(), 3u);

    // The limit is 3600 seconds. The failure from two hours ago (7200) goes, along with the
    // asset's queued job; the one from ten minutes ago (600) stays, and so does the ready record
    // despite its five hours.
    store.resetStaleFailedThumbnails(3600);
    EXPECT_EQ(store.thumbnailRecords(present.id), std::vector<ThumbnailRecord>{newFailed});
    EXPECT_TRUE(store.dequeueThumbnailJobs(-1).empty());
    EXPECT_EQ(store.thumbnailRecords(gone.id).size(), 1u);

    store.cleanupOrphanedRecords(); // consistent: removes nothing
    EXPECT_EQ(store.thumbnailRecords(gone.id).size(), 1u);
    // With foreign keys off on this connection, the delete does not cascade and leaves a thumbnail
    // without its asset, the state that the second cleanup has to repair.
    rawSQL(dbPath,
           "PRAGMA foreign_keys = OFF; DELETE FROM assets WHERE id = '" + gone.id.uuidString() + "';");
    store.cleanupOrphanedRecords();
    EXPECT_TRUE(store.thumbnailRecords(gone.id).empty());
}

TEST_F(StoreFixture, StatementResultsOtherThanDoneAreErrors) {
    // A write blocked by another connection waits out the busy timeout, then fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    // Takes the write lock and holds it until the ROLLBACK below, so the store's save cannot start
    // writing in between.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO tags VALUES ('x','x','#000000',1);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(store.save(Tag{UUID::generate(), "y", "#000000", at(1)}), AssetStoreError);
    // Just a lower bound is checked: a store that failed at once instead of waiting would pass the
    // throw check but not this one. The test therefore takes at least this long.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4500)); // the busy timeout
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.allTags().empty());
}

TEST_F(StoreFixture, TransactionsRollBackAsAWhole) {
    auto a = makeAsset("A", "/tx/a");
    // The first save succeeds inside the transaction, so its row must vanish when the second one
    // throws. The error also has to reach the caller, and the next transaction must be able to
    // start.
    EXPECT_THROW(store.inTransaction([&] {
        store.save(a);
        store.save(makeAsset("B", "/tx/a")); // duplicate path
    }),
                 AssetStoreError);
    EXPECT_TRUE(store.allAssets().empty());
    store.inTransaction([&] { store.save(a); });
    EXPECT_EQ(store.allAssets().size(), 1u);
}

// A statement that failed leaves the store usable, and a schema change by another connection is
// followed by the next call of the same statement.
TEST_F(StoreFixture, StatementsRecoverAndFollowSchemaChanges) {
    auto a = makeAsset("A", "/reuse/a");
    store.save(a);
    // The same kind of save runs again right after failing, so nothing of the failed call, such as
    // a pending statement or old bound values, may affect the next one.
    EXPECT_THROW(store.save(makeAsset("B", "/reuse/a")), AssetStoreError);
    auto c = makeAsset("C", "/reuse/c");
    store.save(c);
    EXPECT_EQ(store.allAssets().size(), 2u);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
    // The added column changes the schema behind the store's back, and the new name proves that
    // the following reads see current rows and still take each value from the right column.
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE assets ADD COLUMN extra TEXT; UPDATE assets SET name = 'X';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    const auto all = store.allAssets();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "X");
    EXPECT_EQ(store.asset(c.id)->name, "X");
}

namespace {
// The child marks its ids apart, so the counts below hold whatever source the ids come from.
UUID distinctID(bool inChild) {
    auto id = UUID::generate();
    // A forked child may inherit the generator's state and draw the parent's ids, and equal ids
    // would overwrite each other's rows. Bytes 0 and 15 lie outside the version and variant bits
    // of a UUID.
    if (inChild) id.bytes[15] ^= 0x5A, id.bytes[0] ^= 0xA5;
    return id;
}

// Each call opens its own store, so the writers meet in the database file and not in a shared
// object.
void writeMany(const std::filesystem::path& db, const std::string& prefix, int count, bool inChild = false) {
    AssetStore store(db);
    for (int i = 0; i < count; ++i) {
        auto a = makeAsset(prefix + std::to_string(i), "/mp/" + prefix + std::to_string(i));
        a.id = distinctID(inChild);
        a.tags = {prefix, "gemeinsam"};
        store.save(a);
        // True for 0, 10 and so on up to 140, so 15 tags per writer with a count of 150 and the 45
        // expected in the end.
        if (i % 10 == 0)
            store.save(Tag{distinctID(inChild), prefix + "-tag-" + std::to_string(i), "#123456", at(1)});
    }
}
} // namespace

TEST(AssetStoreConcurrency, TwoStoresTwoThreadsAndTwoProcesses) {
    TestFolder folder;
    // The schema is created and the store closed before the fork, because an SQLite connection
    // must not be carried into a child process.
    auto db = folder / "shared.sqlite";
    { AssetStore create(db); }

    // The fork comes before the threads start, since a child inherits just the thread that called
    // fork and could find locks held by others forever.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 0;
        try {
            writeMany(db, "kind", 150, true);
        } catch (...) {
            status = 1;
        }
        // Leaves at once, so the child neither runs the rest of the test nor destroys the folder
        // object while the parent still uses the files.
        _exit(status);
    }
    // A writer that gives up reports its error instead of ending the process.
    std::string firstError, secondError;
    auto writer = [&](const char* prefix, std::string& error) {
        try {
            writeMany(db, prefix, 150);
        } catch (const std::exception& e) {
            error = e.what();
        }
    };
    std::thread first(writer, "eins", std::ref(firstError));
    std::thread second(writer, "zwei", std::ref(secondError));
    first.join();
    second.join();
    EXPECT_EQ(firstError, "");
    EXPECT_EQ(secondError, "");
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WIFEXITED has to be checked first: the exit status means something only if the child ended
    // by itself and not by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    AssetStore check(db);
    for (const char* prefix : {"kind", "eins", "zwei"})
        EXPECT_EQ(check.assets(prefix).size(), 150u) << prefix;
    EXPECT_EQ(check.allAssets().size(), 450u);
    EXPECT_EQ(check.assets("gemeinsam").size(), 450u);
    EXPECT_EQ(check.allTags().size(), 45u);
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr), SQLITE_OK);
    // The check returns the single row "ok" for a sound database and otherwise a row for each
    // problem found, so the first row is enough.
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok");
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}

} // namespace asset_store_tests
