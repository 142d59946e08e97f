/*
 * Keeps an index of documents and their versions in a SQLite database and turns its rows back into
 * model values. The reading and writing methods hold lock_ while they pass SQL and an ordered list
 * of values to run or rows, which prepare, bind and step one statement. Results come back as named
 * cells, from which entryFromRow and versionFromRow build values, using fallbacks for cells they
 * cannot read. Failures in run and rows leave as VersionIndexStoreError. A version row refers to
 * an index row by foreign key, so the entry has to be stored before its versions.
 */
#include "KelvoAssetKit/versions/SQLiteVersionIndexStore.hpp"

#include "KelvoAssetKit/versions/SharedVersionIndexStore.hpp"
#include "KelvoAssetKit/versions/VersionCoding.hpp"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>
#include <variant>

namespace kelvo::assets {

// Named, not anonymous: the library is built in unity batches beside the asset store's own helpers.
namespace version_index_sql {

using IndexErrorKind = VersionIndexStoreError::Kind;

// The case and SQLite's message only: the store has no display text of its own, a caller that shows the
// error to a user words it.
std::string describeIndexError(IndexErrorKind kind, const std::string& message) {
    // A prepare failure with the message "no such table: x" becomes "prepareFailed(no such table:
    // x)". The open failure carries no message in its text.
    switch (kind) {
    case IndexErrorKind::cannotOpenDatabase:
        return "cannotOpenDatabase";
    case IndexErrorKind::prepareFailed:
        return "prepareFailed(" + message + ")";
    case IndexErrorKind::executionFailed:
        return "executionFailed(" + message + ")";
    }
    return message;
}

// NULL, text, real or integer.
using IndexValue = std::variant<std::monostate, std::string, double, int64_t>;

// One result row, copied out of SQLite so that it outlives its statement. The getters look cells
// up by name and treat a missing column, a NULL and a cell of another type alike; they differ in
// what they return then. Pointers from get and text point into the row and last no longer than it
// does.
struct IndexRow {
    std::vector<std::pair<std::string, IndexValue>> columns;

