/*
 * Translates the sync service's answers between JSON and the record structs, with a decode and an
 * encoded method per record. A decode takes the JSON value as an object and fetches its members
 * through the wire helpers, which pass the member's key along so that a failure can name it.
 * Larger records build on smaller ones: push and asset pull results hold lists of RemoteAsset, and
 * the entity pull wraps RemoteEntities. The encoders write the same keys and leave out optional
 * members without a value, so decoding their output finds those missing again. No state is kept
 * between calls.
 */
#include "KelvoAssetKit/sync/SyncWireRecords.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/WholeNumber.hpp"

namespace kelvo::assets {

namespace {

using json::JSONValue;
using Kind = AssetDecodingError::Kind;

// The value of the literal decides, not its spelling: 2e3 gives 2000 and 3.0 gives 3, while 2.5,
// 2^63 and anything that is no number throw wrongType with the key.
int64_t wireInteger(const JSONValue& value, std::string_view key) {
    auto whole = wholeInt64(value);
    if (!whole) throw AssetDecodingError(Kind::wrongType, std::string(key));
    return *whole;
}

std::string wireText(const json::JSONObject& o, std::string_view key) {
    return coding::text(coding::requiredMember(o, key), key);
}
int64_t wireRequiredInteger(const json::JSONObject& o, std::string_view key) {
    return wireInteger(coding::requiredMember(o, key), key);
}
bool wireFlag(const json::JSONObject& o, std::string_view key) {
    return coding::flag(coding::requiredMember(o, key), key);
}
std::optional<std::string> wireOptionalText(const json::JSONObject& o, std::string_view key) {
    const auto* v = coding::optionalMember(o, key);
    return v ? std::optional(coding::text(*v, key)) : std::nullopt;
}
// Forgives a missing or null member only. One that is present goes through wireInteger, so a
// "deletedAt" of 1.5 throws instead of reading as no value.
std::optional<int64_t> wireOptionalInteger(const json::JSONObject& o, std::string_view key) {
    const auto* v = coding::optionalMember(o, key);
    return v ? std::optional(wireInteger(*v, key)) : std::nullopt;
}

// The key serves the error for a value that is no array. An exception from an element's own
// decoder passes through unchanged, and the elements read so far are dropped with the vector.
// Order and duplicates are kept, and an empty array gives an empty vector.
template <typename T, typename F>
std::vector<T> wireList(const JSONValue& value, std::string_view key, F element) {
    const auto* array = value.asArray();
    if (!array) throw AssetDecodingError(Kind::wrongType, std::string(key));
    std::vector<T> out;
    out.reserve(array->size());
    for (const auto& e : *array)
        out.push_back(element(e));
    return out;
}

// No items give an empty array, not null: the required lists could not be decoded again from null.
template <typename T> JSONValue wireListJSON(const std::vector<T>& items) {
    json::JSONArray out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.push_back(item.encoded());
    return JSONValue(std::move(out));
}

// Each element is read under the list's key, so an error in the third tag can point to "tags" but
// not to the position.
std::vector<AnyCodableMap> wireMapList(const json::JSONObject& o, std::string_view key) {
    return wireList<AnyCodableMap>(coding::requiredMember(o, key), key,
                                   [&](const JSONValue& e) { return anyCodableMap(e, key); });
}

JSONValue wireMapListJSON(const std::vector<AnyCodableMap>& maps) {
    json::JSONArray out;
    for (const auto& m : maps)
        out.push_back(anyCodableMapJSON(m));
    return JSONValue(std::move(out));
}

} // namespace

SyncWorkspaceInfo SyncWorkspaceInfo::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {wireText(o, "workspaceId")};
}

JSONValue SyncWorkspaceInfo::encoded() const {
    return JSONValue(json::JSONObject{{"workspaceId", JSONValue(workspaceId)}});
}

