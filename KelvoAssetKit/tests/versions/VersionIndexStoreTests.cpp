// The shared version index database: schema, entries, versions, listings and rollback.
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoAssetKit/versions/SQLiteVersionIndexStore.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <optional>
#include <type_traits>

namespace version_index_store_tests {

using namespace kelvo;
using namespace kelvo::assets;

// The database file is always named, absent or not.
static_assert(!std::is_default_constructible_v<SQLiteVersionIndexStore>);
namespace fs = std::filesystem;
using Kind = VersionIndexStoreError::Kind;

// One statement through SQLite's own API, beside the store; the first column of every row.
std::vector<std::string> direct(const fs::path& db, const std::string& sql) {
    // Uses a connection of its own, so the result shows what is really in the file and not what
    // the store makes of it. Only the first statement in the text is run.
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> out;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The pointer is null for an SQL NULL and is valid only until the next step, so the
            // text is copied at once.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            out.emplace_back(text ? text : "NULL");
        }
    else
        out.emplace_back(std::string("error: ") + sqlite3_errmsg(handle));
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one. Finalizing a null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return out;
}

VersionIndexEntry makeEntry(std::string title, double modified = 1742000000) {
    // Built before the title is moved into the entry below; afterwards the title could no longer
    // be read.
    auto fileName = title + ".kvd";
    return VersionIndexEntry(UUID::generate(), UUID::generate(), std::move(fileName), std::move(title), "cad",
                             VersionAuthor{"u-1", "Ana Berg", "ana@example.com"}, timeFromSeconds(modified),
                             0, std::nullopt, std::nullopt, 0, VersionOfficeLink::empty(), {}, false,
                             std::nullopt);
}

// The document id is random and belongs to no entry. The tests rely on that: the store has to file
// the version under the entry id passed beside it.
DocumentVersion makeVersion(int64_t number, double created) {
    return DocumentVersion(UUID::generate(), UUID::generate(), UUID::generate(), number,
                           "V" + std::to_string(number), VersionKind::published, timeFromSeconds(created),
                           VersionAuthor::local("Ana"), std::nullopt, std::nullopt, std::nullopt, false,
                           std::nullopt);
}

// Runs the body and returns the kind of the store error it throws. Without an error the test is
// marked as failed, and the value returned then only satisfies the signature. Exceptions of other
// types pass through to the test framework.
Kind kindOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const VersionIndexStoreError& error) {
        return error.kind;
    }
    ADD_FAILURE() << "no error";
    return Kind::cannotOpenDatabase;
}

struct VersionIndexStoreTest : ::testing::Test {
    assets::testing::TestFolder folder;
    // Initialised from the folder, so it must stay declared after it. The file does not exist
    // until a test opens a store or writes it.
    fs::path db = folder / "index.sqlite";
};

TEST_F(VersionIndexStoreTest, ANewFileGetsTheSchemaOnceWithBranchAfterThumbnail) {
    { SQLiteVersionIndexStore store(db); }
    if (!assets::testing::haveSqliteShell()) KELVO_WERKZEUG_FEHLT("sqlite3 shell not installed");
    // Indexes that SQLite creates itself for PRIMARY KEY and UNIQUE have no SQL text, so the
    // condition leaves only those the schema creates by name.
    EXPECT_EQ(assets::testing::sqliteShell(
                  db, "SELECT count(*) FROM sqlite_master WHERE type='index' AND sql NOT NULL;"),
              "7\n");
    // Column numbers start at 0. The older table in the next test ends with sequence_number at 10,
    // and added columns go to the end, so a new file has to list thumbnail_path and branch_id in
    // these places too.
    EXPECT_EQ(assets::testing::sqliteShell(
                  db, "SELECT cid || ' ' || name FROM pragma_table_info('document_versions') "
                      "WHERE cid >= 10;"),
              "10 sequence_number\n11 thumbnail_path\n12 branch_id\n");
    EXPECT_EQ(assets::testing::sqliteShell(
                  db, "SELECT name FROM pragma_table_info('document_index') WHERE cid = 18;"),
              "file_url\n");
    const std::string schema = assets::testing::sqliteShell(db, ".schema");
    { SQLiteVersionIndexStore again(db); }
    // Opening an existing file must neither create nor add anything a second time.
    EXPECT_EQ(assets::testing::sqliteShell(db, ".schema"), schema);
}