    // A later column of the same name wins.
    const IndexValue* get(std::string_view name) const {
        // Walks from the last column back to the first. The test reads i before lowering it, so
        // the body sees size - 1 down to 0 and an empty row skips the loop without the unsigned
        // index wrapping.
        for (size_t i = columns.size(); i-- > 0;)
            if (columns[i].first == name) return &columns[i].second;
        return nullptr;
    }
    const std::string* text(std::string_view name) const {
        const auto* v = get(name);
        return v ? std::get_if<std::string>(v) : nullptr;
    }
    std::string textOrEmpty(std::string_view name) const {
        const auto* s = text(name);
        return s ? *s : std::string();
    }
    // Empty text counts as absent here, unlike in text, so an optional string saved as "" reads
    // back as no value.
    std::optional<std::string> nonEmptyText(std::string_view name) const {
        const auto* s = text(name);
        return s && !s->empty() ? std::optional<std::string>(*s) : std::nullopt;
    }
    std::optional<UUID> uuid(std::string_view name) const {
        const auto* s = text(name);
        return s ? UUID::parse(*s) : std::nullopt;
    }
    // A missing or unparsable id gets a new random one, so reading the same row twice then gives
    // two different ids. Such an id cannot be used to find the row again.
    UUID uuidOrRandom(std::string_view name) const {
        auto parsed = uuid(name);
        return parsed ? *parsed : UUID::generate();
    }
    // Accepts a real and nothing else. The time columns are declared REAL, so SQLite returns whole
    // seconds as reals too. A row without a usable time takes the time of reading.
    AssetTime timeOrNow(std::string_view name) const {
        const auto* v = get(name);
        const auto* d = v ? std::get_if<double>(v) : nullptr;
        return d ? timeFromSeconds(*d) : assetNow();
    }
    // Reals lose their fraction and are held within the 64-bit range (NaN gives 0); anything else is 0.
    int64_t integer(std::string_view name) const {
        const auto* v = get(name);
        if (!v) return 0;
        if (const auto* i = std::get_if<int64_t>(v)) return *i;
        if (const auto* d = std::get_if<double>(v)) {
            if (std::isnan(*d)) return 0;
            // The literal rounds to 2^63 as a double, one above the largest int64_t. Casting that
            // or more would be undefined behaviour, hence the test before the cast: 1e19 gives the
            // maximum, while 3.9 passes both tests and gives 3.
            if (*d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
            if (*d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(*d);
        }
        return 0;
    }
};

// Lets a unique_ptr finalize the statement on each way out, including a throw. A statement left
// open would make sqlite3_close refuse to close the connection.
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// sqlite3_errmsg describes the latest call on the connection, so call this before anything else
// uses db. The text is copied into the exception before unwinding finalizes the caller's
// statement.
[[noreturn]] void fail(IndexErrorKind kind, sqlite3* db) {
    throw VersionIndexStoreError(kind, db ? sqlite3_errmsg(db) : "");
}

// The length is passed along, so the SQL need not end in a NUL. SQLite compiles just the first
// statement of the text and the rest would go unnoticed, so pass one statement at a time.
Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        // SQLite leaves the pointer null when compiling fails, and finalizing null does nothing,
        // so the error message is still there for fail.
        sqlite3_finalize(statement);
        fail(IndexErrorKind::prepareFailed, db);
    }
    return Statement(statement);
}

// Values go to the placeholders by position, so their order must follow the question marks in the
// SQL.
void bindAll(sqlite3_stmt* statement, const std::vector<IndexValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers its parameters from 1: values[0] goes to slot 1. SQLITE_TRANSIENT below
        // makes SQLite take its own copy of the text, so the bound list need not outlive this
        // call.
        const int slot = static_cast<int>(i) + 1;
        const auto& value = values[i];
        // Up to its first NUL, as the other programs bind and read text.
        if (const auto* s = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement, slot, s->c_str(), -1, SQLITE_TRANSIENT);
        else if (const auto* d = std::get_if<double>(&value))
            sqlite3_bind_double(statement, slot, *d);
        else if (const auto* n = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(statement, slot, *n);
        else
            sqlite3_bind_null(statement, slot);
    }
}

// For statements that return no rows. One that yields a row stops at SQLITE_ROW instead of
// SQLITE_DONE and is reported as executionFailed.
void run(sqlite3* db, std::string_view sql, const std::vector<IndexValue>& values = {}) {
    Statement statement = prepare(db, sql);
    bindAll(statement.get(), values);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) fail(IndexErrorKind::executionFailed, db);
}

// Every row, or executionFailed: a list read halfway never passes as complete.
std::vector<IndexRow> rows(sqlite3* db, std::string_view sql, const std::vector<IndexValue>& values = {}) {
    Statement statement = prepare(db, sql);
    bindAll(statement.get(), values);
    // The column count is known once the statement is prepared, so names can be collected before
    // the first step and shared by all rows.
    const int count = sqlite3_column_count(statement.get());
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement.get(), i);
        names.emplace_back(name ? name : "");
    }
    std::vector<IndexRow> out;
    int result;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        IndexRow row;
        row.columns.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            IndexValue value;
            switch (sqlite3_column_type(statement.get(), i)) {
            case SQLITE_INTEGER:
                value = static_cast<int64_t>(sqlite3_column_int64(statement.get(), i));
                break;
            case SQLITE_FLOAT:
                value = sqlite3_column_double(statement.get(), i);
                break;
            case SQLITE_TEXT: {
                // Up to the first NUL, as the other programs read it.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), i));
                value = std::string(text ? text : "");
                break;
            }
            // NULL and blob cells keep the empty state, which the IndexRow getters treat as
            // absent.
            default:
                break;
            }
            row.columns.emplace_back(names[static_cast<size_t>(i)], std::move(value));
        }
        out.push_back(std::move(row));
    }
    // The loop ends on the first result that is not a row. Anything but SQLITE_DONE, such as a
    // lock that outlasts the busy timeout, throws and drops the rows gathered so far.
    if (result != SQLITE_DONE) fail(IndexErrorKind::executionFailed, db);
    return out;
}

