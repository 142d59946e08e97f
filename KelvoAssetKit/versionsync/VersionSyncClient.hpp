// The HTTP client of team version sync for one connection: two pushes and two pulls under
// "/v1/sync/workspaces/<workspace>/", the workspace one percent-encoded path segment. A request refused
// with 401 or 403 renews the session once, when refresh credentials were given, and is repeated once.
// Operations block their thread; only the session token changes, and only by a renewal.
#pragma once

#include "KelvoAssetKit/sync/SyncTransport.hpp"
#include "KelvoAssetKit/versionsync/SyncVersionPayload.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncAnswer.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

// What the version sync engine needs of the service.
class VersionSyncClientProtocol {
public:
    virtual ~VersionSyncClientProtocol() = default;
    virtual SyncVersionsPushResult pushVersions(const std::vector<SyncDocumentPayload>& documents,
                                                const std::vector<SyncVersionPayload>& versions,
                                                std::string_view workspaceIdentifier) = 0;
    virtual RemoteVersionsPull pullVersions(int64_t since, std::string_view workspaceIdentifier) = 0;
    virtual SyncApprovalsPushResult pushApprovals(const std::vector<SyncApprovalRoundPayload>& rounds,
                                                  const std::vector<SyncApprovalCommentPayload>& comments,
                                                  std::string_view workspaceIdentifier) = 0;
    virtual RemoteApprovalsPull pullApprovals(int64_t since, std::string_view workspaceIdentifier) = 0;
};

// Throws VersionSyncError (invalidURL also for a base URL that is neither https nor http to this
// machine, before anything is sent), the HTTP layer's HttpError with libcurl's code,
// json::JSONValue::ParseError and AssetDecodingError.
class VersionSyncClient final : public VersionSyncClientProtocol {
public:
    explicit VersionSyncClient(SyncTransport::Settings settings);

    std::string sessionToken() const { return transport_.sessionToken(); }
    void setSessionToken(std::string token) { transport_.setSessionToken(std::move(token)); }

    SyncVersionsPushResult pushVersions(const std::vector<SyncDocumentPayload>& documents,
                                        const std::vector<SyncVersionPayload>& versions,
                                        std::string_view workspaceIdentifier) override;
    RemoteVersionsPull pullVersions(int64_t since, std::string_view workspaceIdentifier) override;
    SyncApprovalsPushResult pushApprovals(const std::vector<SyncApprovalRoundPayload>& rounds,
                                          const std::vector<SyncApprovalCommentPayload>& comments,
                                          std::string_view workspaceIdentifier) override;
    RemoteApprovalsPull pullApprovals(int64_t since, std::string_view workspaceIdentifier) override;

private:
    json::JSONValue exchange(const platform::HttpRequest& request, std::string_view workspace);

    SyncTransport transport_;
};

} // namespace kelvo::assets
