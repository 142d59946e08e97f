// HTTP through libcurl: a GET body into memory or a download into a file, or any method with request
// headers and a body; with time-outs and the protocols a caller allows (HTTPS alone unless it says
// otherwise, redirects included).
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::platform {

class HttpError : public KelvoError {
public:
    enum class Kind {
        invalidAddress,   // not an address, or a scheme the request does not allow
        connectionFailed, // no connection, name not resolved, TLS refused
        timedOut,         // a time-out or the low-speed limit ended the transfer
        transferFailed,   // anything else the transfer reported
        fileFailed,       // the target file could not be written
    };
    HttpError(Kind kind, const std::string& message, std::string address, int curlCode = 0);
    Kind kind;
    // libcurl's CURLcode of the failed transfer; 0 when the failure was found before curl ran.
    int curlCode;
};

struct HttpRequestOptions {
    std::chrono::seconds connectTimeout{30};
    // Whole transfer; none for downloads whose length is not known.
    std::optional<std::chrono::seconds> totalTimeout;
    // The transfer ends when it stays below lowSpeedBytesPerSecond for lowSpeedTime (0 switches off).
    long lowSpeedBytesPerSecond = 0;
    std::chrono::seconds lowSpeedTime{0};
    // Plain http is refused unless allowed (local test servers, never a real update server).
    bool allowPlainHttp = false;
    // 0: a redirect is not followed but answered as it is (its status and body).
    int maxRedirects = 5;
};

struct HttpRequest {
    std::string method = "GET"; // "HEAD" asks for no body
    std::string address;
    // Sent in this order; curl's own Content-Type and Expect are left out.
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent as it is, also when empty; none sends no body.
    std::optional<std::string> body;
};

struct HttpResponse {
    long status = 0;
    std::string body;
    bool succeeded() const { return status >= 200 && status <= 299; }
};

class HttpClient {
public:
    struct Configuration {
        // Certificates trusted in place of the system's (a test's own authority).
        std::optional<std::filesystem::path> caFile;
    };

    HttpClient() = default;
    explicit HttpClient(Configuration configuration)
        : configuration_(std::move(configuration)) {}

    // The process's default client: the system's trusted certificates.
    static const HttpClient& shared();

    // Blocks until the answer is complete; any status is an answer. Throws HttpError.
    HttpResponse get(const std::string& address, const HttpRequestOptions& options = {}) const;
    // Any method: blocks until the answer is complete; any status is an answer. Throws HttpError.
    HttpResponse send(const HttpRequest& request, const HttpRequestOptions& options = {}) const;
    // Streams the body into target (created or truncated, mode 0600) and returns the status; the
    // file holds whatever the server sent, also for a refused status. Throws HttpError.
    long download(const std::string& address, const std::filesystem::path& target,
                  const HttpRequestOptions& options = {}) const;

private:
    Configuration configuration_;
};

// A URL query component: everything but letters, digits and "-._~" as %XX.
std::string percentEncoded(std::string_view text);

} // namespace kelvo::platform
