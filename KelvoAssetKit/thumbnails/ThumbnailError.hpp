// The thumbnail components' one error: a component built without a part it needs. Everything else they
// log and absorb.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::assets {

class ThumbnailError : public KelvoError {
public:
    enum class Kind { missingPart };
    ThumbnailError(Kind kind, const std::string& message)
        : KelvoError("thumbnails", kind, message)
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::assets
