// What a sync client sends to renew its session, and what the service answers.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <optional>
#include <string>
#include <utility>

namespace kelvo::assets {

// Made from its three texts in field order; none has a default.
struct SessionRefreshCredentials {
    SessionRefreshCredentials(std::string userEmail, std::string userName, std::string deviceName)
        : userEmail(std::move(userEmail))
        , userName(std::move(userName))
        , deviceName(std::move(deviceName)) {}

    std::string userEmail;
    std::string userName;
    std::string deviceName;

    bool operator==(const SessionRefreshCredentials&) const = default;
};

struct SessionRefreshResponse {
    std::string token;
    std::string role;
    std::optional<std::string> expiresAt;

    // "token" and "role" required; throws AssetDecodingError.
    static SessionRefreshResponse decode(const json::JSONValue& json);
};

} // namespace kelvo::assets
