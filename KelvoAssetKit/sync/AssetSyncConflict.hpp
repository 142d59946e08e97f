// A local asset that met a newer remote version during a sync run, and the three ways to settle it.
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoAssetKit/sync/SyncWireRecords.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <string>

namespace kelvo::assets {

// In which half of a run the conflict was found.
enum class AssetSyncConflictOrigin { push, pull };

template <> struct EnumCases<AssetSyncConflictOrigin> {
    static constexpr std::array<std::pair<AssetSyncConflictOrigin, std::string_view>, 2> cases{{
        {AssetSyncConflictOrigin::push, "push"},
        {AssetSyncConflictOrigin::pull, "pull"},
    }};
};

struct AssetSyncConflict {
    UUID assetID;
    std::string localName;
    AssetTime localModifiedAt;
    std::string remoteName;
    AssetTime remoteModifiedAt;
    AssetSyncConflictOrigin origin = AssetSyncConflictOrigin::pull;
    // Kept whole for the resolution.
    RemoteAsset remote;

    const UUID& id() const { return assetID; }
    // Names and the remote record take no part.
    bool operator==(const AssetSyncConflict& other) const {
        return assetID == other.assetID && localModifiedAt == other.localModifiedAt &&
               remoteModifiedAt == other.remoteModifiedAt && origin == other.origin;
    }
};

struct AssetSyncConflictResolution {
    enum class Kind {
        keepBoth,   // the local asset stays and is pushed; the remote version becomes a new asset
        keepLocal,  // the local asset overwrites the remote one
        takeRemote, // the remote record overwrites the local asset
    };
    Kind kind = Kind::keepLocal;
    std::string copyName; // keepBoth only

    static AssetSyncConflictResolution keepBoth(std::string copyName) {
        return {Kind::keepBoth, std::move(copyName)};
    }
    static AssetSyncConflictResolution keepLocal() { return {Kind::keepLocal, {}}; }
    static AssetSyncConflictResolution takeRemote() { return {Kind::takeRemote, {}}; }

    bool operator==(const AssetSyncConflictResolution&) const = default;
};

} // namespace kelvo::assets
