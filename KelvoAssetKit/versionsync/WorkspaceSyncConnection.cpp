#include "KelvoAssetKit/versionsync/WorkspaceSyncConnection.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/HttpClient.hpp"

#include <algorithm>

namespace kelvo::assets {

bool WorkspaceSyncConnection::isConfigured() const {
    if (ohneLeerraum(workspaceIdentifier, Leerraum::mitZeilenumbruch).empty()) return false;
    return !ohneLeerraum(accessKey, Leerraum::mitZeilenumbruch).empty() ||
           !ohneLeerraum(sessionToken, Leerraum::mitZeilenumbruch).empty();
}

std::string WorkspaceSyncConnection::pickerTitle() const {
    if (auto name = std::string(ohneLeerraum(displayName, Leerraum::mitZeilenumbruch)); !name.empty())
        return name;
    if (auto workspace = std::string(ohneLeerraum(workspaceIdentifier, Leerraum::mitZeilenumbruch));
        !workspace.empty())
        return workspace;
    return "Profil";
}

std::unique_ptr<VersionSyncClient> WorkspaceSyncConnection::makeClient() const {
    SyncTransport::Settings settings;
    settings.baseURL = baseURL;
    settings.accessKey = accessKey;
    settings.sessionToken = sessionToken;
    settings.http = platform::HttpClient::shared();
    return std::make_unique<VersionSyncClient>(std::move(settings));
}

std::optional<WorkspaceSyncConnection> WorkspaceSyncProfileSet::activeProfile() const {
    if (activeID) {
        for (const auto& profile : profiles)
            if (profile.id == *activeID) return profile;
    }
    if (profiles.empty()) return std::nullopt;
    return profiles.front();
}

void WorkspaceSyncProfileSet::update(const WorkspaceSyncConnection& connection) {
    if (auto* existing = find(connection.id)) {
        *existing = connection;
        return;
    }
    profiles.push_back(connection);
    activeID = connection.id;
}

void WorkspaceSyncProfileSet::remove(const UUID& id) {
    std::erase_if(profiles, [&](const auto& profile) { return profile.id == id; });
    if (activeID == id) activeID = profiles.empty() ? std::nullopt : std::optional(profiles.front().id);
}

WorkspaceSyncConnection* WorkspaceSyncProfileSet::find(const UUID& id) {
    for (auto& profile : profiles)
        if (profile.id == id) return &profile;
    return nullptr;
}

} // namespace kelvo::assets
