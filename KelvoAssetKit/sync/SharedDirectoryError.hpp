// Errors of the shared-directory clients. The only text is the service's message of serverError.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::assets {

class SharedDirectoryError : public KelvoError {
public:
    enum class Kind {
        serverError,        // an answer outside 200 to 299 (the in-memory client's not-found answers too)
        invalidPath,        // a path that cannot be used; `text` holds it
        invalidContentHash, // a content hash of the wrong form, or bytes that do not match it; `text` holds
                            // it
        invalidURL,         // the request address cannot be formed or is refused
        unexpectedResponse, // no HTTP answer, or an identifier in the answer that names no UUID
    };

    static SharedDirectoryError serverError(long status, std::string message);
    static SharedDirectoryError invalidPath(std::string path);
    static SharedDirectoryError invalidContentHash(std::string hash);
    SharedDirectoryError(Kind kind, long status, std::string text);

    Kind kind;
    long status;      // serverError only
    std::string text; // serverError: the message; invalidPath, invalidContentHash: the path or hash

    bool operator==(const SharedDirectoryError& other) const {
        return kind == other.kind && status == other.status && text == other.text;
    }
};

} // namespace kelvo::assets
