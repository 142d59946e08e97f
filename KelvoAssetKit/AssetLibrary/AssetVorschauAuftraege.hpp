// What the asset library browser asks of the thumbnail service: queue, raise and drop thumbnails.
// The browser calls these on its own store queue, never on the main thread.
#pragma once

#include "KelvoAssetKit/ThumbnailRecord.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <memory>
#include <vector>

namespace kelvo::assets {

class AssetStore;

class AssetVorschauAuftraege {
public:
    virtual ~AssetVorschauAuftraege() = default;
    virtual void setStore(std::shared_ptr<AssetStore> store) = 0;
    // Background priority; an entry already queued keeps its higher priority. Never throws.
    virtual void enqueueBackground(const std::vector<UUID>& assetIDs) = 0;
    virtual void enqueue(const UUID& assetID, ThumbnailPriority priority) = 0;
    // Drops the asset's thumbnails so that they are made again. Never throws.
    virtual void invalidate(const UUID& assetID) = 0;
};

// Works on the attached store's queue and thumbnail records alone (no image cache of its own); what the
// browser uses until the program attaches its thumbnail repository.
class AssetStoreVorschauAuftraege final : public AssetVorschauAuftraege {
public:
    void setStore(std::shared_ptr<AssetStore> store) override;
    void enqueueBackground(const std::vector<UUID>& assetIDs) override;
    void enqueue(const UUID& assetID, ThumbnailPriority priority) override;
    void invalidate(const UUID& assetID) override;

private:
    std::shared_ptr<AssetStore> store_;
};

} // namespace kelvo::assets