// The locals fix the order of the checks, because C++ leaves the evaluation order of constructor
// arguments in parentheses open. With "id" and "name" both missing, the error is about "id".
RemoteAsset RemoteAsset::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    // One by one, in the order the members are checked.
    std::string id = wireText(o, "id");
    std::string name = wireText(o, "name");
    std::string localPath = wireText(o, "localPath");
    std::string type = wireText(o, "type");
    std::string source = wireText(o, "source");
    std::optional<std::string> clientId = wireOptionalText(o, "clientId");
    std::optional<std::string> projectId = wireOptionalText(o, "projectId");
    std::vector<std::string> tags = coding::texts(coding::requiredMember(o, "tags"), "tags");
    AnyCodableMap metadata = anyCodableMap(coding::requiredMember(o, "metadata"), "metadata");
    std::string syncStatus = wireText(o, "syncStatus");
    const int64_t modifiedAt = wireRequiredInteger(o, "modifiedAt");
    const std::optional<int64_t> deletedAt = wireOptionalInteger(o, "deletedAt");
    std::optional<std::string> thumbnailEtag = wireOptionalText(o, "thumbnailEtag");
    // The arguments go by position and the first five are all strings, so the compiler would not
    // notice two of them swapped.
    return RemoteAsset(std::move(id), std::move(name), std::move(localPath), std::move(type),
                       std::move(source), std::move(clientId), std::move(projectId), std::move(tags),
                       std::move(metadata), std::move(syncStatus), modifiedAt, deletedAt,
                       std::move(thumbnailEtag));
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
    // Tags and metadata are written even when empty, because decode requires both members.
    o.set("tags", coding::textsValue(tags));
    o.set("metadata", anyCodableMapJSON(metadata));
    o.set("syncStatus", JSONValue(syncStatus));
    o.set("modifiedAt", JSONValue::integer(modifiedAt));
    if (deletedAt) o.set("deletedAt", JSONValue::integer(*deletedAt));
    if (thumbnailEtag) o.set("thumbnailEtag", JSONValue(*thumbnailEtag));
    return JSONValue(std::move(o));
}

// Here "accepted" is a whole number, while the binary upload and settings push results carry a
// flag under the same key. The "conflicts" number is not compared with the length of
// "conflictAssets".
SyncPushResult SyncPushResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    const int64_t accepted = wireRequiredInteger(o, "accepted");
    const std::optional<int64_t> conflicts = wireOptionalInteger(o, "conflicts");
    std::optional<std::vector<RemoteAsset>> conflictAssets;
    // Missing or null leaves no list, while [] gives a list that is present but empty. The encoder
    // keeps the two apart, and so does operator==.
    if (const auto* v = coding::optionalMember(o, "conflictAssets"))
        conflictAssets = wireList<RemoteAsset>(*v, "conflictAssets", RemoteAsset::decode);
    return SyncPushResult(accepted, conflicts, std::move(conflictAssets));
}

JSONValue SyncPushResult::encoded() const {
    json::JSONObject o;
    o.set("accepted", JSONValue::integer(accepted));
    if (conflicts) o.set("conflicts", JSONValue::integer(*conflicts));
    if (conflictAssets) o.set("conflictAssets", wireListJSON(*conflictAssets));
    return JSONValue(std::move(o));
}

SyncAssetPullResult SyncAssetPullResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    // Read into a local first, so that "since" is checked before the assets whatever order the
    // compiler picks for the arguments below.
    const int64_t since = wireRequiredInteger(o, "since");
    return SyncAssetPullResult(
        since, wireList<RemoteAsset>(coding::requiredMember(o, "assets"), "assets", RemoteAsset::decode));
}

JSONValue SyncAssetPullResult::encoded() const {
    return JSONValue(
        json::JSONObject{{"since", JSONValue::integer(since)}, {"assets", wireListJSON(assets)}});
}

RemoteEntities RemoteEntities::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    // A braced list is evaluated from left to right, so the four lists are checked in the order
    // written. The last member starts empty and is filled by the loop below.
    RemoteEntities r{wireMapList(o, "collections"),
                     wireMapList(o, "tags"),
                     wireMapList(o, "clients"),
                     wireMapList(o, "projects"),
                     {}};
    // The list was read as objects above.
    for (const auto& collection : *coding::requiredMember(o, "collections").asArray()) {
        // The row is added before anything can skip the collection, so that row i belongs to
        // collections[i] even when there is no list.
        auto& ids = r.collectionAssetIds.emplace_back();
        // Reading is lenient from here on: a missing "assetIds" or one that is no list leaves the
        // row empty, and ["a", 7, "b"] gives "a" and "b" without an error.
        const auto* members = coding::optionalMember(coding::object(collection), "assetIds");
        const auto* list = members ? members->asArray() : nullptr;
        if (!list) continue;
        for (const auto& id : *list)
            if (const auto* text = id.asString()) ids.emplace_back(std::string(*text));
    }
    return r;
}