bool columnExists(sqlite3* db, std::string_view column, std::string_view table) {
    sqlite3_stmt* raw = nullptr;
    const std::string sql = "PRAGMA table_info(" + std::string(table) + ")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    Statement statement(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        if (name && column == name) return true;
    }
    return false;
}

// An absent value becomes the empty variant state, which bindAll binds as NULL; an empty string
// stays text.
IndexValue optionalText(const std::optional<std::string>& s) {
    return s ? IndexValue(*s) : IndexValue();
}
IndexValue optionalUUID(const std::optional<UUID>& id) {
    return id ? IndexValue(id->uuidString()) : IndexValue();
}
double nowSeconds() {
    return secondsSince1970(assetNow());
}

// The key is the entry's own id. document_id is indexed but not unique, so several entries may
// share a document, which is why deleteEntry and deleteEntries are separate.
constexpr std::string_view entryTable = R"(CREATE TABLE IF NOT EXISTS document_index (
    id TEXT PRIMARY KEY,
    document_id TEXT NOT NULL,
    file_name TEXT NOT NULL,
    title TEXT NOT NULL,
    app_type TEXT NOT NULL,
    last_modified_by TEXT NOT NULL,
    last_modified_by_name TEXT NOT NULL DEFAULT '',
    last_modified_at REAL NOT NULL,
    version_count INTEGER NOT NULL DEFAULT 0,
    current_version TEXT,
    approval_status TEXT,
    open_approval_rounds INTEGER NOT NULL DEFAULT 0,
    customer_id TEXT,
    project_id TEXT,
    contact_id TEXT,
    tags TEXT NOT NULL DEFAULT '[]',
    is_archived INTEGER NOT NULL DEFAULT 0,
    updated_at REAL NOT NULL,
    file_url TEXT
);)";

// document_id here refers to document_index.id, not to the column of the same name there.
// version_id must be unique because the version upsert uses it as its conflict target. The
// thumbnail_path and branch_id columns are added by the constructor, for a new database as well.
constexpr std::string_view versionTable = R"(CREATE TABLE IF NOT EXISTS document_versions (
    id TEXT PRIMARY KEY,
    document_id TEXT NOT NULL,
    version_id TEXT NOT NULL UNIQUE,
    display_name TEXT NOT NULL,
    kind TEXT NOT NULL,
    created_at REAL NOT NULL,
    created_by TEXT NOT NULL,
    note TEXT,
    file_size INTEGER,
    is_pinned INTEGER NOT NULL DEFAULT 0,
    sequence_number INTEGER NOT NULL DEFAULT 0,
    FOREIGN KEY(document_id) REFERENCES document_index(id) ON DELETE CASCADE
);)";

// Run from top to bottom, one statement per element: a table has to exist before its indexes can
// be created.
constexpr std::string_view schema[] = {
    entryTable,
    "CREATE INDEX IF NOT EXISTS idx_di_document ON document_index(document_id);",
    "CREATE INDEX IF NOT EXISTS idx_di_customer ON document_index(customer_id);",
    "CREATE INDEX IF NOT EXISTS idx_di_project ON document_index(project_id);",
    "CREATE INDEX IF NOT EXISTS idx_di_status ON document_index(approval_status);",
    "CREATE INDEX IF NOT EXISTS idx_di_modified ON document_index(last_modified_at);",
    versionTable,
    "CREATE INDEX IF NOT EXISTS idx_dv_document ON document_versions(document_id);",
    "CREATE INDEX IF NOT EXISTS idx_dv_created ON document_versions(created_at);",
};

