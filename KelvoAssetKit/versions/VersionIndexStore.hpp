// The suite's shared index of versioned documents and their versions, one database for every program.
#pragma once

#include "KelvoAssetKit/versions/VersionIndexQuery.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <string>
#include <vector>

namespace kelvo::assets {

class VersionIndexStoreError : public KelvoError {
public:
    enum class Kind { cannotOpenDatabase, prepareFailed, executionFailed };
    VersionIndexStoreError(Kind kind, std::string message);
    Kind kind;
    // SQLite's message for the connection; empty for cannotOpenDatabase.
    std::string message;
};

// Operations run one at a time; each statement commits on its own, so a sequence of them is not atomic.
// All of them throw VersionIndexStoreError.
class VersionIndexStore {
public:
    static constexpr std::string_view version = "0.1.0";

    virtual ~VersionIndexStore() = default;

    // Inserts the entry's row or replaces every column of the row with its id.
    virtual void upsert(const VersionIndexEntry& entry) = 0;
    // Removes the entry and, with it, the versions filed under it.
    virtual void deleteEntry(const UUID& id) = 0;
    virtual void deleteEntries(const UUID& documentID) = 0;
    // The stored version count as written (never below 0).
    virtual std::optional<VersionIndexEntry> entry(const UUID& id) = 0;
    // The matching entries, each counting at least the versions filed for it.
    virtual std::vector<VersionIndexEntry> query(const VersionIndexQuery& query) = 0;
    // Archived entries included.
    virtual int64_t count() = 0;
    // Files the version under the entry whose id is documentID; fails when there is no such entry.
    virtual void upsertVersion(const DocumentVersion& version, const UUID& documentID) = 0;
    // Newest first; the versions have no snapshot and documentID is the one they are filed under.
    virtual std::vector<DocumentVersion> versions(const UUID& documentID) = 0;
    virtual void deleteVersions(const UUID& documentID) = 0;
    // Points the entry the versions are filed under at that version; false when the version is not
    // filed there or the entry is gone.
    virtual bool rollback(const UUID& versionID, const UUID& documentID) = 0;
};

} // namespace kelvo::assets
