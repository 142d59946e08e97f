/*
 * Builds the two sync exceptions: each hands KelvoError a domain name, its kind and a finished
 * text, and keeps kind, status and message as fields of its own. The two differ only in domain and
 * wording, one English, the other the German shown to the user. Each wording comes from its own
 * switch over the shared kinds, so a new kind needs a case in both.
 */
#include "KelvoAssetKit/sync/AssetSyncError.hpp"

namespace kelvo::assets {

namespace {

std::string syncErrorText(SyncErrorKind kind, long status, const std::string& message) {
    switch (kind) {
    case SyncErrorKind::serverError:
        return "sync service answered " + std::to_string(status) + (message.empty() ? "" : ": " + message);
    case SyncErrorKind::invalidURL:
        return "sync request address cannot be formed or is refused";
    case SyncErrorKind::unexpectedResponse:
        return "sync service gave no HTTP answer";
    }
    return {};
}

// The version sync status shows these texts to the user.
std::string versionSyncErrorText(SyncErrorKind kind, long status, const std::string& message) {
    switch (kind) {
    case SyncErrorKind::serverError:
        return "Der Sync-Dienst antwortete mit HTTP " + std::to_string(status) +
               (message.empty() ? "" : ": " + message);
    case SyncErrorKind::invalidURL:
        return "Ungültige Sync-Adresse: nur https, oder http zu 127.0.0.1, ::1 oder localhost; der "
               "Workspace darf nicht leer, \u201E.\u201C oder \u201E..\u201C sein.";
    case SyncErrorKind::unexpectedResponse:
        return "Der Sync-Dienst gab keine HTTP-Antwort.";
    }
    return {};
}

} // namespace

// The base is initialised before the members, so the text is built from `message` while it is
// still whole; only then does the field take it by move.
AssetSyncError::AssetSyncError(Kind kind, long status, std::string message)
    : KelvoError("assetSync", kind, syncErrorText(kind, status, message))
    , kind(kind)
    , status(status)
    , message(std::move(message)) {}

VersionSyncError::VersionSyncError(Kind kind, long status, std::string message)
    : KelvoError("versionSync", kind, versionSyncErrorText(kind, status, message))
    , kind(kind)
    , status(status)
    , message(std::move(message)) {}

} // namespace kelvo::assets
