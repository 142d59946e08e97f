// The asset library's client of the workspace sync service: joining, asset records and binaries,
// settings, devices and the shared entities. Each operation is one exchange, plus at most one session
// renewal and one repetition; operations block their thread and may run on several at once.
#pragma once

#include "KelvoAssetKit/sync/AnyCodable.hpp"
#include "KelvoAssetKit/sync/SyncAssetPayload.hpp"
#include "KelvoAssetKit/sync/SyncEntityPayload.hpp"
#include "KelvoAssetKit/sync/SyncTransport.hpp"
#include "KelvoAssetKit/sync/SyncWireRecords.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

// The four operations the asset sync engine needs from a transport.
class AssetSyncTransport {
public:
    virtual ~AssetSyncTransport() = default;
    virtual SyncPushResult pushAssets(const std::vector<SyncAssetPayload>& assets,
                                      std::string_view workspace) = 0;
    virtual SyncAssetPullResult pullAssets(int64_t since, std::string_view workspace) = 0;
    virtual SyncPushResult pushEntities(const std::vector<SyncEntityPayload>& entities, SyncEntityTable table,
                                        std::string_view workspace) = 0;
    virtual SyncEntityPullResult pullEntities(int64_t since, std::string_view workspace) = 0;
};

// Throws AssetSyncError, the HTTP layer's HttpError, json::JSONValue::ParseError and
// AssetDecodingError; nothing else changes than the session token, and only by a renewal.
class AssetSyncClient : public AssetSyncTransport {
public:
    explicit AssetSyncClient(SyncTransport::Settings settings);

    std::string sessionToken() const { return transport_.sessionToken(); }
    void setSessionToken(std::string token) { transport_.setSessionToken(std::move(token)); }

    SyncWorkspaceInfo joinWorkspace(std::string_view identifier);
    SyncPushResult pushAssets(const std::vector<SyncAssetPayload>& assets,
                              std::string_view workspace) override;
    SyncAssetPullResult pullAssets(int64_t since, std::string_view workspace) override;
    SyncBinaryUploadResult uploadBinary(const std::string& bytes, std::string_view contentHash,
                                        std::string_view workspace);
    std::string downloadBinary(std::string_view contentHash, std::string_view workspace);
    // True exactly for status 200; other statuses are no error.
    bool binaryExists(std::string_view contentHash, std::string_view workspace);
    // Entries without a value are left out of the payload.
    SyncSettingsPushResult pushSettings(const AnyCodableMap& settings, int64_t modifiedAt,
                                        std::string_view workspace);
    SyncSettings pullSettings(std::string_view workspace);
    std::vector<RemoteWorkspaceDevice> workspaceDevices(std::string_view workspace);
    // The answer's "success", false when absent; a member that is no boolean fails.
    bool heartbeatDevice(std::string_view deviceId, std::string_view deviceName, std::string_view workspace);
    // The payloads' maps as they stand; their table and id are not sent beside them.
    SyncPushResult pushEntities(const std::vector<SyncEntityPayload>& entities, SyncEntityTable table,
                                std::string_view workspace) override;
    SyncEntityPullResult pullEntities(int64_t since, std::string_view workspace) override;

private:
    json::JSONValue exchange(const platform::HttpRequest& request, std::string_view workspace);
    std::string binaryPath(std::string_view contentHash, std::string_view workspace) const;

    SyncTransport transport_;
};

} // namespace kelvo::assets
