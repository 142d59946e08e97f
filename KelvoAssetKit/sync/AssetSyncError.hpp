// Errors of the sync clients: an answer outside 2xx, a request address that cannot be formed or is
// refused, an answer that is no HTTP answer. Transport and decoding errors pass through unwrapped.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::assets {

enum class SyncErrorKind { serverError, invalidURL, unexpectedResponse };

class AssetSyncError : public KelvoError {
public:
    using Kind = SyncErrorKind;
    AssetSyncError(Kind kind, long status, std::string message);
    Kind kind;
    long status;         // serverError only
    std::string message; // serverError only: the body as text, or "HTTP <status>" when it is not UTF-8
};

// The same cases, raised by the version sync client.
class VersionSyncError : public KelvoError {
public:
    using Kind = SyncErrorKind;
    VersionSyncError(Kind kind, long status, std::string message);
    Kind kind;
    long status;
    std::string message;
};

} // namespace kelvo::assets
