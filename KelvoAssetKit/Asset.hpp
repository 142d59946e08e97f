// One item of the suite's asset library: a file and what the library knows about it.
#pragma once

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/AssetMetadata.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

// `template` is a C++ keyword; its raw value stays "template".
enum class AssetType {
    image,
    vector,
    template_,
    document,
    font,
    color,
    video,
    audio,
    archive,
    model3D,
    brush,
    other
};
enum class AssetSource { local, server, shared, import, bundle };
enum class AssetSyncStatus { local, synced, pendingUpload, pendingDelete, conflict };

template <> struct EnumCases<AssetType> {
    static constexpr std::array<std::pair<AssetType, std::string_view>, 12> cases{{
        {AssetType::image, "image"},
        {AssetType::vector, "vector"},
        {AssetType::template_, "template"},
        {AssetType::document, "document"},
        {AssetType::font, "font"},
        {AssetType::color, "color"},
        {AssetType::video, "video"},
        {AssetType::audio, "audio"},
        {AssetType::archive, "archive"},
        {AssetType::model3D, "model3D"},
        {AssetType::brush, "brush"},
        {AssetType::other, "other"},
    }};
};

template <> struct EnumCases<AssetSource> {
    static constexpr std::array<std::pair<AssetSource, std::string_view>, 5> cases{{
        {AssetSource::local, "local"},
        {AssetSource::server, "server"},
        {AssetSource::shared, "shared"},
        {AssetSource::import, "import"},
        {AssetSource::bundle, "bundle"},
    }};
};

template <> struct EnumCases<AssetSyncStatus> {
    static constexpr std::array<std::pair<AssetSyncStatus, std::string_view>, 5> cases{{
        {AssetSyncStatus::local, "local"},
        {AssetSyncStatus::synced, "synced"},
        {AssetSyncStatus::pendingUpload, "pendingUpload"},
        {AssetSyncStatus::pendingDelete, "pendingDelete"},
        {AssetSyncStatus::conflict, "conflict"},
    }};
};

// Localisation key of the kind's title ("asset.type." + raw value).
std::string titleKey(AssetType type);
// The kind's title in the interface language.
std::string title(AssetType type);
// False only for built-in stock.
bool istSynchronisierbar(AssetSource source);

// No default constructor: id, name, url, kind, source, tags, metadata, times and state are always
// given, so no record can come into being with a kind or state nobody chose.
struct Asset {
    UUID id;
    std::string name;
    std::filesystem::path url;
    AssetType type;
    AssetSource source;
    std::optional<UUID> clientID;
    std::optional<UUID> projectID;
    std::vector<std::string> tags;
    AssetMetadata metadata;
    AssetTime createdAt;
    AssetTime modifiedAt;
    std::optional<AssetTime> lastSyncedAt;
    AssetSyncStatus syncStatus;
    std::optional<std::string> contentHash;

    Asset(UUID id, std::string name, std::filesystem::path url, AssetType type, AssetSource source,
          std::optional<UUID> clientID, std::optional<UUID> projectID, std::vector<std::string> tags,
          AssetMetadata metadata, AssetTime createdAt, AssetTime modifiedAt,
          std::optional<AssetTime> lastSyncedAt, AssetSyncStatus syncStatus,
          std::optional<std::string> contentHash)
        : id(std::move(id))
        , name(std::move(name))
        , url(std::move(url))
        , type(type)
        , source(source)
        , clientID(std::move(clientID))
        , projectID(std::move(projectID))
        , tags(std::move(tags))
        , metadata(std::move(metadata))
        , createdAt(createdAt)
        , modifiedAt(modifiedAt)
        , lastSyncedAt(lastSyncedAt)
        , syncStatus(syncStatus)
        , contentHash(std::move(contentHash)) {}

    // clientID, projectID, lastSyncedAt and contentHash absent.
    Asset(UUID id, std::string name, std::filesystem::path url, AssetType type, AssetSource source,
          std::vector<std::string> tags, AssetMetadata metadata, AssetTime createdAt, AssetTime modifiedAt,
          AssetSyncStatus syncStatus)
        : Asset(std::move(id), std::move(name), std::move(url), type, source, std::nullopt, std::nullopt,
                std::move(tags), std::move(metadata), createdAt, modifiedAt, std::nullopt, syncStatus,
                std::nullopt) {}

    static constexpr std::string_view tagDokumentAblage = "kelvo.dokument-ablage";

    bool gehoertZurGemeinsamenBibliothek() const;
    bool istSchreibgeschuetzterGrundbestand() const { return source == AssetSource::bundle; }
    bool stammtAusDokumentAblage() const;

    bool operator==(const Asset&) const = default;

    // The URL is written as its file-system path; the four optional fields are left out when absent.
    json::JSONValue toJSON(DateCoding dates) const;
    // Ten keys are required; throws AssetDecodingError.
    static Asset fromJSON(const json::JSONValue& value, DateCoding dates);
};

} // namespace kelvo::assets
