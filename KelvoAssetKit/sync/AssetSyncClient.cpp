/*
 * Turns each sync operation into one HTTP request and decodes the answer into a record. The
 * methods build path and request through transport_; exchange() then sends it, checks the response
 * and parses the body as JSON. Binary download and the existence test go to the transport
 * directly, since their answers are not JSON. transport_ is the one piece of state, so all
 * operations share its session token.
 */
#include "KelvoAssetKit/sync/AssetSyncClient.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"

namespace kelvo::assets {

AssetSyncClient::AssetSyncClient(SyncTransport::Settings settings)
    : transport_(std::move(settings), SyncTransport::Flavour::asset) {}

json::JSONValue AssetSyncClient::exchange(const platform::HttpRequest& request, std::string_view workspace) {
    const auto response = transport_.execute(request, workspace, true);
    // The check comes before the parse, so a rejected response is reported as such and not as
    // malformed JSON.
    transport_.check(response);
    return json::JSONValue::parse(response.body);
}

// One path serves upload (POST), download (GET) and the existence test (HEAD), so the three cannot
// drift apart. A hash ab12 that segment() leaves unchanged ends the path in /assets/ab12/data.
std::string AssetSyncClient::binaryPath(std::string_view contentHash, std::string_view workspace) const {
    return transport_.workspacePath(workspace, "/assets/" + transport_.segment(contentHash) + "/data");
}

SyncWorkspaceInfo AssetSyncClient::joinWorkspace(std::string_view identifier) {
    auto request = transport_.baseRequest(transport_.workspacePath(identifier, "/join"), "POST");
    // baseRequest is given no content type, so it is added here; the body stays as baseRequest
    // left it.
    request.headers.insert(request.headers.begin(), {"Content-Type", "application/json"});
    return SyncWorkspaceInfo::decode(exchange(request, identifier));
}

// An empty list is still sent, as "assets": []; a caller that wants no exchange must test for it
// first, as the engine does.
SyncPushResult AssetSyncClient::pushAssets(const std::vector<SyncAssetPayload>& assets,
                                           std::string_view workspace) {
    json::JSONArray list;
    list.reserve(assets.size());
    for (const auto& asset : assets)
        list.push_back(asset.dictionary());
    const json::JSONValue body(json::JSONObject{{"assets", json::JSONValue(std::move(list))}});
    return SyncPushResult::decode(exchange(
        transport_.makeRequest(transport_.workspacePath(workspace, "/assets"), "POST", body), workspace));
}

SyncAssetPullResult AssetSyncClient::pullAssets(int64_t since, std::string_view workspace) {
    return SyncAssetPullResult::decode(exchange(
        transport_.makeGetRequest(transport_.workspacePath(workspace, "/assets"), since), workspace));
}

// The hash travels in the path and the raw bytes are the body. The two are taken as given, so the
// caller must pass a matching pair.
SyncBinaryUploadResult AssetSyncClient::uploadBinary(const std::string& bytes, std::string_view contentHash,
                                                     std::string_view workspace) {
    auto request = transport_.baseRequest(binaryPath(contentHash, workspace), "POST");
    request.headers.insert(request.headers.begin(), {"Content-Type", "application/octet-stream"});
    request.body = bytes;
    return SyncBinaryUploadResult::decode(exchange(request, workspace));
}

std::string AssetSyncClient::downloadBinary(std::string_view contentHash, std::string_view workspace) {
    const auto request = transport_.baseRequest(binaryPath(contentHash, workspace), "GET");
    auto response = transport_.execute(request, workspace, true);
    // Must precede the return, or the body of an error answer would be handed out as file content.
    transport_.check(response);
    // A member of a local is not moved implicitly, so without std::move the whole binary would be
    // copied; for the same reason response is not const.
    return std::move(response.body);
}

bool AssetSyncClient::binaryExists(std::string_view contentHash, std::string_view workspace) {
    const auto request = transport_.baseRequest(binaryPath(contentHash, workspace), "HEAD");
    const auto response = transport_.execute(request, workspace, true);
    // check() is not used because a missing binary is an ordinary answer here: 404 passes this
    // range test and gives false, and so does 500. A status such as 0 is raised as an error.
    if (response.status < 100 || response.status > 999) transport_.raise(SyncErrorKind::unexpectedResponse);
    return response.status == 200;
}

SyncSettingsPushResult AssetSyncClient::pushSettings(const AnyCodableMap& settings, int64_t modifiedAt,
                                                     std::string_view workspace) {
    // The body is complete before the exchange starts, so a non-finite double among the settings
    // throws with nothing sent.
    const json::JSONValue body(json::JSONObject{{"payload", anyCodableValuesJSON(settings)},
                                                {"modifiedAt", json::JSONValue::integer(modifiedAt)}});
    return SyncSettingsPushResult::decode(exchange(
        transport_.makeRequest(transport_.workspacePath(workspace, "/settings"), "POST", body), workspace));
}

SyncSettings AssetSyncClient::pullSettings(std::string_view workspace) {
    return SyncSettings::decode(
        exchange(transport_.makeGetRequest(transport_.workspacePath(workspace, "/settings"), std::nullopt),
                 workspace));
}

std::vector<RemoteWorkspaceDevice> AssetSyncClient::workspaceDevices(std::string_view workspace) {
    return RemoteWorkspaceDevices::decode(
               exchange(
                   transport_.makeGetRequest(transport_.workspacePath(workspace, "/devices"), std::nullopt),
                   workspace))
        .devices;
}

bool AssetSyncClient::heartbeatDevice(std::string_view deviceId, std::string_view deviceName,
                                      std::string_view workspace) {
    const json::JSONValue body(json::JSONObject{{"deviceId", json::JSONValue(deviceId)},
                                                {"deviceName", json::JSONValue(deviceName)}});
    // The answer needs a name of its own, because the object reference taken from it below must
    // not outlive it.
    const auto answer = exchange(
        transport_.makeRequest(transport_.workspacePath(workspace, "/devices/heartbeat"), "POST", body),
        workspace);
    const auto& object = coding::object(answer);
    bool success = false;
    object.forEach([&](const json::JSONText& name, const json::JSONValue& member) {
        const auto flag = member.boolValue();
        // The type test comes before the name test, so an answer with "success": true and "count":
        // 3 throws because of the 3.
        if (!flag) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(name));
        if (std::string_view(name) == "success") success = *flag;
    });
    return success;
}

// The table is named once for the whole list, so one call must not mix entities of different
// tables.
SyncPushResult AssetSyncClient::pushEntities(const std::vector<SyncEntityPayload>& entities,
                                             SyncEntityTable table, std::string_view workspace) {
    json::JSONArray list;
    list.reserve(entities.size());
    for (const auto& entity : entities)
        list.push_back(json::JSONValue(entity.dictionary));
    const json::JSONValue body(json::JSONObject{{"table", json::JSONValue(std::string(rawValue(table)))},
                                                {"entities", json::JSONValue(std::move(list))}});
    return SyncPushResult::decode(exchange(
        transport_.makeRequest(transport_.workspacePath(workspace, "/entities"), "POST", body), workspace));
}

// One answer carries collections, tags, clients and projects together, under a single since value.
SyncEntityPullResult AssetSyncClient::pullEntities(int64_t since, std::string_view workspace) {
    return SyncEntityPullResult::decode(exchange(
        transport_.makeGetRequest(transport_.workspacePath(workspace, "/entities"), since), workspace));
}

} // namespace kelvo::assets
