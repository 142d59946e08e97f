// Thrown when a stored print settings record cannot be read; nothing is filled in with defaults.
#pragma once

#include <string>

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::ui {

class KelvoPrintError : public KelvoError {
public:
    enum class Kind { notAnObject, missingKey, typeMismatch, unknownCase, invalidRange };
    KelvoPrintError(Kind kind, const std::string& message, std::string pfad = {})
        : KelvoError("print", kind, message, std::move(pfad))
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::ui
