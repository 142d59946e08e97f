/*
 * Builds the record the sync client pushes for an asset and writes it as JSON in two forms.
 * fromAsset flattens the asset into texts, millisecond times and a metadata map; dictionary and
 * encoded then share payloadCommon and differ only in how they treat metadata and force. The two
 * time functions convert between the microseconds of AssetTime and the milliseconds on the wire.
 */
#include "KelvoAssetKit/sync/SyncAssetPayload.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"

#include <algorithm>

namespace kelvo::assets {

// The part below a millisecond is lost: 1,234,567 microseconds become 1234, which syncTime turns
// back into 1,234,000. Times that made the round trip should not be compared with the original for
// equality.
int64_t syncMilliseconds(AssetTime time) {
    // Integer division truncates toward zero.
    return time.time_since_epoch().count() / 1000;
}

AssetTime syncTime(int64_t milliseconds) {
    // 9e12 s in milliseconds, as timeFromSeconds: beyond it the microseconds overflow and a far
    // remote time would turn into one long past.
    constexpr int64_t limit = 9'000'000'000'000'000;
    // Clamped before multiplying: the limit times 1000 is 9e18, just inside int64_t, whose maximum
    // is about 9.22e18.
    const int64_t clamped = std::clamp(milliseconds, -limit, limit);
    return AssetTime(std::chrono::microseconds(clamped * 1000));
}

SyncAssetPayload SyncAssetPayload::fromAsset(const Asset& asset, std::string localPath) {
    const auto& m = asset.metadata;
    // An absent field becomes an AnyCodable without a value, so its key stays in the map and each
    // JSON form decides what to do with it.
    const auto held = [](const auto& field) -> AnyCodable {
        if (!field) return {};
        return AnyCodable(AnyCodable::Value(*field));
    };
    // The arguments go by position and neighbours share a type, so swapping type and source, or
    // client and project, would still compile. Deletion time and thumbnail tag start unset and
    // force keeps its default of false; a caller that needs them sets them afterwards.
    return SyncAssetPayload(asset.id.uuidString(), asset.name, std::move(localPath),
                            std::string(rawValue(asset.type)), std::string(rawValue(asset.source)),
                            asset.clientID ? std::optional(asset.clientID->uuidString()) : std::nullopt,
                            asset.projectID ? std::optional(asset.projectID->uuidString()) : std::nullopt,
                            asset.tags,
                            {{"fileSize", held(m.fileSize)},
                             {"width", held(m.width)},
                             {"height", held(m.height)},
                             {"colorSpace", held(m.colorSpace)},
                             {"format", held(m.format)},
                             {"note", held(m.note)}},
                            std::string(rawValue(asset.syncStatus)), syncMilliseconds(asset.modifiedAt),
                            std::nullopt, std::nullopt);
}

namespace {

json::JSONObject payloadCommon(const SyncAssetPayload& p) {
    json::JSONObject out;
    out.set("id", json::JSONValue(p.id));
    out.set("name", json::JSONValue(p.name));
    out.set("localPath", json::JSONValue(p.localPath));
    out.set("type", json::JSONValue(p.type));
    out.set("source", json::JSONValue(p.source));
    out.set("tags", coding::textsValue(p.tags));
    out.set("syncStatus", json::JSONValue(p.syncStatus));
    out.set("modifiedAt", json::JSONValue::integer(p.modifiedAt));
    // Unset optionals are left out in both forms, never written as null.
    if (p.clientId) out.set("clientId", json::JSONValue(*p.clientId));
    if (p.projectId) out.set("projectId", json::JSONValue(*p.projectId));
    if (p.deletedAt) out.set("deletedAt", json::JSONValue::integer(*p.deletedAt));
    if (p.thumbnailEtag) out.set("thumbnailEtag", json::JSONValue(*p.thumbnailEtag));
    return out;
}

} // namespace

// With a fileSize of 10 and no width, the metadata here holds only fileSize, while encoded also
// writes width as null.
json::JSONValue SyncAssetPayload::dictionary() const {
    json::JSONObject out = payloadCommon(*this);
    out.set("metadata", anyCodableValuesJSON(metadata));
    if (force) out.set("force", json::JSONValue(true));
    return json::JSONValue(std::move(out));
}

json::JSONValue SyncAssetPayload::encoded() const {
    json::JSONObject out = payloadCommon(*this);
    out.set("metadata", anyCodableMapJSON(metadata));
    out.set("force", json::JSONValue(force));
    return json::JSONValue(std::move(out));
}

} // namespace kelvo::assets
