#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"

namespace kelvo::assets {

namespace shared_directory_error {

// A C++ exception must answer what(); these plain diagnostic lines stand where the platform's generic
// error description would, and are never shown as the error's own message (that is `text` alone).
std::string description(SharedDirectoryError::Kind kind, long status, const std::string& text) {
    using Kind = SharedDirectoryError::Kind;
    switch (kind) {
    case Kind::serverError:
        return "shared-directory service answered " + std::to_string(status) +
               (text.empty() ? "" : ": " + text);
    case Kind::invalidPath:
        return "unusable shared-directory path";
    case Kind::invalidContentHash:
        return "content hash of the wrong form or not matching the bytes";
    case Kind::invalidURL:
        return "shared-directory request address cannot be formed or is refused";
    case Kind::unexpectedResponse:
        return "shared-directory service gave an unexpected answer";
    }
    return {};
}

} // namespace shared_directory_error

SharedDirectoryError::SharedDirectoryError(Kind kind, long status, std::string text)
    : KelvoError("sharedDirectory", kind, shared_directory_error::description(kind, status, text),
                 kind == Kind::invalidPath || kind == Kind::invalidContentHash ? text : std::string())
    , kind(kind)
    , status(status)
    , text(std::move(text)) {}

SharedDirectoryError SharedDirectoryError::serverError(long status, std::string message) {
    return SharedDirectoryError(Kind::serverError, status, std::move(message));
}

SharedDirectoryError SharedDirectoryError::invalidPath(std::string path) {
    return SharedDirectoryError(Kind::invalidPath, 0, std::move(path));
}

SharedDirectoryError SharedDirectoryError::invalidContentHash(std::string hash) {
    return SharedDirectoryError(Kind::invalidContentHash, 0, std::move(hash));
}

} // namespace kelvo::assets
