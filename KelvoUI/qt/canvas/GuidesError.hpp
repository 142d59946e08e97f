// Thrown when a stored guide or margin record cannot be read or written; nothing partial is produced.
#pragma once

#include <string>

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::ui {

class GuidesError : public KelvoError {
public:
    enum class Kind { missingKey, typeMismatch, unknownCase, nonFinite };
    GuidesError(Kind kind, const std::string& message, std::string pfad = {})
        : KelvoError("guides", kind, message, std::move(pfad))
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::ui
