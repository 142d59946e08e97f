// The links of the process, keyed by id, with the checksum rule that tells whether a source changed.
#pragma once

#include "KelvoInteropKit/linked/LinkedObjectResolver.hpp"
#include "KelvoReactiveKit/BackgroundWorker.hpp"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvo::interop {

class LinkedObjectRegistry final : public LinkedObjectResolver {
public:
    // URLs are texts ("file:///…"); see LinkedSourceURL.
    using URL = std::string;

    LinkedObjectRegistry();
    // Waits for the updates handed in and not yet done.
    ~LinkedObjectRegistry() override;
    LinkedObjectRegistry(const LinkedObjectRegistry&) = delete;
    LinkedObjectRegistry& operator=(const LinkedObjectRegistry&) = delete;

    // Turns an asset id into its file's URL. Not guarded: set it before the registry is shared between
    // threads. It is asked before the asset URL cache.
    std::function<std::optional<URL>(const std::string& assetID)> assetURLResolver;

    void cacheAssetURL(URL url, const std::string& assetID);
    void clearAssetURLCache();

    std::vector<LinkedObject> linkedObjects() const override;
    void registerLink(const LinkedObject& link) override;
    void unregister(const UUID& id) override;
    // Links whose targetDocumentID equals the given one; no id yields the links without a document.
    std::vector<LinkedObject> linksForDocument(const std::optional<std::string>& documentID) const;
    std::vector<LinkedObject> linksForApp(const std::string& app) const;

    // True also when the source has no checksum (document source, missing or unreadable file).
    bool hasChanged(const LinkedObject& link) const override;
    // Takes the source's checksum over into the registered record (registering the link when it was not
    // registered). Only status, lastKnownChecksum and lastUpdatedAt are written, onto the record as it
    // stands when the result is stored, so changes made meanwhile by other threads stay; a link removed
    // meanwhile stays removed. The work runs on the program's worker pool, this registry's updates one
    // after another, never on the caller's thread: `done` gets the result right after, on that worker
    // thread (it must not wait there for another update of this registry). Once the pool has stopped (at
    // exit) an update handed in runs where it is dropped.
    void update(const LinkedObject& link, std::function<void(LinkedUpdateResult)> done) override;
    // Marks as modified the links (of the document, or all links when none is given) whose known checksum
    // differs from their source's present one, and returns them. Missing sources are not reported.
    std::vector<LinkedObject> detectChanges(const std::optional<std::string>& documentID);
    std::optional<LinkedObject> updateStatus(LinkedObjectStatus status, const UUID& id);
    // Stores the copy and sets the status to embedded; checksum and date stay.
    std::optional<LinkedObject> embed(const UUID& linkID, Bytes embeddedCopy);

    // "<mtime seconds, shortest round-trip with at least one decimal>|<size>" of whatever exists at the
    // path (symbolic links followed); no value when nothing does.
    static std::optional<std::string> fileChecksum(const std::string& path);

private:
    struct PendingUpdate;

    LinkedUpdateResult updateNow(const LinkedObject& link);
    void updateEnded();
    std::optional<std::string> checksum(const std::string& sourceID, LinkedSourceType type) const;
    std::optional<URL> cachedAssetURL(const std::string& assetID) const;

    mutable std::mutex lock_;
    std::unordered_map<UUID, LinkedObject> links_;
    std::unordered_map<std::string, URL> assetURLCache_; // keyed by the asset id in NFC

    std::mutex pendingLock_;
    std::condition_variable pendingEnded_;
    int pending_ = 0;
    reactive::BackgroundWorker background_;
};

// The process-wide registry; lives until the process ends.
std::shared_ptr<LinkedObjectRegistry> linkedObjectRegistry();

} // namespace kelvo::interop
