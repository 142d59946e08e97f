/*
 * Forms, sends and checks the HTTP requests of the sync clients, with the flavour deciding which
 * exception type they throw. The constructor judges the base address once; requestAddress then
 * refuses every request if it was found unusable. A request is built by makeRequest,
 * makeGetRequest or baseRequest, sent by execute and judged by check, which the caller must call
 * itself. When allowed, execute renews the session once after a 401 or 403 and repeats the
 * request. The session token is the one setting that changes later, so it is read and written
 * under tokenLock_.
 */
#include "KelvoAssetKit/sync/SyncTransport.hpp"

#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/HttpClient.hpp"

#include <algorithm>

namespace kelvo::assets {

namespace {

// Both parts are in lower case, and the host is without port or brackets, so they can be compared
// as plain text.
struct BaseURL {
    std::string scheme;
    std::string host;
};

// Scheme and host of "scheme://host[:port][/path]"; none for anything else. Only the version
// client's address may carry a query and a fragment (they stay around the appended path).
// User info is refused for every client: "https://sync.example.org@other.example" names the host
// other.example, so the access key and session token would go to a host the address only seems
// not to name.
std::optional<BaseURL> splitBase(std::string_view url, bool queryAndFragment) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
    // Without a query or fragment allowed, an "@" anywhere is refused. With them allowed it may
    // stand in the path or query, and the authority is tested separately below.
    if (url.find_first_of(queryAndFragment ? " \t\r\n" : "?#@ \t\r\n") != std::string_view::npos)
        return std::nullopt;
    BaseURL base{asciiKlein(url.substr(0, schemeEnd)), {}};
    std::string_view authority = url.substr(schemeEnd + 3);
    // Cut at the first delimiter, so a colon or "@" further on is not taken for part of the host.
    // With no delimiter the whole rest is the authority.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    if (!authority.empty() && authority.front() == '[') {
        // An IPv6 host contains colons itself, so it is read up to its bracket: "[::1]:8080" gives
        // "::1", the form isLoopback knows.
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        base.host = asciiKlein(authority.substr(1, close - 1));
    } else {
        base.host = asciiKlein(authority.substr(0, authority.find(':')));
    }
    if (base.host.empty()) return std::nullopt;
    return base;
}

// An exact comparison that relies on splitBase having lower-cased the host. No name is resolved,
// and other addresses of the 127 range do not count.
bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

// Header names ignore case, so every spelling of the name is removed before the new value is
// added. Without that, the repeat in execute would carry both the old and the new token.
void setHeader(platform::HttpRequest& request, std::string_view name, std::string value) {
    const std::string key = asciiKlein(name);
    std::erase_if(request.headers, [&](const auto& header) { return asciiKlein(header.first) == key; });
    request.headers.emplace_back(std::string(name), std::move(value));
}

} // namespace

SyncTransport::SyncTransport(Settings settings, Flavour flavour)
    : settings_(std::move(settings))
    , flavour_(flavour) {
    // Credentials go over TLS only; plain http stays for a server on this machine.
    if (const auto base = splitBase(settings_.baseURL, flavour_ == Flavour::version)) {
        // An unusable address does not throw here; the verdict is kept for requestAddress.
        // loopback_ also decides in options whether plain http is allowed.
        loopback_ = isLoopback(base->host);
        baseValid_ = base->scheme == "https" || (base->scheme == "http" && loopback_);
    }
}

// Returns a copy made under the lock, since another thread may replace the token at any moment.
std::string SyncTransport::sessionToken() const {
    std::lock_guard guard(tokenLock_);
    return settings_.sessionToken;
}

void SyncTransport::setSessionToken(std::string token) {
    std::lock_guard guard(tokenLock_);
    settings_.sessionToken = std::move(token);
}

// Never returns: each flavour ends in a throw. Callers rely on this and go straight on after it.
void SyncTransport::raise(SyncErrorKind kind, long status, std::string message) const {
    if (flavour_ == Flavour::version) throw VersionSyncError(kind, status, std::move(message));
    if (flavour_ == Flavour::sharedDirectory) {
        using Shared = SharedDirectoryError::Kind;
        // The shared-directory errors have fewer counterparts, so every kind but these two becomes
        // unexpectedResponse.
        const Shared shared = kind == SyncErrorKind::serverError  ? Shared::serverError
                              : kind == SyncErrorKind::invalidURL ? Shared::invalidURL
                                                                  : Shared::unexpectedResponse;
        throw SharedDirectoryError(shared, status, std::move(message));
    }
    throw AssetSyncError(kind, status, std::move(message));
}

std::string SyncTransport::segment(std::string_view text) const {
    // Any of these as a segment would change which resource the path names, and encoding does not
    // help against that.
    if (text.empty() || text == "." || text == "..") raise(SyncErrorKind::invalidURL);
    return platform::percentEncoded(text);
}

// Only the workspace is encoded here. The suffix is appended as it stands, so callers pass its
// variable parts through segment first.
std::string SyncTransport::workspacePath(std::string_view workspace, std::string_view suffix) const {
    return "/v1/sync/workspaces/" + segment(workspace) + std::string(suffix);
}

