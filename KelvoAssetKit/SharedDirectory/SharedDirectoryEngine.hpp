// Keeps local folders in step with shared directories of the sync service: a sync pulls the remote
// changes into the folder, scans it and pushes local changes and deletions back. Remote paths are
// refused unless they stay inside the folder; a file changed on both sides, or on this side only when
// the other deletes it, survives as a conflict copy beside it ("Plan (Konflikt von <device>).pdf").
// Downloads must match their content hash. What both sides last agreed on and the newest remote time
// seen are kept per directory, in memory only.
#pragma once

#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoAssetKit/SharedDirectory/SharedFolder.hpp"
#include "KelvoAssetKit/SharedDirectory/SyncResult.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryClientProtocol.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace kelvo::assets {

class SharedDirectoryEngine {
public:
    using Clock = std::function<AssetTime()>;
    // Relative path to the agreed content hash; none for a path known to be deleted.
    using KnownState = std::map<std::string, std::optional<std::string>>;

    SharedDirectoryEngine(std::shared_ptr<SharedDirectoryClientProtocol> client, std::string deviceName);
    // With the clock that stamps pushed entries; tests hand in their own.
    SharedDirectoryEngine(std::shared_ptr<SharedDirectoryClientProtocol> client, std::string deviceName,
                          Clock clock);
    // Finishes the syncs already asked for.
    ~SharedDirectoryEngine();

    // Runs on the engine's queue, one sync at a time (the client's calls block, so a second sync waits
    // rather than interleaving and overwriting the first one's known state); never fails: failures
    // become the status and messages. A missing folder is made by the first download into it.
    std::future<SyncResult> sync(std::string directoryIdentifier, std::filesystem::path localURL);

    // Read on the engine's queue, after the syncs asked for before.
    KnownState knownState(const std::string& directoryIdentifier);
    int64_t lastSeenSince(const std::string& directoryIdentifier);

    // The copy's file name for a file name: "<stem> (Konflikt von <device>)[.<extension>]".
    std::string conflictName(const std::string& fileName) const;

private:
    struct PullResult {
        int64_t downloaded = 0;
        int64_t removed = 0;
        int64_t conflicts = 0;
        std::vector<std::string> conflictPaths;
        std::vector<std::string> errorMessages;
        // The earliest modification time of an entry whose removal, move or download failed.
        std::optional<int64_t> earliestFailure;
        // Paths whose removal, move or download failed: left out of this sync's push, so that a local
        // state not yet reconciled never overwrites the remote change.
        std::set<std::string> unsettled;
    };

    SyncResult run(const std::string& directoryIdentifier, const std::filesystem::path& localURL);
    // Opens the folder, making it when missing, for the first download when it is not open yet.
    PullResult applyPull(const std::vector<SharedDirectoryEntry>& entries,
                         const std::string& directoryIdentifier, std::optional<SharedFolder>& folder,
                         const std::filesystem::path& localURL);
    SharedDirectoryPushResult push(const std::vector<SharedDirectoryEntry>& localEntries,
                                   const std::string& directoryIdentifier, const SharedFolder& folder,
                                   const std::set<std::string>& unsettled);
    template <typename T> T onQueue(std::function<T()> job);

    std::shared_ptr<SharedDirectoryClientProtocol> client_;
    std::string deviceName_;
    Clock clock_;
    std::map<std::string, int64_t> lastSeenSince_;
    std::map<std::string, KnownState> knownState_;
    // Last, so that it ends before the state its jobs use.
    reactive::SerialQueue queue_;
};

} // namespace kelvo::assets
