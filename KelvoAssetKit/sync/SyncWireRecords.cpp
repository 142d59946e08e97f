#include "KelvoAssetKit/sync/SyncWireRecords.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/WholeNumber.hpp"

namespace kelvo::assets {

namespace {

using json::JSONValue;
using Kind = AssetDecodingError::Kind;

int64_t wireInteger(const JSONValue& value, std::string_view key) {
    auto whole = wholeInt64(value);
    if (!whole) throw AssetDecodingError(Kind::wrongType, std::string(key));
    return *whole;
}

std::string requiredText(const json::JSONObject& o, std::string_view key) {
    return coding::text(coding::requiredMember(o, key), key);
}
int64_t requiredInteger(const json::JSONObject& o, std::string_view key) {
    return wireInteger(coding::requiredMember(o, key), key);
}
bool requiredFlag(const json::JSONObject& o, std::string_view key) {
    return coding::flag(coding::requiredMember(o, key), key);
}
std::optional<std::string> optionalText(const json::JSONObject& o, std::string_view key) {
    const auto* v = coding::optionalMember(o, key);
    return v ? std::optional(coding::text(*v, key)) : std::nullopt;
}
std::optional<int64_t> optionalInteger(const json::JSONObject& o, std::string_view key) {
    const auto* v = coding::optionalMember(o, key);
    return v ? std::optional(wireInteger(*v, key)) : std::nullopt;
}

template <typename T, typename F>
std::vector<T> list(const JSONValue& value, std::string_view key, F element) {
    const auto* array = value.asArray();
    if (!array) throw AssetDecodingError(Kind::wrongType, std::string(key));
    std::vector<T> out;
    out.reserve(array->size());
    for (const auto& e : *array)
        out.push_back(element(e));
    return out;
}

template <typename T> JSONValue listJSON(const std::vector<T>& items) {
    json::JSONArray out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.push_back(item.encoded());
    return JSONValue(std::move(out));
}

std::vector<AnyCodableMap> mapList(const json::JSONObject& o, std::string_view key) {
    return list<AnyCodableMap>(coding::requiredMember(o, key), key,
                               [&](const JSONValue& e) { return anyCodableMap(e, key); });
}

JSONValue mapListJSON(const std::vector<AnyCodableMap>& maps) {
    json::JSONArray out;
    for (const auto& m : maps)
        out.push_back(anyCodableMapJSON(m));
    return JSONValue(std::move(out));
}

} // namespace

SyncWorkspaceInfo SyncWorkspaceInfo::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {requiredText(o, "workspaceId")};
}

JSONValue SyncWorkspaceInfo::encoded() const {
    return JSONValue(json::JSONObject{{"workspaceId", JSONValue(workspaceId)}});
}

RemoteAsset RemoteAsset::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    RemoteAsset a;
    a.id = requiredText(o, "id");
    a.name = requiredText(o, "name");
    a.localPath = requiredText(o, "localPath");
    a.type = requiredText(o, "type");
    a.source = requiredText(o, "source");
    a.clientId = optionalText(o, "clientId");
    a.projectId = optionalText(o, "projectId");
    a.tags = coding::texts(coding::requiredMember(o, "tags"), "tags");
    a.metadata = anyCodableMap(coding::requiredMember(o, "metadata"), "metadata");
    a.syncStatus = requiredText(o, "syncStatus");
    a.modifiedAt = requiredInteger(o, "modifiedAt");
    a.deletedAt = optionalInteger(o, "deletedAt");
    a.thumbnailEtag = optionalText(o, "thumbnailEtag");
    return a;
}

JSONValue RemoteAsset::encoded() const {
    json::JSONObject o;
    o.set("id", JSONValue(id));
    o.set("name", JSONValue(name));
    o.set("localPath", JSONValue(localPath));
    o.set("type", JSONValue(type));
    o.set("source", JSONValue(source));
    if (clientId) o.set("clientId", JSONValue(*clientId));
    if (projectId) o.set("projectId", JSONValue(*projectId));
    o.set("tags", coding::textsValue(tags));
    o.set("metadata", anyCodableMapJSON(metadata));
    o.set("syncStatus", JSONValue(syncStatus));
    o.set("modifiedAt", JSONValue::integer(modifiedAt));
    if (deletedAt) o.set("deletedAt", JSONValue::integer(*deletedAt));
    if (thumbnailEtag) o.set("thumbnailEtag", JSONValue(*thumbnailEtag));
    return JSONValue(std::move(o));
}