std::string SyncTransport::requestAddress(const std::string& path, std::optional<int64_t> since) const {
    if (!baseValid_) raise(SyncErrorKind::invalidURL);
    std::string_view base = settings_.baseURL;
    // The path goes between the base's own path and its query and fragment; "since" replaces the
    // query.
    const size_t fragmentAt = std::min(base.find('#'), base.size());
    const std::string_view fragment = base.substr(fragmentAt);
    // Bounded by the fragment, because a "?" after "#" belongs to the fragment. A base ending in
    // "/api/?k=1#f" with the path "/v1/x" ends as "/api/v1/x?k=1#f", and with since 5 as
    // "/api/v1/x?since=5#f".
    const size_t queryAt = std::min(base.find('?'), fragmentAt);
    const std::string_view query = base.substr(queryAt, fragmentAt - queryAt);
    base = base.substr(0, queryAt);
    // One slash at the seam.
    if (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::string address = std::string(base) + path;
    if (since)
        address += "?since=" + std::to_string(*since);
    else
        address += query;
    address += fragment;
    return address;
}

platform::HttpRequestOptions SyncTransport::options() const {
    platform::HttpRequestOptions o;
    // An idle limit, not a cap on a long download.
    o.connectTimeout = std::chrono::seconds(60);
    // A transfer ends only after staying below one byte per second for 60 seconds, so a slow but
    // moving one goes on.
    o.lowSpeedBytesPerSecond = 1;
    o.lowSpeedTime = std::chrono::seconds(60);
    o.allowPlainHttp = loopback_;
    // Key and token never follow a redirect to another host.
    o.maxRedirects = 0;
    return o;
}

platform::HttpRequest SyncTransport::baseRequest(const std::string& path, std::string method,
                                                 std::optional<int64_t> since) const {
    platform::HttpRequest request;
    request.method = std::move(method);
    request.address = requestAddress(path, since);
    setHeader(request, syncAccessKeyHeader, settings_.accessKey);
    // The token is fetched once, so the value tested is the value sent even if another thread
    // changes it. An empty token sends no header.
    if (auto token = sessionToken(); !token.empty())
        setHeader(request, syncSessionTokenHeader, std::move(token));
    return request;
}

platform::HttpRequest SyncTransport::makeRequest(const std::string& path, std::string method,
                                                 const std::optional<json::JSONValue>& body) const {
    // Serialised first: a body that cannot be written sends nothing.
    std::optional<std::string> text;
    if (body) text = body->serialized();
    auto request = baseRequest(path, std::move(method));
    // Set even without a body, as for a DELETE.
    request.headers.insert(request.headers.begin(), {"Content-Type", "application/json"});
    request.body = std::move(text);
    return request;
}

platform::HttpRequest SyncTransport::makeGetRequest(const std::string& path,
                                                    std::optional<int64_t> since) const {
    return baseRequest(path, "GET", since);
}

// Sends at most twice. The second answer is returned whatever its status, so a 401 that persists
// reaches check instead of starting another renewal. If the renewal itself fails, its exception
// leaves here in place of the first answer.
platform::HttpResponse SyncTransport::execute(const platform::HttpRequest& request,
                                              std::string_view workspace, bool allowRefresh) {
    const auto options = this->options();
    auto first = settings_.http.send(request, options);
    if (!allowRefresh || (first.status != 401 && first.status != 403) || !settings_.refreshCredentials)
        return first;
    refreshSession(workspace);
    // An empty renewed token leaves the copy with the first attempt's token header.
    auto again = request;
    setHeader(again, syncAccessKeyHeader, settings_.accessKey);
    if (auto token = sessionToken(); !token.empty())
        setHeader(again, syncSessionTokenHeader, std::move(token));
    return settings_.http.send(again, options);
}

void SyncTransport::check(const platform::HttpResponse& response) const {
    // A status outside this range means there was no usable HTTP answer, so it is not reported as
    // a server error with a number.
    if (response.status < 100 || response.status > 999) raise(SyncErrorKind::unexpectedResponse);
    if (response.succeeded()) return;
    // The body becomes the error's message only if it is valid UTF-8, which shows in validation
    // leaving it unchanged. Otherwise the message is built from the status, such as "HTTP 502".
    const bool utf8 = json::validUTF8(response.body) == response.body;
    raise(SyncErrorKind::serverError, response.status,
          utf8 ? response.body : "HTTP " + std::to_string(response.status));
}

// Needs refreshCredentials to be set, which execute tests before calling.
void SyncTransport::refreshSession(std::string_view workspace) {
    const auto& credentials = *settings_.refreshCredentials;
    json::JSONObject user{{"email", json::JSONValue(credentials.userEmail)},
                          {"name", json::JSONValue(credentials.userName)}};
    const json::JSONValue body(json::JSONObject{{"user", json::JSONValue(std::move(user))},
                                                {"deviceName", json::JSONValue(credentials.deviceName)}});
    platform::HttpRequest request;
    request.method = "POST";
    request.address = requestAddress(workspacePath(workspace, "/sessions"));
    // Built by hand without the session token, since that is what is being replaced.
    request.headers = {{"Content-Type", "application/json"},
                       {std::string(syncAccessKeyHeader), settings_.accessKey}};
    request.body = body.serialized();
    // Sent directly, so a renewal never renews itself.
    const auto response = settings_.http.send(request, options());
    // Checked and decoded before the token is stored, so a failed renewal throws and leaves the
    // old token in place.
    check(response);
    const auto answer = SessionRefreshResponse::decode(json::JSONValue::parse(response.body));
    setSessionToken(answer.token);
}

} // namespace kelvo::assets
