// Named groups of assets: manual collections (ids) and saved searches (a filter).
#pragma once

#include "KelvoAssetKit/Asset.hpp"

namespace kelvo::assets {

struct AssetFilter {
    std::optional<std::vector<AssetType>> types{};
    std::optional<std::vector<UUID>> tagIDs{};
    std::optional<UUID> clientID{};
    std::optional<UUID> projectID{};
    std::optional<std::string> searchText{};
    std::optional<AssetSyncStatus> syncStatus{};
    // Kept and coded with the filter; the store's selection ignores them.
    std::optional<std::vector<std::string>> tagNames{};
    std::optional<int64_t> minRating{};
    std::optional<AssetColorLabel> colorLabel{};

    bool operator==(const AssetFilter&) const = default;

    json::JSONValue toJSON() const;
    static AssetFilter fromJSON(const json::JSONValue& value);
};

struct AssetCollection {
    AssetCollection(UUID id, std::string name, std::vector<UUID> assetIDs, std::optional<AssetFilter> filter,
                    AssetTime createdAt, AssetTime modifiedAt);
    // Only the filter may be left out: a manual collection.
    AssetCollection(UUID id, std::string name, std::vector<UUID> assetIDs, AssetTime createdAt,
                    AssetTime modifiedAt);

    UUID id;
    std::string name;
    std::vector<UUID> assetIDs;
    std::optional<AssetFilter> filter;
    AssetTime createdAt;
    AssetTime modifiedAt;

    bool operator==(const AssetCollection&) const = default;

    json::JSONValue toJSON(DateCoding dates) const;
    static AssetCollection fromJSON(const json::JSONValue& value, DateCoding dates);
};

json::JSONValue uuidsValue(const std::vector<UUID>& ids);

} // namespace kelvo::assets
