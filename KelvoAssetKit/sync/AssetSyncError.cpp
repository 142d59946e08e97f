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

} // namespace

AssetSyncError::AssetSyncError(Kind kind, long status, std::string message)
    : KelvoError("assetSync", kind, syncErrorText(kind, status, message))
    , kind(kind)
    , status(status)
    , message(std::move(message)) {}

VersionSyncError::VersionSyncError(Kind kind, long status, std::string message)
    : KelvoError("versionSync", kind, syncErrorText(kind, status, message))
    , kind(kind)
    , status(status)
    , message(std::move(message)) {}

} // namespace kelvo::assets
