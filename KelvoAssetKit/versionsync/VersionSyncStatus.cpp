#include "KelvoAssetKit/versionsync/VersionSyncStatus.hpp"

#include "KelvoAssetKit/sync/AssetSyncError.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoPlatform/HttpClient.hpp"

#include <curl/curl.h>

namespace kelvo::assets {

namespace version_sync_status {
// Reaching the service failed for now; an aborted transfer or a TLS refusal is no such case.
bool isOfflineCode(int code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}
} // namespace version_sync_status

VersionSyncStatus VersionSyncStatus::from(const std::exception& error) {
    if (const auto* sync = dynamic_cast<const VersionSyncError*>(&error)) {
        if (sync->kind == SyncErrorKind::serverError) {
            if (sync->status == 401) return unauthorized();
            if (sync->status == 403) return forbidden();
            return server(sync->message.empty() ? "HTTP " + std::to_string(sync->status) : sync->message);
        }
    }
    if (const auto* http = dynamic_cast<const platform::HttpError*>(&error))
        if (version_sync_status::isOfflineCode(http->curlCode)) return offline();
    return server(errorText(error));
}

VersionSyncStatus VersionSyncStatus::from(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return from(e);
    } catch (...) {
        return server("Unbekannter Fehler.");
    }
}

std::string VersionSyncStatus::displayMessage() const {
    switch (kind_) {
    case Kind::ok:
        return "Versionen synchronisiert.";
    case Kind::server:
        return "Serverfehler: " + message_;
    case Kind::idle:
        return "Bereit.";
    case Kind::syncing:
        return "Synchronisiere \u2026";
    case Kind::unauthorized:
        return "Anmeldung abgelehnt (401) \u2013 Zugangsschlüssel oder Workspace prüfen.";
    case Kind::forbidden:
        return "Zugriff verweigert (403) \u2013 keine Berechtigung für diesen Workspace.";
    case Kind::offline:
        return "Netzwerk nicht erreichbar \u2013 später erneut versuchen.";
    case Kind::misconfigured:
        return "Team-Sync ist nicht konfiguriert.";
    }
    return {};
}

bool VersionSyncStatus::isError() const {
    return kind_ != Kind::ok && kind_ != Kind::idle && kind_ != Kind::syncing;
}

bool VersionSyncStatus::operator==(const VersionSyncStatus& other) const {
    if (kind_ != other.kind_) return false;
    if (kind_ == Kind::ok) return lastSyncTimestamp_ == other.lastSyncTimestamp_;
    if (kind_ == Kind::server) return message_ == other.message_;
    return true;
}

} // namespace kelvo::assets
