// The shared-directory client of one workspace over HTTP. Requests are formed and checked as the asset
// sync client's (https unless the host is loopback, identifiers and hashes as single encoded path
// segments, the access-key and session headers, an idle timeout, no redirects), but a session is never
// renewed and nothing is sent twice: 401 and 403 are serverError like any other status.
// Throws SharedDirectoryError, the HTTP layer's HttpError, json::JSONValue::ParseError and
// AssetDecodingError. Operations block their thread and may run on several at once.
#pragma once

#include "KelvoAssetKit/sync/SharedDirectoryClientProtocol.hpp"
#include "KelvoAssetKit/sync/SyncTransport.hpp"

namespace kelvo::assets {

class SharedDirectoryClient : public SharedDirectoryClientProtocol {
public:
    // The settings' renewal credentials are not used.
    SharedDirectoryClient(SyncTransport::Settings settings, std::string workspaceIdentifier);

    const std::string& workspaceIdentifier() const { return workspace_; }
    std::string sessionToken() const { return transport_.sessionToken(); }
    void setSessionToken(std::string token) { transport_.setSessionToken(std::move(token)); }

    // The project identifier is sent as given; the directory has a project only when it is a UUID.
    SharedDirectory createDirectory(const std::string& name,
                                    const std::optional<std::string>& projectIdentifier) override;
    std::vector<SharedDirectory> listDirectories() override;
    void deleteDirectory(const std::string& identifier) override;
    SharedDirectoryPushResult pushEntries(const std::string& directoryIdentifier,
                                          const std::vector<SharedDirectoryEntry>& entries) override;
    std::vector<SharedDirectoryEntry> pullEntries(const std::string& directoryIdentifier,
                                                  int64_t since) override;
    void uploadBinary(const std::string& contentHash, const std::string& data) override;
    // For a hash of 64 lower-case hex digits the bytes must have that SHA-256, else invalidContentHash.
    std::string downloadBinary(const std::string& contentHash) override;

private:
    std::string directoryPath(const std::string& identifier) const;
    std::string binaryPath(const std::string& contentHash) const;
    platform::HttpResponse send(const platform::HttpRequest& request);
    json::JSONValue exchange(const platform::HttpRequest& request);

    SyncTransport transport_;
    std::string workspace_;
};

// 64 lower-case hexadecimal digits.
bool isContentHash(std::string_view text);
// The SHA-256 of the bytes as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

} // namespace kelvo::assets
