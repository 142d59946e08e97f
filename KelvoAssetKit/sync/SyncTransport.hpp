// What every sync client's request shares: the address under the base URL, the access-key and session
// headers, the answer check and one session renewal with one repetition. Requests block their thread;
// several may run at once, and the session token is guarded.
#pragma once

#include "KelvoAssetKit/sync/AssetSyncError.hpp"
#include "KelvoAssetKit/sync/SessionRefreshCredentials.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/HttpClient.hpp"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets {

// One header name for every sync client.
inline constexpr std::string_view syncAccessKeyHeader = "X-Kelvo-Access-Key";
inline constexpr std::string_view syncSessionTokenHeader = "X-Kelvo-Session-Token";

class SyncTransport {
public:
    // Which client's error type the transport raises.
    enum class Flavour { asset, version, sharedDirectory };

    struct Settings {
        // https only; plain http is refused unless the host is 127.0.0.1, ::1 or localhost.
        std::string baseURL;
        std::string accessKey;
        std::string sessionToken;
        // None: the client never renews.
        std::optional<SessionRefreshCredentials> refreshCredentials;
        platform::HttpClient http;
    };

    SyncTransport(Settings settings, Flavour flavour);

    std::string sessionToken() const;
    void setSessionToken(std::string token);

    // One path segment: letters, digits and "-._~" stay, every other byte (also "/") becomes %XX;
    // "", "." and ".." are invalidURL.
    std::string segment(std::string_view text) const;
    // "/v1/sync/workspaces/" + the workspace as one segment + suffix (whose own segments the caller
    // has made with segment).
    std::string workspacePath(std::string_view workspace, std::string_view suffix) const;

    // Throws invalidURL for a refused or malformed base URL. A JSON body is sent compact.
    platform::HttpRequest makeRequest(const std::string& path, std::string method,
                                      const std::optional<json::JSONValue>& body) const;
    // "since" in decimal as the one query item, when given.
    platform::HttpRequest makeGetRequest(const std::string& path, std::optional<int64_t> since) const;
    // The settings shared by every request: address, access key and session token, no body.
    platform::HttpRequest baseRequest(const std::string& path, std::string method,
                                      std::optional<int64_t> since = std::nullopt) const;

    // Sends; with renewal allowed, a 401 or 403 and credentials present, renews once and repeats the
    // request once, returning that answer whatever it is. Transport errors pass through.
    platform::HttpResponse execute(const platform::HttpRequest& request, std::string_view workspace,
                                   bool allowRefresh);
    // Throws serverError outside 200 to 299, unexpectedResponse for no HTTP status.
    void check(const platform::HttpResponse& response) const;
    // Replaces the session token only when the renewal succeeds.
    void refreshSession(std::string_view workspace);

    [[noreturn]] void raise(SyncErrorKind kind, long status = 0, std::string message = {}) const;

private:
    std::string requestAddress(const std::string& path, std::optional<int64_t> since = std::nullopt) const;
    platform::HttpRequestOptions options() const;

    Settings settings_;
    Flavour flavour_;
    bool loopback_ = false;
    bool baseValid_ = false;
    mutable std::mutex tokenLock_;
};

} // namespace kelvo::assets