SyncPushResult SyncPushResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    SyncPushResult r;
    r.accepted = requiredInteger(o, "accepted");
    r.conflicts = optionalInteger(o, "conflicts");
    if (const auto* v = coding::optionalMember(o, "conflictAssets"))
        r.conflictAssets = list<RemoteAsset>(*v, "conflictAssets", RemoteAsset::decode);
    return r;
}

JSONValue SyncPushResult::encoded() const {
    json::JSONObject o;
    o.set("accepted", JSONValue::integer(accepted));
    if (conflicts) o.set("conflicts", JSONValue::integer(*conflicts));
    if (conflictAssets) o.set("conflictAssets", listJSON(*conflictAssets));
    return JSONValue(std::move(o));
}

SyncAssetPullResult SyncAssetPullResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    SyncAssetPullResult r;
    r.since = requiredInteger(o, "since");
    r.assets = list<RemoteAsset>(coding::requiredMember(o, "assets"), "assets", RemoteAsset::decode);
    return r;
}

JSONValue SyncAssetPullResult::encoded() const {
    return JSONValue(json::JSONObject{{"since", JSONValue::integer(since)}, {"assets", listJSON(assets)}});
}

RemoteEntities RemoteEntities::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {mapList(o, "collections"), mapList(o, "tags"), mapList(o, "clients"), mapList(o, "projects")};
}

JSONValue RemoteEntities::encoded() const {
    return JSONValue(json::JSONObject{{"collections", mapListJSON(collections)},
                                      {"tags", mapListJSON(tags)},
                                      {"clients", mapListJSON(clients)},
                                      {"projects", mapListJSON(projects)}});
}

SyncEntityPullResult SyncEntityPullResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {requiredInteger(o, "since"), RemoteEntities::decode(coding::requiredMember(o, "entities"))};
}

JSONValue SyncEntityPullResult::encoded() const {
    return JSONValue(
        json::JSONObject{{"since", JSONValue::integer(since)}, {"entities", entities.encoded()}});
}

SyncBinaryUploadResult SyncBinaryUploadResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {requiredFlag(o, "accepted"), requiredText(o, "content_hash"), requiredInteger(o, "size_bytes")};
}

JSONValue SyncBinaryUploadResult::encoded() const {
    return JSONValue(json::JSONObject{{"accepted", JSONValue(accepted)},
                                      {"content_hash", JSONValue(contentHash)},
                                      {"size_bytes", JSONValue::integer(sizeBytes)}});
}

SyncSettingsPushResult SyncSettingsPushResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {requiredFlag(o, "accepted"), requiredFlag(o, "conflict")};
}

JSONValue SyncSettingsPushResult::encoded() const {
    return JSONValue(json::JSONObject{{"accepted", JSONValue(accepted)}, {"conflict", JSONValue(conflict)}});
}

SyncSettings SyncSettings::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    SyncSettings s;
    if (const auto* v = coding::optionalMember(o, "payload")) s.payload = anyCodableMap(*v, "payload");
    s.modifiedAt = requiredInteger(o, "modifiedAt");
    return s;
}

JSONValue SyncSettings::encoded() const {
    json::JSONObject o;
    if (payload) o.set("payload", anyCodableMapJSON(*payload));
    o.set("modifiedAt", JSONValue::integer(modifiedAt));
    return JSONValue(std::move(o));
}

RemoteWorkspaceDevice RemoteWorkspaceDevice::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {requiredText(o, "deviceId"), requiredText(o, "deviceName"), optionalText(o, "lastSeenAt")};
}

JSONValue RemoteWorkspaceDevice::encoded() const {
    json::JSONObject o;
    o.set("deviceId", JSONValue(deviceId));
    o.set("deviceName", JSONValue(deviceName));
    if (lastSeenAt) o.set("lastSeenAt", JSONValue(*lastSeenAt));
    return JSONValue(std::move(o));
}

RemoteWorkspaceDevices RemoteWorkspaceDevices::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {list<RemoteWorkspaceDevice>(coding::requiredMember(o, "devices"), "devices",
                                        RemoteWorkspaceDevice::decode)};
}

JSONValue RemoteWorkspaceDevices::encoded() const {
    return JSONValue(json::JSONObject{{"devices", listJSON(devices)}});
}

} // namespace kelvo::assets