TEST_F(VersionIndexStoreTest, AnOlderFileGainsTheMissingColumnsAndKeepsItsRows) {
    const UUID entryID = UUID::generate(), versionID = UUID::generate();
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    // Tables without file_url, thumbnail_path and branch_id. The rows hold values the store cannot
    // take as they are: an author that is not JSON, a negative count, an unknown status and kind,
    // broken ids and an unfinished tag list. The inserts name no columns, so their values follow
    // the column order of the tables.
    const std::string old =
        "CREATE TABLE document_index (id TEXT PRIMARY KEY, document_id TEXT NOT NULL, file_name TEXT NOT "
        "NULL, "
        "title TEXT NOT NULL, app_type TEXT NOT NULL, last_modified_by TEXT NOT NULL, last_modified_by_name "
        "TEXT "
        "NOT NULL DEFAULT '', last_modified_at REAL NOT NULL, version_count INTEGER NOT NULL DEFAULT 0, "
        "current_version TEXT, approval_status TEXT, open_approval_rounds INTEGER NOT NULL DEFAULT 0, "
        "customer_id "
        "TEXT, project_id TEXT, contact_id TEXT, tags TEXT NOT NULL DEFAULT '[]', is_archived INTEGER NOT "
        "NULL "
        "DEFAULT 0, updated_at REAL NOT NULL);"
        "CREATE TABLE document_versions (id TEXT PRIMARY KEY, document_id TEXT NOT NULL, version_id TEXT NOT "
        "NULL "
        "UNIQUE, display_name TEXT NOT NULL, kind TEXT NOT NULL, created_at REAL NOT NULL, created_by TEXT "
        "NOT "
        "NULL, note TEXT, file_size INTEGER, is_pinned INTEGER NOT NULL DEFAULT 0, sequence_number INTEGER "
        "NOT "
        "NULL DEFAULT 0, FOREIGN KEY(document_id) REFERENCES document_index(id) ON DELETE CASCADE);"
        "INSERT INTO document_index VALUES ('" +
        entryID.uuidString() +
        "', 'x', 'a.kvd', 'A', 'cad', 'kein json', 'Bea', 5.0, -3, '', 'Approved', 1, 'nix', NULL, NULL, "
        "'{', 0, 5.0);"
        "INSERT INTO document_versions VALUES ('r', '" +
        entryID.uuidString() + "', '" + versionID.uuidString() +
        "', 'V', 'sonstwas', 7.0, '[]', '', 0, 2, 4);";
    ASSERT_EQ(sqlite3_exec(handle, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    sqlite3_close(handle);

    // Opening adds the missing columns; the reads below would fail without them.
    SQLiteVersionIndexStore store(db);
    const auto entry = store.entry(entryID);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->fileURL, std::nullopt);
    EXPECT_EQ(entry->lastModifiedBy, VersionAuthor::local("Bea")); // unreadable JSON: the stored name
    EXPECT_EQ(entry->versionCount, 0);                             // never below 0
    // An empty text in the column reads as no version.
    EXPECT_EQ(entry->currentVersion, std::nullopt);
    // 'Approved' is not the raw value "approved", so the status reads as absent instead of making
    // the whole row fail.
    EXPECT_EQ(entry->approvalStatus, std::nullopt);
    EXPECT_EQ(entry->officeLink.customerID, std::nullopt);
    EXPECT_TRUE(entry->tags.empty());
    EXPECT_NE(entry->documentID, UUID{}); // not a UUID: a fresh one

    const auto versions = store.versions(entryID);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].id, versionID);
    // An unknown kind falls back to manualCheckpoint; the version stays listed.
    EXPECT_EQ(versions[0].kind, VersionKind::manualCheckpoint);
    EXPECT_EQ(versions[0].thumbnailPath, std::nullopt);
    // A stored size of 0 means that no size is known.
    EXPECT_EQ(versions[0].fileSize, std::nullopt);
    EXPECT_EQ(versions[0].note, std::nullopt);
    // The row holds 2: a value other than 1 can count as pinned too.
    EXPECT_TRUE(versions[0].isPinned);
    // '[]' is valid JSON but no author, and unlike the entry table this one has no name column to
    // fall back on, so the name is empty.
    EXPECT_EQ(versions[0].createdBy, VersionAuthor::local(""));
    // A row written without a branch gets a fresh one on each reading.
    EXPECT_NE(store.versions(entryID)[0].branchID, versions[0].branchID);
}

