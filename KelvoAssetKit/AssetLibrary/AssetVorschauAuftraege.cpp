/*
 * Forwards thumbnail requests to the asset store set by setStore; until then they do nothing.
 * Exceptions are logged and not passed on, so callers do not learn of a failure. enqueueBackground
 * goes through enqueue for each id, so one failing id does not hold up the rest.
 */
#include "KelvoAssetKit/AssetLibrary/AssetVorschauAuftraege.hpp"

#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

namespace kelvo::assets {

void AssetStoreVorschauAuftraege::setStore(std::shared_ptr<AssetStore> store) {
    store_ = std::move(store);
}

void AssetStoreVorschauAuftraege::enqueueBackground(const std::vector<UUID>& assetIDs) {
    for (const auto& id : assetIDs)
        enqueue(id, ThumbnailPriority::low);
}

void AssetStoreVorschauAuftraege::enqueue(const UUID& assetID, ThumbnailPriority priority) {
    if (!store_) return;
    try {
        store_->enqueueThumbnailGeneration(assetID, priority);
    } catch (const std::exception& fehler) {
        diagnostics::KelvoLog::shared().error("Thumbnail-Enqueue fehlgeschlagen",
                                              {{"assetID", assetID.uuidString()}, {"error", fehler.what()}});
    }
}

void AssetStoreVorschauAuftraege::invalidate(const UUID& assetID) {
    if (!store_) return;
    try {
        // The job goes first, then the finished records. If removing the job throws, the records
        // are left in place.
        store_->removeThumbnailJob(assetID);
        store_->deleteThumbnailRecords(assetID);
    } catch (const std::exception& fehler) {
        diagnostics::KelvoLog::shared().error("Thumbnail-Invalidierung fehlgeschlagen",
                                              {{"assetID", assetID.uuidString()}, {"error", fehler.what()}});
    }
}

} // namespace kelvo::assets
