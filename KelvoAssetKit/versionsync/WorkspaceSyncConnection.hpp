// A team-sync connection profile (service, workspace, credentials, last sync time) and the profiles of
// one scope with their active profile.
#pragma once

#include "KelvoAssetKit/versionsync/VersionSyncClient.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::assets {

// Made-up connections point at a sync service on this machine.
inline constexpr std::string_view defaultSyncBaseURL = "http://127.0.0.1:8080/v1";

// Made from all eight fields in field order; none has a default.
struct WorkspaceSyncConnection {
    WorkspaceSyncConnection(UUID id, std::string displayName, std::string baseURL,
                            std::string workspaceIdentifier, std::string accessKey, std::string sessionToken,
                            int64_t lastSyncTimestamp, bool secretsReadable)
        : id(id)
        , displayName(std::move(displayName))
        , baseURL(std::move(baseURL))
        , workspaceIdentifier(std::move(workspaceIdentifier))
        , accessKey(std::move(accessKey))
        , sessionToken(std::move(sessionToken))
        , lastSyncTimestamp(lastSyncTimestamp)
        , secretsReadable(secretsReadable) {}

    UUID id;
    std::string displayName;
    std::string baseURL;
    std::string workspaceIdentifier;
    std::string accessKey;
    std::string sessionToken;
    int64_t lastSyncTimestamp;
    // False when the secret store failed to give this profile's credentials at load.
    bool secretsReadable;

    // A trimmed workspace and a trimmed access key or session token; the base URL is not looked at.
    bool isConfigured() const;
    // The trimmed display name, else the trimmed workspace, else "Profil".
    std::string pickerTitle() const;
    // Without refresh credentials, on the shared HTTP client.
    std::unique_ptr<VersionSyncClient> makeClient() const;

    bool operator==(const WorkspaceSyncConnection&) const = default;
};

// Made from both fields; the empty set is empty() rather than a default.
struct WorkspaceSyncProfileSet {
    WorkspaceSyncProfileSet(std::optional<UUID> activeID, std::vector<WorkspaceSyncConnection> profiles)
        : activeID(activeID)
        , profiles(std::move(profiles)) {}
    // No active id and no profiles.
    static WorkspaceSyncProfileSet empty() { return WorkspaceSyncProfileSet(std::nullopt, {}); }

    std::optional<UUID> activeID;
    std::vector<WorkspaceSyncConnection> profiles;

    // The profile with the active id, else the first one.
    std::optional<WorkspaceSyncConnection> activeProfile() const;
    // Replaces the profile with the connection's id in place, or appends it and makes it active.
    void update(const WorkspaceSyncConnection& connection);
    // Removes every profile with the id; when it was active, the first remaining one becomes active.
    void remove(const UUID& id);
    WorkspaceSyncConnection* find(const UUID& id);

    bool operator==(const WorkspaceSyncProfileSet&) const = default;
};

} // namespace kelvo::assets
