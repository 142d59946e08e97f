// HTTP GET through libcurl: a body into memory or a download into a file, with time-outs and the
// protocols a caller allows (HTTPS alone unless it says otherwise, redirects included).
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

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
    HttpError(Kind kind, const std::string& message, std::string address);
    Kind kind;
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
    int maxRedirects = 5;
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