TEST_F(VersionIndexStoreTest, EntriesRoundTripWithTheSharedJSONForm) {
    SQLiteVersionIndexStore store(db);
    EXPECT_EQ(store.count(), 0);
    VersionIndexEntry e = makeEntry("Plan");
    e.tags = {"a/b", "Dach"};
    e.currentVersion = "V2";
    e.approvalStatus = ApprovalRoundStatus::inReview;
    e.openApprovalRounds = 2;
    e.officeLink = {UUID::generate(), UUID::generate(), UUID::generate(), UUID::generate(), UUID::generate()};
    e.isArchived = true;
    e.fileURL = "/home/ana/Mit Leerzeichen/Plan.kvd";
    store.upsert(e);

    // The slash in a tag is stored escaped. Searches compare with this stored text, which matters
    // for tags such as a/b.
    EXPECT_EQ(direct(db, "SELECT tags FROM document_index"), std::vector<std::string>{R"(["a\/b","Dach"])"});
    VersionIndexEntry expected = e;
    // The table has columns for customer, project and contact only, so the task and invoice ids do
    // not come back.
    expected.officeLink.taskID = expected.officeLink.invoiceID = std::nullopt;
    EXPECT_EQ(store.entry(e.id), expected);
    EXPECT_EQ(store.entry(UUID::generate()), std::nullopt);
    EXPECT_EQ(store.count(), 1); // archived ones count

    const std::string firstUpdate = direct(db, "SELECT updated_at FROM document_index")[0];
    e.title = "Plan 2";
    e.tags = {};
    e.approvalStatus = std::nullopt;
    store.upsert(e);
    EXPECT_EQ(store.count(), 1);
    // A second upsert overwrites the whole row: emptied tags and a removed status must not leave
    // the old values behind.
    expected = e;
    expected.officeLink.taskID = expected.officeLink.invoiceID = std::nullopt;
    EXPECT_EQ(store.entry(e.id), expected);
    // The store sets updated_at itself on each write; the entry's own modification time did not
    // change between the two.
    EXPECT_NE(direct(db, "SELECT updated_at FROM document_index")[0], firstUpdate);

    // A text is bound up to its first NUL.
    e.title = std::string("Plan\0B", 6);
    store.upsert(e);
    // length() of a text stops at the first NUL in any case and would give 4 even if all six bytes
    // were stored. The cast to BLOB makes it count the bytes really there.
    EXPECT_EQ(direct(db, "SELECT length(CAST(title AS BLOB)) FROM document_index"),
              std::vector<std::string>{"4"});
}

TEST_F(VersionIndexStoreTest, VersionsAreFiledUnderTheirEntryAndKeepTheirBranch) {
    SQLiteVersionIndexStore store(db);
    const VersionIndexEntry e = makeEntry("Plan");
    DocumentVersion v = makeVersion(1, 100);
    // No entry with this id exists yet, so the version is refused. The same call passes once the
    // entry is stored.
    EXPECT_EQ(kindOf([&] { store.upsertVersion(v, e.id); }), Kind::executionFailed);
    store.upsert(e);
    store.upsertVersion(v, e.id);
    // The row has an id of its own, apart from the version's id. Writing the version again has to
    // update this row, not replace it with a new one.
    const std::string rowID = direct(db, "SELECT id FROM document_versions")[0];

    v.note = "neu";
    v.isPinned = true;
    v.fileSize = 0;
    v.thumbnailPath = "/t/v.png";
    v.snapshotURL = "/s/v.json";
    store.upsertVersion(v, e.id);
    store.upsertVersion(makeVersion(2, 300), e.id);
    EXPECT_EQ(direct(db, "SELECT id FROM document_versions WHERE version_id = '" + v.id.uuidString() + "'"),
              std::vector<std::string>{rowID});

    const auto listed = store.versions(e.id);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].sequenceNumber, 2); // newest first
    DocumentVersion expected = v;
    // What comes back differs from what was written in three fields: the document id is the
    // entry's, a size of 0 reads as absent, and the snapshot path is not stored. The comparison
    // covers the rest, the branch id among it.
    expected.documentID = e.id;
    expected.fileSize = std::nullopt;
    expected.snapshotURL = std::nullopt;
    EXPECT_EQ(listed[1], expected);

    store.deleteEntry(e.id);
    // Deleting an entry takes its versions along.
    EXPECT_TRUE(store.versions(e.id).empty());
}

