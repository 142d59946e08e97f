// Records that live only in the asset database: rendered previews, queued preview work, links of assets.
#pragma once

#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kelvo::assets {

enum class ThumbnailStatus { pending, ready, failed, unsupported };

template <> struct EnumCases<ThumbnailStatus> {
    static constexpr std::array<std::pair<ThumbnailStatus, std::string_view>, 4> cases{{
        {ThumbnailStatus::pending, "pending"},
        {ThumbnailStatus::ready, "ready"},
        {ThumbnailStatus::failed, "failed"},
        {ThumbnailStatus::unsupported, "unsupported"},
    }};
};

// Ordered by raw value, which the queue stores and sorts by.
enum class ThumbnailPriority : int { low = 1, normal = 5, high = 10 };

inline constexpr int rawValue(ThumbnailPriority p) {
    return static_cast<int>(p);
}
inline constexpr std::optional<ThumbnailPriority> thumbnailPriorityFromRaw(int64_t raw) {
    if (raw == 1) return ThumbnailPriority::low;
    if (raw == 5) return ThumbnailPriority::normal;
    if (raw == 10) return ThumbnailPriority::high;
    return std::nullopt;
}
inline constexpr std::array<ThumbnailPriority, 3> allThumbnailPriorities{
    ThumbnailPriority::low, ThumbnailPriority::normal, ThumbnailPriority::high};

enum class RelationType { brandkit, contact, project, task };

template <> struct EnumCases<RelationType> {
    static constexpr std::array<std::pair<RelationType, std::string_view>, 4> cases{{
        {RelationType::brandkit, "brandkit"},
        {RelationType::contact, "contact"},
        {RelationType::project, "project"},
        {RelationType::task, "task"},
    }};
};

// Plain assignable values: const members would forbid assigning, sorting or erasing records in a
// container, which values of this kind must allow; a record is filled where it is made and passed on
// unchanged. Each is made from all its fields in declaration order; there is no default constructor.
struct ThumbnailRecord {
    UUID assetID;
    int64_t width;
    int64_t height;
    double scale;
    std::string cachePath;
    std::optional<std::string> contentHash;
    ThumbnailStatus status;
    AssetTime createdAt;
    AssetTime updatedAt;

    ThumbnailRecord(UUID assetID, int64_t width, int64_t height, double scale, std::string cachePath,
                    std::optional<std::string> contentHash, ThumbnailStatus status, AssetTime createdAt,
                    AssetTime updatedAt)
        : assetID(assetID)
        , width(width)
        , height(height)
        , scale(scale)
        , cachePath(std::move(cachePath))
        , contentHash(std::move(contentHash))
        , status(status)
        , createdAt(createdAt)
        , updatedAt(updatedAt) {}

    bool operator==(const ThumbnailRecord&) const = default;
};

struct ThumbnailJob {
    UUID assetID;
    ThumbnailPriority priority;
    AssetTime requestedAt;

    ThumbnailJob(UUID assetID, ThumbnailPriority priority, AssetTime requestedAt)
        : assetID(assetID)
        , priority(priority)
        , requestedAt(requestedAt) {}

    bool operator==(const ThumbnailJob&) const = default;
};

struct AssetRelation {
    using RelationType = kelvo::assets::RelationType;
    UUID assetID;
    RelationType type;
    UUID targetID;
    std::optional<std::string> targetCollection;
    std::optional<double> confidence;
    AssetTime createdAt;

    AssetRelation(UUID assetID, RelationType type, UUID targetID, std::optional<std::string> targetCollection,
                  std::optional<double> confidence, AssetTime createdAt)
        : assetID(assetID)
        , type(type)
        , targetID(targetID)
        , targetCollection(std::move(targetCollection))
        , confidence(confidence)
        , createdAt(createdAt) {}

    bool operator==(const AssetRelation&) const = default;
};

} // namespace kelvo::assets
