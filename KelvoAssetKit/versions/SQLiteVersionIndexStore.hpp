// The version index over one SQLite file, opened without SQLite's mutex: the store's own lock
// serialises its operations.
#pragma once

#include "KelvoAssetKit/versions/VersionIndexStore.hpp"

#include <filesystem>
#include <mutex>
#include <optional>

struct sqlite3;

namespace kelvo::assets {

class SQLiteVersionIndexStore final : public VersionIndexStore {
public:
    // Opens (creating if needed) the file at `url`, or at the shared default location, whose folder is
    // then made; the folder of a given url is not. Throws VersionIndexStoreError; no half-open store.
    explicit SQLiteVersionIndexStore(const std::optional<std::filesystem::path>& url);
    ~SQLiteVersionIndexStore() override;
    SQLiteVersionIndexStore(const SQLiteVersionIndexStore&) = delete;
    SQLiteVersionIndexStore& operator=(const SQLiteVersionIndexStore&) = delete;

    const std::filesystem::path& dbURL() const { return dbURL_; }

    void upsert(const VersionIndexEntry& entry) override;
    void deleteEntry(const UUID& id) override;
    void deleteEntries(const UUID& documentID) override;
    std::optional<VersionIndexEntry> entry(const UUID& id) override;
    std::vector<VersionIndexEntry> query(const VersionIndexQuery& query) override;
    int64_t count() override;
    void upsertVersion(const DocumentVersion& version, const UUID& documentID) override;
    std::vector<DocumentVersion> versions(const UUID& documentID) override;
    void deleteVersions(const UUID& documentID) override;
    bool rollback(const UUID& versionID, const UUID& documentID) override;

private:
    std::mutex lock_;
    sqlite3* db_ = nullptr;
    std::filesystem::path dbURL_;
};

} // namespace kelvo::assets
