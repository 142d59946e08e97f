// Keeps the asset store in step with one workspace of the sync service: a run pushes what waits for
// upload and every tag, client, project and collection, then pulls what changed since the last run.
// A remote asset older than the local one is not applied but reported as a conflict, which the caller
// settles with resolve. Records only travel; file contents never do. Deletions do not travel either.
#pragma once

#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/sync/AssetSyncClient.hpp"
#include "KelvoAssetKit/sync/AssetSyncConflict.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

struct AssetSyncReport {
    AssetSyncReport(int pushedAssets, int pulledAssets, std::vector<AssetSyncConflict> conflicts)
        : pushedAssets(pushedAssets)
        , pulledAssets(pulledAssets)
        , conflicts(std::move(conflicts)) {}

    // Pending assets the push marked synced.
    int pushedAssets;
    // Remote asset records applied to the store.
    int pulledAssets;
    // Push conflicts in the order found, then pull conflicts.
    std::vector<AssetSyncConflict> conflicts;

    static const AssetSyncReport empty;
    bool operator==(const AssetSyncReport&) const = default;
};

// sync, resolve and markAllPendingUpload of one engine run one at a time; a second call waits for the
// first. Store errors (AssetStoreError) and the transport's errors reach the caller unchanged; nothing
// done before a failure is rolled back.
class AssetSyncEngine {
public:
    // A peer's path for a new asset is taken only below one of `libraryFolders` (by default the folder
    // of the store's database, which holds the library's files); a record with another path is skipped
    // like one that cannot be applied, so no peer can point an asset at a file elsewhere.
    AssetSyncEngine(std::shared_ptr<AssetStore> store, std::unique_ptr<AssetSyncTransport> client,
                    std::optional<std::string> workspaceIdentifier,
                    std::vector<std::filesystem::path> libraryFolders = {});

    AssetStore& store() const { return *store_; }
    AssetSyncTransport* client() const { return client_.get(); }
    const std::optional<std::string>& workspaceIdentifier() const { return workspace_; }

    // Without transport or workspace the empty report, and nothing is touched.
    AssetSyncReport sync();
    // Throws AssetSyncError unexpectedResponse without transport or workspace, or when the local asset
    // is gone, or when keepBoth's copy would take a path outside the library's folders; serverError 409
    // when a forced push is not accepted exactly once.
    void resolve(const AssetSyncConflict& conflict, const AssetSyncConflictResolution& resolution);
    // Every asset but built-in stock, whatever its status, waits for upload with a fresh modification time.
    void markAllPendingUpload();

private:
    struct RemoteApplyResult {
        enum class Kind { conflict, applied, skipped };
        Kind kind = Kind::skipped;
        std::optional<AssetSyncConflict> conflict; // conflict only
    };
    struct PushOutcome {
        int pushed = 0;
        std::vector<AssetSyncConflict> conflicts;
    };
    struct PullOutcome {
        int pulled = 0;
        std::vector<AssetSyncConflict> conflicts;
    };

    PushOutcome pushChanges(AssetSyncTransport& client, const std::string& workspace);
    PullOutcome pullChanges(AssetSyncTransport& client, const std::string& workspace);
    void pushEntities(AssetSyncTransport& client, const std::string& workspace);
    void pushLocalForced(const UUID& assetID, AssetSyncTransport& client, const std::string& workspace);
    RemoteApplyResult applyOrDetectConflict(const RemoteAsset& remote);
    void apply(const RemoteAsset& remote, bool force);
    // Keeps what the record does not carry from `existing`, its path included.
    static Asset asset(const RemoteAsset& remote, const UUID& id, const std::optional<Asset>& existing);

    // Whether a record's path lies strictly below one of the library's folders, links resolved.
    bool insideLibrary(const std::string& localPath) const;

    void apply(const AnyCodableMap& remoteCollection, const std::vector<std::string>& assetIds);
    void applyTag(const AnyCodableMap& remoteTag);
    void applyClient(const AnyCodableMap& remoteClient);
    void applyProject(const AnyCodableMap& remoteProject);

    std::shared_ptr<AssetStore> store_;
    std::unique_ptr<AssetSyncTransport> client_;
    std::optional<std::string> workspace_;
    std::vector<std::filesystem::path> libraryFolders_;
    std::mutex runLock_;
    // Each pull asks from its own stream's last answer; one shared maximum would skip changes of the
    // stream that lags. Kept in memory only.
    int64_t assetWatermark_ = 0;
    int64_t entityWatermark_ = 0;
};

} // namespace kelvo::assets
