// The asset library's one serialised store over a single SQLite file ("KelvoAssetKit.sqlite").
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetCollection.hpp"
#include "KelvoAssetKit/ClientProjectTag.hpp"
#include "KelvoAssetKit/ThumbnailRecord.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace kelvo::assets {

class AssetStoreError : public KelvoError {
public:
    enum class Kind { cannotOpenDatabase, prepareFailed, executionFailed };
    AssetStoreError(Kind kind, std::string message, int sqliteCode);
    Kind kind;
    // SQLite's message (with its result codes); what() is the user-facing description.
    std::string message;
    // Extended result code, 0 where none applies.
    int sqliteCode;
};

// Every operation runs under the store's own lock, one at a time; a store may be shared between threads
// (hold it in a shared_ptr). Several stores on one file, in one or several processes, are arbitrated by
// SQLite's locking with a 5000 ms busy timeout. Nothing that failed returns partial results.
class AssetStore {
public:
    static constexpr const char* version = "0.2.0";
    static constexpr const char* databaseFileName = "KelvoAssetKit.sqlite";

    // Opens (creating if needed) the database at `url`, or in suiteDatenOrdner() when absent, and brings
    // the schema up to date. The folder of a given url is not created. Throws AssetStoreError.
    explicit AssetStore(const std::optional<std::filesystem::path>& url);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // KELVO_ASSET_DIR when set and not empty, else the suite's data folder; created when missing
    // (a failure to create it is left to the open that follows).
    static std::filesystem::path suiteDatenOrdner();
    // Store initialisations begun in this process, failed ones included; never decreases.
    static int angelegteSpeicher();

    const std::filesystem::path& dbURL() const { return dbURL_; }

    // Runs `body` inside one immediate transaction (committed when it returns, rolled back when it throws).
    // Store operations called from `body` on the same thread join it; nested calls join the outer one.
    void inTransaction(const std::function<void()>& body);

    // Assets and tags. A re-save keeps the first created_at; the tag index rows follow `tags`.
    void save(const Asset& asset);
    std::optional<Asset> asset(const UUID& id);
    std::optional<Asset> asset(const std::filesystem::path& url);
    std::vector<Asset> allAssets();
    // Uses types, clientID, projectID, searchText (LIKE, "%"/"_" act as wildcards) and syncStatus only.
    std::vector<Asset> assets(const AssetFilter& filter);
    std::vector<Asset> assets(std::string_view taggedWith);
    void deleteAsset(const UUID& id);
    void save(const Tag& tag);
    std::vector<Tag> allTags();
    std::optional<Tag> tag(std::string_view named);
    // Removes the tag and the index rows of its name only.
    void deleteTag(const UUID& id);

    // Clients, projects and collections.
    void save(const Client& client);
    std::vector<Client> allClients();
    std::optional<Client> client(const UUID& id);
    void deleteClient(const UUID& id);
    void save(const Project& project);
    std::vector<Project> allProjects();
    std::vector<Project> projects(const UUID& clientID);
    std::optional<Project> project(const UUID& id);
    void deleteProject(const UUID& id);
    void save(const AssetCollection& collection);
    std::vector<AssetCollection> allCollections();
    void deleteCollection(const UUID& id);

    // Thumbnails, the thumbnail queue and relations.
    void saveThumbnailRecord(const ThumbnailRecord& record);
    std::optional<ThumbnailRecord> thumbnailRecord(const UUID& assetID, int64_t width, int64_t height,
                                                   double scale);
    std::vector<ThumbnailRecord> thumbnailRecords(const UUID& forAssetID);
    void deleteThumbnailRecords(const UUID& forAssetID);
    // Queueing again keeps the higher priority and moves the request time to now.
    void enqueueThumbnailGeneration(const UUID& assetID, ThumbnailPriority priority);
    // Highest priority first, then longest waiting; the jobs stay queued. A negative limit means no limit.
    std::vector<ThumbnailJob> dequeueThumbnailJobs(int64_t limit);
    void removeThumbnailJob(const UUID& assetID);
    void saveRelation(const AssetRelation& relation);
    // Of all types when none is given.
    std::vector<AssetRelation> relations(const UUID& forAssetID, std::optional<RelationType> type);
    std::vector<AssetRelation> relations(RelationType type, const UUID& forTargetID);
    void deleteRelation(const UUID& assetID, RelationType type, const UUID& targetID);
    void deleteRelations(RelationType of, const UUID& forAssetID);

    // Clean-up queries.
    std::vector<UUID> assetIDsWithMissingFiles();
    std::vector<std::string> orphanedThumbnailPaths();
    std::vector<std::string> referencedThumbnailPaths();
    void cleanupOrphanedRecords();
    void resetStaleFailedThumbnails(double olderThanSeconds);

    struct Value;
    struct Row;

private:
    void execute(std::string_view sql, const std::vector<Value>& arguments);
    std::vector<Row> query(std::string_view sql, const std::vector<Value>& arguments);
    void saveAssetLocked(const Asset& asset);

    // The start of the current wait for another connection's lock.
    struct BusyWait;
    std::unique_ptr<BusyWait> busyWait_;
    sqlite3* db_ = nullptr;
    std::filesystem::path dbURL_;
    std::recursive_mutex mutex_;
    int transactionDepth_ = 0;
};

} // namespace kelvo::assets
