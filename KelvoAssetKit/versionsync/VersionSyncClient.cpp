#include "KelvoAssetKit/versionsync/VersionSyncClient.hpp"

namespace kelvo::assets {

namespace version_sync_client {
template <typename T> json::JSONValue dictionaries(const std::vector<T>& records) {
    json::JSONArray out;
    out.reserve(records.size());
    for (const auto& record : records)
        out.push_back(record.dictionary());
    return json::JSONValue(std::move(out));
}
} // namespace version_sync_client

VersionSyncClient::VersionSyncClient(SyncTransport::Settings settings)
    : transport_(std::move(settings), SyncTransport::Flavour::version) {}

json::JSONValue VersionSyncClient::exchange(const platform::HttpRequest& request,
                                            std::string_view workspace) {
    const auto response = transport_.execute(request, workspace, true);
    transport_.check(response);
    return json::JSONValue::parse(response.body);
}

SyncVersionsPushResult VersionSyncClient::pushVersions(const std::vector<SyncDocumentPayload>& documents,
                                                       const std::vector<SyncVersionPayload>& versions,
                                                       std::string_view workspaceIdentifier) {
    // Both arrays always, also when one is empty.
    const json::JSONValue body(json::JSONObject{{"documents", version_sync_client::dictionaries(documents)},
                                                {"versions", version_sync_client::dictionaries(versions)}});
    const auto path = transport_.workspacePath(workspaceIdentifier, "/versions");
    return SyncVersionsPushResult::decode(
        exchange(transport_.makeRequest(path, "POST", body), workspaceIdentifier));
}

RemoteVersionsPull VersionSyncClient::pullVersions(int64_t since, std::string_view workspaceIdentifier) {
    const auto path = transport_.workspacePath(workspaceIdentifier, "/versions");
    return RemoteVersionsPull::decode(exchange(transport_.makeGetRequest(path, since), workspaceIdentifier));
}

SyncApprovalsPushResult
VersionSyncClient::pushApprovals(const std::vector<SyncApprovalRoundPayload>& rounds,
                                 const std::vector<SyncApprovalCommentPayload>& comments,
                                 std::string_view workspaceIdentifier) {
    const json::JSONValue body(json::JSONObject{{"approvalRounds", version_sync_client::dictionaries(rounds)},
                                                {"comments", version_sync_client::dictionaries(comments)}});
    const auto path = transport_.workspacePath(workspaceIdentifier, "/approvals");
    return SyncApprovalsPushResult::decode(
        exchange(transport_.makeRequest(path, "POST", body), workspaceIdentifier));
}

RemoteApprovalsPull VersionSyncClient::pullApprovals(int64_t since, std::string_view workspaceIdentifier) {
    const auto path = transport_.workspacePath(workspaceIdentifier, "/approvals");
    return RemoteApprovalsPull::decode(exchange(transport_.makeGetRequest(path, since), workspaceIdentifier));
}

} // namespace kelvo::assets