JSONValue RemoteEntities::encoded() const {
    json::JSONArray collectionList;
    // Rows are matched by index. The fields are public, so there may be fewer rows than
    // collections, hence the bounds checks; surplus rows are not written.
    for (size_t i = 0; i < collections.size(); ++i) {
        auto record = anyCodableMapJSON(collections[i]);
        // The list stands where the map holds "assetIds" without a value, as a decoded list leaves it.
        const auto members = collections[i].find("assetIds");
        // Three cases. Without the key in the map, a list is written only if row i exists and is
        // not empty, so a collection that never had "assetIds" does not gain it. With the key but
        // no value, a list is written even if empty, so a decoded [] comes back as []. With the
        // key and a value, the map's value stands and the row is ignored.
        const bool listSlot = members == collections[i].end()
                                  ? i < collectionAssetIds.size() && !collectionAssetIds[i].empty()
                                  : !members->second.value;
        if (listSlot)
            record.asObject()->set("assetIds", coding::textsValue(i < collectionAssetIds.size()
                                                                      ? collectionAssetIds[i]
                                                                      : std::vector<std::string>{}));
        collectionList.push_back(std::move(record));
    }
    return JSONValue(json::JSONObject{{"collections", JSONValue(std::move(collectionList))},
                                      {"tags", wireMapListJSON(tags)},
                                      {"clients", wireMapListJSON(clients)},
                                      {"projects", wireMapListJSON(projects)}});
}

SyncEntityPullResult SyncEntityPullResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {wireRequiredInteger(o, "since"), RemoteEntities::decode(coding::requiredMember(o, "entities"))};
}

JSONValue SyncEntityPullResult::encoded() const {
    return JSONValue(
        json::JSONObject{{"since", JSONValue::integer(since)}, {"entities", entities.encoded()}});
}

SyncBinaryUploadResult SyncBinaryUploadResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    // The braces also fix the order of the checks: "accepted", then "content_hash", then
    // "size_bytes". Turning them into parentheses would leave open which bad member is reported.
    return {wireFlag(o, "accepted"), wireText(o, "content_hash"), wireRequiredInteger(o, "size_bytes")};
}

JSONValue SyncBinaryUploadResult::encoded() const {
    return JSONValue(json::JSONObject{{"accepted", JSONValue(accepted)},
                                      {"content_hash", JSONValue(contentHash)},
                                      {"size_bytes", JSONValue::integer(sizeBytes)}});
}

SyncSettingsPushResult SyncSettingsPushResult::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {wireFlag(o, "accepted"), wireFlag(o, "conflict")};
}

JSONValue SyncSettingsPushResult::encoded() const {
    return JSONValue(json::JSONObject{{"accepted", JSONValue(accepted)}, {"conflict", JSONValue(conflict)}});
}

// The payload may be absent but "modifiedAt" may not, so an answer without settings still needs
// its time. The payload is read first, and an error in it comes before one about "modifiedAt".
SyncSettings SyncSettings::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    std::optional<AnyCodableMap> payload;
    if (const auto* v = coding::optionalMember(o, "payload")) payload = anyCodableMap(*v, "payload");
    return SyncSettings(std::move(payload), wireRequiredInteger(o, "modifiedAt"));
}

JSONValue SyncSettings::encoded() const {
    json::JSONObject o;
    if (payload) o.set("payload", anyCodableMapJSON(*payload));
    o.set("modifiedAt", JSONValue::integer(modifiedAt));
    return JSONValue(std::move(o));
}

RemoteWorkspaceDevice RemoteWorkspaceDevice::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {wireText(o, "deviceId"), wireText(o, "deviceName"), wireOptionalText(o, "lastSeenAt")};
}

JSONValue RemoteWorkspaceDevice::encoded() const {
    json::JSONObject o;
    o.set("deviceId", JSONValue(deviceId));
    o.set("deviceName", JSONValue(deviceName));
    if (lastSeenAt) o.set("lastSeenAt", JSONValue(*lastSeenAt));
    return JSONValue(std::move(o));
}

// The list itself is required, so a workspace without devices has to come as an empty array, which
// is also what encoded writes for it.
RemoteWorkspaceDevices RemoteWorkspaceDevices::decode(const JSONValue& json) {
    const auto& o = coding::object(json);
    return {wireList<RemoteWorkspaceDevice>(coding::requiredMember(o, "devices"), "devices",
                                            RemoteWorkspaceDevice::decode)};
}

JSONValue RemoteWorkspaceDevices::encoded() const {
    return JSONValue(json::JSONObject{{"devices", wireListJSON(devices)}});
}

} // namespace kelvo::assets
