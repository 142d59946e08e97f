#include "KelvoAssetKit/versionsync/WorkspaceSyncConnection.hpp"

#include "KelvoPlatform/HttpClient.hpp"

#include <algorithm>

namespace kelvo::assets {

namespace workspace_sync_connection {

bool isWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point starting at `at` and its length in bytes; a stray byte counts as itself.
std::pair<char32_t, size_t> codePoint(std::string_view text, size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    const size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (length == 1 || at + length > text.size()) return {b, 1};
    char32_t c = b & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {c, length};
}

} // namespace workspace_sync_connection

std::string trimmedWhitespace(std::string_view text) {
    namespace wsc = workspace_sync_connection;
    // Walk forward once, remembering where the last non-space character ends.
    size_t begin = text.size();
    size_t end = 0;
    for (size_t at = 0; at < text.size();) {
        const auto [c, length] = wsc::codePoint(text, at);
        if (!wsc::isWhitespace(c)) {
            begin = std::min(begin, at);
            end = at + length;
        }
        at += length;
    }
    return begin >= end ? std::string() : std::string(text.substr(begin, end - begin));
}

bool WorkspaceSyncConnection::isConfigured() const {
    if (trimmedWhitespace(workspaceIdentifier).empty()) return false;
    return !trimmedWhitespace(accessKey).empty() || !trimmedWhitespace(sessionToken).empty();
}

std::string WorkspaceSyncConnection::pickerTitle() const {
    if (auto name = trimmedWhitespace(displayName); !name.empty()) return name;
    if (auto workspace = trimmedWhitespace(workspaceIdentifier); !workspace.empty()) return workspace;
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