// Nineteen placeholders, filled by position in upsert. A conflict updates the row in place; INSERT
// OR REPLACE would delete the old row first and so cascade to the document's versions.
constexpr std::string_view upsertEntrySQL = R"(    INSERT INTO document_index (
        id, document_id, file_name, title, app_type,
        last_modified_by, last_modified_by_name, last_modified_at,
        version_count, current_version, approval_status, open_approval_rounds,
        customer_id, project_id, contact_id, tags, is_archived, updated_at, file_url
    ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
    ON CONFLICT(id) DO UPDATE SET
        document_id = excluded.document_id,
        file_name = excluded.file_name,
        title = excluded.title,
        app_type = excluded.app_type,
        last_modified_by = excluded.last_modified_by,
        last_modified_by_name = excluded.last_modified_by_name,
        last_modified_at = excluded.last_modified_at,
        version_count = excluded.version_count,
        current_version = excluded.current_version,
        approval_status = excluded.approval_status,
        open_approval_rounds = excluded.open_approval_rounds,
        customer_id = excluded.customer_id,
        project_id = excluded.project_id,
        contact_id = excluded.contact_id,
        tags = excluded.tags,
        is_archived = excluded.is_archived,
        updated_at = excluded.updated_at,
        file_url = excluded.file_url;)";

// A version keeps its branch in branch_id; the other programs' statement lacks that column.
constexpr std::string_view upsertVersionSQL = R"(    INSERT INTO document_versions (
        id, document_id, version_id, display_name, kind,
        created_at, created_by, note, file_size, is_pinned, sequence_number,
        thumbnail_path, branch_id
    ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
    ON CONFLICT(version_id) DO UPDATE SET
        document_id = excluded.document_id,
        display_name = excluded.display_name,
        kind = excluded.kind,
        created_at = excluded.created_at,
        created_by = excluded.created_by,
        note = excluded.note,
        file_size = excluded.file_size,
        is_pinned = excluded.is_pinned,
        sequence_number = excluded.sequence_number,
        thumbnail_path = excluded.thumbnail_path,
        branch_id = excluded.branch_id;)";

// Newest first. Versions with the same created_at have no fixed order among themselves.
constexpr std::string_view versionsSQL = R"(    SELECT * FROM document_versions
    WHERE document_id = ?
    ORDER BY created_at DESC)";

// Changes the name of the current version and two times; last_modified_by and version_count stay
// as they are. The row is found by the entry's id.
constexpr std::string_view rollbackSQL = R"(UPDATE document_index
SET current_version = ?, last_modified_at = ?, updated_at = ?
WHERE id = ?)";

