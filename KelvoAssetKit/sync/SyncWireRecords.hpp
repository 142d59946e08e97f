// The answers of the workspace sync service, read strictly: a required member that is missing, null
// or of another type fails the whole answer with AssetDecodingError; an optional one may be missing
// or null. Members not listed are ignored.
#pragma once

#include "KelvoAssetKit/sync/AnyCodable.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

struct SyncWorkspaceInfo {
    std::string workspaceId;

    static SyncWorkspaceInfo decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncWorkspaceInfo&) const = default;
};

// One asset as the service holds it; its strings are taken as they come.
struct RemoteAsset {
    RemoteAsset(std::string id, std::string name, std::string localPath, std::string type, std::string source,
                std::optional<std::string> clientId, std::optional<std::string> projectId,
                std::vector<std::string> tags, AnyCodableMap metadata, std::string syncStatus,
                int64_t modifiedAt, std::optional<int64_t> deletedAt,
                std::optional<std::string> thumbnailEtag)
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
        , thumbnailEtag(std::move(thumbnailEtag)) {}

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

    static RemoteAsset decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const RemoteAsset&) const = default;
};

struct SyncPushResult {
    SyncPushResult(int64_t accepted, std::optional<int64_t> conflicts,
                   std::optional<std::vector<RemoteAsset>> conflictAssets)
        : accepted(accepted)
        , conflicts(conflicts)
        , conflictAssets(std::move(conflictAssets)) {}

    int64_t accepted;
    std::optional<int64_t> conflicts;
    std::optional<std::vector<RemoteAsset>> conflictAssets;

    static SyncPushResult decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncPushResult&) const = default;
};

struct SyncAssetPullResult {
    SyncAssetPullResult(int64_t since, std::vector<RemoteAsset> assets)
        : since(since)
        , assets(std::move(assets)) {}

    int64_t since;
    std::vector<RemoteAsset> assets;

    static SyncAssetPullResult decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncAssetPullResult&) const = default;
};

// One map per entity; all four lists are required.
struct RemoteEntities {
    std::vector<AnyCodableMap> collections;
    std::vector<AnyCodableMap> tags;
    std::vector<AnyCodableMap> clients;
    std::vector<AnyCodableMap> projects;
    // Beside each collection, in the same order: the texts of its "assetIds" list, which a map of
    // scalars cannot hold (empty when the member is missing or no list; other elements are dropped).
    std::vector<std::vector<std::string>> collectionAssetIds;

    static RemoteEntities decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const RemoteEntities&) const = default;
};

struct SyncEntityPullResult {
    SyncEntityPullResult(int64_t since, RemoteEntities entities)
        : since(since)
        , entities(std::move(entities)) {}

    int64_t since;
    RemoteEntities entities;

    static SyncEntityPullResult decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncEntityPullResult&) const = default;
};

// Its wire names are snake_case: "content_hash", "size_bytes".
struct SyncBinaryUploadResult {
    SyncBinaryUploadResult(bool accepted, std::string contentHash, int64_t sizeBytes)
        : accepted(accepted)
        , contentHash(std::move(contentHash))
        , sizeBytes(sizeBytes) {}

    bool accepted;
    std::string contentHash;
    int64_t sizeBytes;

    static SyncBinaryUploadResult decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncBinaryUploadResult&) const = default;
};

struct SyncSettingsPushResult {
    SyncSettingsPushResult(bool accepted, bool conflict)
        : accepted(accepted)
        , conflict(conflict) {}

    bool accepted;
    bool conflict;

    static SyncSettingsPushResult decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncSettingsPushResult&) const = default;
};

struct SyncSettings {
    SyncSettings(std::optional<AnyCodableMap> payload, int64_t modifiedAt)
        : payload(std::move(payload))
        , modifiedAt(modifiedAt) {}

    std::optional<AnyCodableMap> payload;
    int64_t modifiedAt;

    static SyncSettings decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncSettings&) const = default;
};

struct RemoteWorkspaceDevice {
    std::string deviceId;
    std::string deviceName;
    // The service's own text; not interpreted.
    std::optional<std::string> lastSeenAt;

    static RemoteWorkspaceDevice decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const RemoteWorkspaceDevice&) const = default;
};

struct RemoteWorkspaceDevices {
    std::vector<RemoteWorkspaceDevice> devices;

    static RemoteWorkspaceDevices decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const RemoteWorkspaceDevices&) const = default;
};

} // namespace kelvo::assets
