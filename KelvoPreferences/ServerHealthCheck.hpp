// One look at a server's health address: the stored server address followed by "/health", asked once
// with a plain GET over http or https. Only status 200 counts as healthy.
#pragma once

#include <string>
#include <string_view>

namespace kelvo::platform {
class HttpClient;
}

namespace kelvo::preferences {

struct ServerHealthResult {
    enum class Outcome { ok, unexpected, failed, invalidURL };
    Outcome outcome = Outcome::failed;
    // The answer's status (0 without an answer).
    long status = 0;
    // Why the request failed (only for failed).
    std::string errorDescription;

    bool operator==(const ServerHealthResult&) const = default;
};

// The address exactly as stored, then "/health".
std::string serverHealthAddress(std::string_view serverURL);

// Blocks for the whole request (30 s to connect, 60 s in all); call it off the main thread. A text
// that cannot be a URL (blanks, control or non-ASCII characters) is invalidURL; a missing or other
// scheme fails like an unreachable server. Never throws.
ServerHealthResult checkServerHealth(std::string_view serverURL, const platform::HttpClient& client);
ServerHealthResult checkServerHealth(std::string_view serverURL);

} // namespace kelvo::preferences