// A cell that is missing, is not JSON or lacks a required member gives no author instead of an
// exception, so one bad cell does not make a whole query fail. The callers choose the fallback.
std::optional<VersionAuthor> authorFromJSON(const std::string* text) {
    if (!text) return std::nullopt;
    try {
        return VersionAuthor::decoded(json::JSONValue::parse(*text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Text that cannot be parsed or decoded gives an empty list, so the row is still returned, without
// tags.
std::vector<std::string> tagsFromJSON(const std::string* text) {
    if (!text) return {};
    try {
        return assets::coding::texts(json::JSONValue::parse(*text), "tags");
    } catch (const std::exception&) {
        return {};
    }
}

// Reads by column name, so the order of columns does not matter and one that the SELECT did not
// return takes its fallback.
VersionIndexEntry entryFromRow(const IndexRow& row) {
    const UUID id = row.uuidOrRandom("id");
    const UUID documentID = row.uuidOrRandom("document_id");
    auto fileName = row.textOrEmpty("file_name");
    auto title = row.textOrEmpty("title");
    auto appType = row.textOrEmpty("app_type");
    auto author = authorFromJSON(row.text("last_modified_by"));
    // Without readable author JSON the separate name column still supplies the name; the user id
    // and e-mail are then lost.
    auto lastModifiedBy = author ? *author : VersionAuthor::local(row.textOrEmpty("last_modified_by_name"));
    const AssetTime lastModifiedAt = row.timeOrNow("last_modified_at");
    // The larger count wins. Where the result has no echte_versionen column, as in entry's SELECT
    // *, that side is 0: a stored count of 4 gives 4, and a query that reports 6 beside it gives
    // 6.
    const int64_t versionCount = std::max(row.integer("version_count"), row.integer("echte_versionen"));
    auto currentVersion = row.nonEmptyText("current_version");
    // Stays empty for NULL, and text that matches no case of the enum gives no status either.
    std::optional<ApprovalRoundStatus> approvalStatus;
    if (const auto* status = row.text("approval_status"))
        approvalStatus = enumFromRaw<ApprovalRoundStatus>(*status);
    const int64_t openApprovalRounds = row.integer("open_approval_rounds");
    // The index keeps the customer, project and contact person only.
    VersionOfficeLink officeLink(row.uuid("customer_id"), row.uuid("project_id"), row.uuid("contact_id"),
                                 std::nullopt, std::nullopt);
    auto tags = tagsFromJSON(row.text("tags"));
    const bool isArchived = row.integer("is_archived") != 0;
    std::optional<std::filesystem::path> fileURL;
    if (auto path = row.nonEmptyText("file_url")) fileURL = std::filesystem::path(*path);
    return VersionIndexEntry(id, documentID, std::move(fileName), std::move(title), std::move(appType),
                             std::move(lastModifiedBy), lastModifiedAt, versionCount,
                             std::move(currentVersion), approvalStatus, openApprovalRounds,
                             std::move(officeLink), std::move(tags), isArchived, std::move(fileURL));
}

// The version's id comes from version_id; the row's own id column is not used. A row with a NULL
// branch_id gets a random branch id on each read.
DocumentVersion versionFromRow(const IndexRow& row) {
    const UUID id = row.uuidOrRandom("version_id");
    const UUID documentID = row.uuidOrRandom("document_id");
    const UUID branchID = row.uuidOrRandom("branch_id");
    const int64_t sequenceNumber = row.integer("sequence_number");
    auto displayName = row.textOrEmpty("display_name");
    const auto* kindText = row.text("kind");
    // Missing or unknown kinds read as a manual checkpoint.
    const VersionKind kind = kindText
                                 ? enumFromRaw<VersionKind>(*kindText).value_or(VersionKind::manualCheckpoint)
                                 : VersionKind::manualCheckpoint;
    const AssetTime createdAt = row.timeOrNow("created_at");
    auto author = authorFromJSON(row.text("created_by"));
    auto note = row.nonEmptyText("note");
    std::optional<int64_t> fileSize;
    // integer gives 0 for NULL, so 0 stands for no size here: a version saved with a size of 0
    // reads back without one.
    if (const int64_t size = row.integer("file_size"); size != 0) fileSize = size;
    const bool isPinned = row.integer("is_pinned") != 0;
    // The table has no column for the snapshot path, so it is always absent on versions read from
    // the index. An unreadable author becomes a local one with an empty name.
    return DocumentVersion(id, documentID, branchID, sequenceNumber, std::move(displayName), kind, createdAt,
                           author ? *author : VersionAuthor::local(""), std::move(note), std::nullopt,
                           fileSize, isPinned, row.nonEmptyText("thumbnail_path"));
}

} // namespace version_index_sql

// The base class and the description read message first, and the move into the member comes last.
// Moving it any earlier would leave them an emptied string.
VersionIndexStoreError::VersionIndexStoreError(Kind kind, std::string message)
    : KelvoError("versionIndexStore", kind, version_index_sql::describeIndexError(kind, message), message)
    , kind(kind)
    , message(std::move(message)) {}

// Opens or creates the database, then brings its tables up to the columns the statements above
// use. It throws cannotOpenDatabase when opening fails, and prepareFailed or executionFailed when
// a setup statement does.
SQLiteVersionIndexStore::SQLiteVersionIndexStore(const std::optional<std::filesystem::path>& url) {
    using namespace version_index_sql;
    // A given path is used as it is and its folder must already exist. The folder is created for
    // the default location alone.
    if (url) {
        dbURL_ = *url;
    } else {
        dbURL_ = SharedVersionIndexStore::defaultLocation();
        // A failure to create the folder is not reported here; the open below then fails and
        // throws.
        std::error_code ignored;
        std::filesystem::create_directories(dbURL_.parent_path(), ignored);
    }
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so threads sharing
    // this store depend on lock_ around each use of db_.
    if (sqlite3_open_v2(dbURL_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed.
        // Closing null does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        throw VersionIndexStoreError(VersionIndexStoreError::Kind::cannotOpenDatabase, "");
    }
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed in the handler before the error goes on.
    try {
        // Wait up to 5000 ms for a lock held by another connection before giving up. Set first, so
        // that it covers the setup statements too.
        sqlite3_busy_timeout(db_, 5000);
        // SQLite applies foreign keys per connection and leaves them off by default. Without this,
        // deleting an entry would leave its versions behind.
        run(db_, "PRAGMA foreign_keys = ON;");
        for (const auto sql : schema)
            run(db_, sql);
        // CREATE TABLE IF NOT EXISTS leaves an existing table unchanged, so a column it lacks has
        // to be added. The check comes first because adding a column that exists is an error.
        if (!columnExists(db_, "file_url", "document_index"))
            run(db_, "ALTER TABLE document_index ADD COLUMN file_url TEXT;");
        if (!columnExists(db_, "thumbnail_path", "document_versions"))
            run(db_, "ALTER TABLE document_versions ADD COLUMN thumbnail_path TEXT;");
        if (!columnExists(db_, "branch_id", "document_versions"))
            run(db_, "ALTER TABLE document_versions ADD COLUMN branch_id TEXT;");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// The helpers finalize their statements before they return or throw, so none is left open to block
// the close.
SQLiteVersionIndexStore::~SQLiteVersionIndexStore() {
    sqlite3_close(db_);
}

// Stores the entry under its id, replacing all other columns if the id exists. The link's task and
// invoice ids have no column and are not kept. updated_at is the time of this call, not a value
// from the entry.
void SQLiteVersionIndexStore::upsert(const VersionIndexEntry& e) {
    using namespace version_index_sql;
    // The JSON is built before the lock is taken, so the lock covers the database write alone.
    const std::string author = versions::compactJSON(e.lastModifiedBy.encoded());
    const std::string tags = versions::compactJSON(assets::coding::textsValue(e.tags));
    std::lock_guard guard(lock_);
    run(db_, upsertEntrySQL,
        {e.id.uuidString(), e.documentID.uuidString(), e.fileName, e.title, e.appType, author,
         e.lastModifiedBy.displayName, secondsSince1970(e.lastModifiedAt), e.versionCount,
         optionalText(e.currentVersion),
         e.approvalStatus ? IndexValue(std::string(rawValue(*e.approvalStatus))) : IndexValue(),
         e.openApprovalRounds, optionalUUID(e.officeLink.customerID), optionalUUID(e.officeLink.projectID),
         optionalUUID(e.officeLink.contactPersonID), tags, int64_t{e.isArchived ? 1 : 0}, nowSeconds(),
         e.fileURL ? IndexValue(e.fileURL->string()) : IndexValue()});
}

// The foreign key's cascade removes the entry's versions as well. An id that matches no row is not
// an error.
void SQLiteVersionIndexStore::deleteEntry(const UUID& id) {
    using namespace version_index_sql;
    std::lock_guard guard(lock_);
    run(db_, "DELETE FROM document_index WHERE id = ?", {id.uuidString()});
}

// Matches document_id rather than the entry's id, so it can remove several entries, and the
// versions of each go with them.
void SQLiteVersionIndexStore::deleteEntries(const UUID& documentID) {
    using namespace version_index_sql;
    std::lock_guard guard(lock_);
    run(db_, "DELETE FROM document_index WHERE document_id = ?", {documentID.uuidString()});
}

// Ids are stored and compared as text, so the lookup relies on uuidString giving the same spelling
// as when the row was written.
std::optional<VersionIndexEntry> SQLiteVersionIndexStore::entry(const UUID& id) {
    using namespace version_index_sql;
    std::lock_guard guard(lock_);
    const auto found = rows(db_, "SELECT * FROM document_index WHERE id = ? LIMIT 1", {id.uuidString()});
    if (found.empty()) return std::nullopt;
    return entryFromRow(found.front());
}

// The SQL and its values both come from query.statement(), in matching order. The visit copies
// each value into the store's own variant without changing that order.
std::vector<VersionIndexEntry> SQLiteVersionIndexStore::query(const VersionIndexQuery& query) {
    using namespace version_index_sql;
    const VersionIndexStatement statement = query.statement();
    std::vector<IndexValue> values;
    values.reserve(statement.values.size());
    for (const auto& value : statement.values)
        std::visit([&](const auto& v) { values.emplace_back(v); }, value);
    std::lock_guard guard(lock_);
    const auto found = rows(db_, statement.sql, values);
    std::vector<VersionIndexEntry> out;
    out.reserve(found.size());
    for (const auto& row : found)
        out.push_back(entryFromRow(row));
    return out;
}

int64_t SQLiteVersionIndexStore::count() {
    using namespace version_index_sql;
    std::lock_guard guard(lock_);
    const auto found = rows(db_, "SELECT COUNT(*) AS c FROM document_index");
    // COUNT returns one row even for an empty table; the name c is how integer finds the number.
    return found.empty() ? 0 : found.front().integer("c");
}

// documentID must be the id of a stored index entry, or the foreign key makes the write fail with
// executionFailed. It is used in place of v.documentID. The new row id matters on insert only: on
// a version_id conflict the row keeps its first id. The entry's version_count is not changed here.
void SQLiteVersionIndexStore::upsertVersion(const DocumentVersion& v, const UUID& documentID) {
    using namespace version_index_sql;
    const std::string author = versions::compactJSON(v.createdBy.encoded());
    std::lock_guard guard(lock_);
    run(db_, upsertVersionSQL,
        {UUID::generate().uuidString(), documentID.uuidString(), v.id.uuidString(), v.displayName,
         std::string(rawValue(v.kind)), secondsSince1970(v.createdAt), author, optionalText(v.note),
         v.fileSize ? IndexValue(*v.fileSize) : IndexValue(), int64_t{v.isPinned ? 1 : 0}, v.sequenceNumber,
         optionalText(v.thumbnailPath), v.branchID.uuidString()});
}

// An unknown document gives an empty list, the same as a document without versions.
std::vector<DocumentVersion> SQLiteVersionIndexStore::versions(const UUID& documentID) {
    using namespace version_index_sql;
    std::lock_guard guard(lock_);
    const auto found = rows(db_, versionsSQL, {documentID.uuidString()});
    std::vector<DocumentVersion> out;
    out.reserve(found.size());
    for (const auto& row : found)
        out.push_back(versionFromRow(row));
    return out;
}

// Removes the versions but leaves the index entry, including its version_count and
// current_version, as it was.
void SQLiteVersionIndexStore::deleteVersions(const UUID& documentID) {
    using namespace version_index_sql;
    std::lock_guard guard(lock_);
    run(db_, "DELETE FROM document_versions WHERE document_id = ?", {documentID.uuidString()});
}

// Makes an earlier version the current one by name; no version row is changed or deleted. Both ids
// must match, so a version of another document returns false and writes nothing.
bool SQLiteVersionIndexStore::rollback(const UUID& versionID, const UUID& documentID) {
    using namespace version_index_sql;
    std::lock_guard guard(lock_);
    const auto found =
        rows(db_, "SELECT * FROM document_versions WHERE document_id = ? AND version_id = ? LIMIT 1",
             {documentID.uuidString(), versionID.uuidString()});
    if (found.empty()) return false;
    const DocumentVersion version = versionFromRow(found.front());
    // last_modified_at and updated_at each take their own reading of the clock.
    run(db_, rollbackSQL, {version.displayName, nowSeconds(), nowSeconds(), documentID.uuidString()});
    // sqlite3_changes counts the rows of the latest write on this connection, so it has to be read
    // while lock_ is still held. Zero means that no index entry has this id.
    return sqlite3_changes(db_) > 0;
}

} // namespace kelvo::assets
