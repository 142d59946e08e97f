// A local asset that met a newer remote version during a sync run, and the three ways to settle it.
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoAssetKit/sync/SyncWireRecords.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <string>
#include <utility>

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
    AssetSyncConflict(UUID assetID, std::string localName, AssetTime localModifiedAt, std::string remoteName,
                      AssetTime remoteModifiedAt, AssetSyncConflictOrigin origin, RemoteAsset remote)
        : assetID(assetID)
        , localName(std::move(localName))
        , localModifiedAt(localModifiedAt)
        , remoteName(std::move(remoteName))
        , remoteModifiedAt(remoteModifiedAt)
        , origin(origin)
        , remote(std::move(remote)) {}

    UUID assetID;
    std::string localName;
    AssetTime localModifiedAt;
    std::string remoteName;
    AssetTime remoteModifiedAt;
    AssetSyncConflictOrigin origin;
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
    Kind kind;
    std::string copyName; // keepBoth only

    static AssetSyncConflictResolution keepBoth(std::string copyName) {
        return AssetSyncConflictResolution(Kind::keepBoth, std::move(copyName));
    }
    static AssetSyncConflictResolution keepLocal() {
        return AssetSyncConflictResolution(Kind::keepLocal, {});
    }
    static AssetSyncConflictResolution takeRemote() {
        return AssetSyncConflictResolution(Kind::takeRemote, {});
    }

    bool operator==(const AssetSyncConflictResolution&) const = default;

private:
    AssetSyncConflictResolution(Kind kind, std::string copyName)
        : kind(kind)
        , copyName(std::move(copyName)) {}
};

} // namespace kelvo::assets
