// One asset as the sync client pushes it, with its two JSON forms: the push map the request carries
// and the record's full encoding.
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/sync/AnyCodable.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

// Milliseconds since 1970, truncated toward zero (1.5 ms before 1970 is -1).
int64_t syncMilliseconds(AssetTime time);
// The time of a millisecond count, exact (clamped beyond ±9e12 s like timeFromSeconds).
AssetTime syncTime(int64_t milliseconds);

struct SyncAssetPayload {
    SyncAssetPayload(std::string id, std::string name, std::string localPath, std::string type,
                     std::string source, std::optional<std::string> clientId,
                     std::optional<std::string> projectId, std::vector<std::string> tags,
                     AnyCodableMap metadata, std::string syncStatus, int64_t modifiedAt,
                     std::optional<int64_t> deletedAt, std::optional<std::string> thumbnailEtag,
                     bool force = false)
        : id(std::move(id))
        , name(std::move(name))
        , localPath(std::move(localPath))
        , type(std::move(type))
        , source(std::move(source))
        , clientId(std::move(clientId))
        , projectId(std::move(projectId))
        , tags(std::move(tags))
        , metadata(std::move(metadata))
        , syncStatus(std::move(syncStatus))
        , modifiedAt(modifiedAt)
        , deletedAt(deletedAt)
        , thumbnailEtag(std::move(thumbnailEtag))
        , force(force) {}

    std::string id;
    std::string name;
    std::string localPath;
    std::string type;
    std::string source;
    std::optional<std::string> clientId;
    std::optional<std::string> projectId;
    std::vector<std::string> tags;
    AnyCodableMap metadata;
    std::string syncStatus;
    int64_t modifiedAt;
    std::optional<int64_t> deletedAt;
    std::optional<std::string> thumbnailEtag;
    bool force = false;

    // The six metadata keys are always there, without a value when the asset lacks the field.
    static SyncAssetPayload fromAsset(const Asset& asset, std::string localPath);

    // Nine members always; metadata only with its values; optionals when set; "force" only when true.
    json::JSONValue dictionary() const;
    // Every member, "force" always, metadata entries without a value as null.
    json::JSONValue encoded() const;

    bool operator==(const SyncAssetPayload&) const = default;
};

} // namespace kelvo::assets