TEST_F(VersionIndexStoreTest, ListingsCountRecordedVersionsAndFilterByBoundValues) {
    SQLiteVersionIndexStore store(db);
    VersionIndexEntry counted = makeEntry("Gezählt", 100);
    // Deliberately different from the five version rows added below, to tell the stored number
    // from the counted one.
    counted.versionCount = 2;
    counted.tags = {"dach", "wand"};
    store.upsert(counted);
    for (int i = 0; i < 5; ++i)
        store.upsertVersion(makeVersion(i, i), counted.id);
    VersionIndexEntry quoted = makeEntry("O'Brien \"Haus\"", 200);
    quoted.tags = {"dach", "a/b"};
    store.upsert(quoted);
    VersionIndexEntry archived = makeEntry("Archiv", 300);
    archived.isArchived = true;
    store.upsert(archived);

    const auto all = store.query(VersionIndexQuery::standard());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, quoted.id); // newest first, archived left out
    // A listing reports the counted rows, here 5, while reading the single entry returns the
    // stored number, 2.
    EXPECT_EQ(all[1].versionCount, 5);
    EXPECT_EQ(store.entry(counted.id)->versionCount, 2);

    auto titles = [&](const VersionIndexQuery& q) {
        std::vector<std::string> out;
        for (const auto& e : store.query(q))
            out.push_back(e.title);
        return out;
    };
    VersionIndexQuery q = VersionIndexQuery::standard();
    // LIKE ignores case for ASCII letters, so this finds "O'Brien". The apostrophe is part of a
    // bound value and cannot end a string in the SQL text.
    q.searchText = "o'brien";
    EXPECT_EQ(titles(q), std::vector<std::string>{quoted.title});
    q.searchText = "\"Haus\"";
    EXPECT_EQ(titles(q), std::vector<std::string>{quoted.title});
    q.searchText = std::nullopt;
    // All tags must be present: the other entry has "dach" but not "wand".
    q.tags = {"dach", "wand"};
    EXPECT_EQ(titles(q), std::vector<std::string>{counted.title});
    q.tags = {"a/b"}; // stored as "a\/b": the plain tag misses it
    EXPECT_TRUE(titles(q).empty());
    q.tags = {};
    // Both bounds are inclusive: the entries at exactly 200 and 300 stay, the one at 100 drops
    // out.
    q.modifiedAfter = timeFromSeconds(200);
    q.modifiedBefore = timeFromSeconds(300);
    q.includeArchived = true;
    q.sortOrder = SortOrder::ascending;
    EXPECT_EQ(titles(q), (std::vector<std::string>{quoted.title, archived.title}));
    EXPECT_EQ(store.count(), 3);
}

TEST_F(VersionIndexStoreTest, RollbackTouchesOnlyTheEntryItNames) {
    SQLiteVersionIndexStore store(db);
    VersionIndexEntry named = makeEntry("Benannt", 100);
    VersionIndexEntry sibling = makeEntry("Geschwister", 100);
    // Two entries of one document: a rollback that searched by document id would change both.
    sibling.documentID = named.documentID;
    store.upsert(named);
    store.upsert(sibling);
    const DocumentVersion v = makeVersion(1, 50);
    store.upsertVersion(v, named.id);

    EXPECT_FALSE(store.rollback(UUID::generate(), named.id));
    // The version exists but is filed under the other entry, so this is refused like an unknown
    // version.
    EXPECT_FALSE(store.rollback(v.id, sibling.id));
    EXPECT_EQ(store.entry(named.id)->currentVersion, std::nullopt);

    const AssetTime before = assetNow();
    EXPECT_TRUE(store.rollback(v.id, named.id));
    const auto rolled = store.entry(named.id);
    EXPECT_EQ(rolled->currentVersion, "V1");
    // The entry was made with time 100, so passing shows that the rollback set the current time.
    // Equality is allowed because the clock may not have moved on since the reading before.
    EXPECT_GE(rolled->lastModifiedAt, before);
    EXPECT_EQ(store.entry(sibling.id), sibling);

    // The version row outlives its entry only when written beside the store; its rollback has no entry.
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    // SQLite enforces foreign keys per connection and leaves them off by default, so this delete
    // does not cascade and the version row stays behind.
    sqlite3_exec(handle, ("DELETE FROM document_index WHERE id = '" + named.id.uuidString() + "'").c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    EXPECT_FALSE(store.rollback(v.id, named.id));
}

TEST_F(VersionIndexStoreTest, AListingThatBreaksOffFailsInsteadOfPassingAsComplete) {
    {
        SQLiteVersionIndexStore store(db);
        // File name and title each take over 400 bytes, so 300 rows fill at least 240,000 bytes,
        // some 59 pages of 4096. Three damaged pages are then a small part at the end.
        for (int i = 0; i < 300; ++i)
            store.upsert(makeEntry(std::string(400, static_cast<char>('a' + i % 26)) + std::to_string(i), i));
    }
    // Damage the last pages only: the schema still reads, the table scan breaks off part-way.
    const auto size = fs::file_size(db);
    {
        // Opening for reading and writing together keeps the content; writing alone would empty
        // the file.
        std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(size - 3 * 4096));
        const std::string garbage(3 * 4096, '\xA5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // Opening still works because the pages with the schema are intact; the damage shows only when
    // the rows are read.
    SQLiteVersionIndexStore store(db);
    VersionIndexQuery all = VersionIndexQuery::standard();
    all.includeArchived = true;
    // The rows read before the damage must not be returned as if they were the full listing.
    EXPECT_EQ(kindOf([&] { store.query(all); }), Kind::executionFailed);
}

// The errors carry their case and SQLite's message, no display text of their own.
TEST_F(VersionIndexStoreTest, FilesThatCannotServeFailWithTheirKind) {
    // Returns the whole error, so that its message and text can be checked too, and nothing if the
    // body does not throw.
    auto error = [](const std::function<void()>& body) -> std::optional<VersionIndexStoreError> {
        try {
            body();
        } catch (const VersionIndexStoreError& e) {
            return e;
        }
        return std::nullopt;
    };
    // SQLite creates a missing file but not a missing folder.
    const auto missing = error([&] { SQLiteVersionIndexStore(folder / "fehlt" / "index.sqlite"); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, Kind::cannotOpenDatabase);
    EXPECT_EQ(std::string(missing->what()), "cannotOpenDatabase");

    assets::testing::writeFile(db, std::string(4096, 'x'));
    const auto damaged = error([&] { SQLiteVersionIndexStore store(db); });
    ASSERT_TRUE(damaged);
    // SQLite reads the file only when a statement needs it, so opening succeeds and the error
    // comes from the first statement. Whether that is while preparing or running it is left open
    // here.
    EXPECT_TRUE(damaged->kind == Kind::prepareFailed || damaged->kind == Kind::executionFailed);
    EXPECT_EQ(damaged->message, "file is not a database");
    const std::string name = damaged->kind == Kind::prepareFailed ? "prepareFailed" : "executionFailed";
    // With a message, what() gives the kind followed by the message in brackets; the failed
    // opening above gives the kind alone.
    EXPECT_EQ(std::string(damaged->what()), name + "(file is not a database)");
}

} // namespace version_index_store_tests
