// The failures of QR code generation and of reading a stored payload or level.
#pragma once

#include <string>

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::ui {

class QRCodeError : public KelvoError {
public:
    enum class Kind {
        // The payload text is no valid UTF-8.
        encodingFailed,
        // The encoder refused the data (too long for any symbol) or gave no symbol.
        generationFailed,
        // A stored record: a value of the wrong type, a required key missing, an unknown level letter.
        typeMismatch,
        keyNotFound,
        dataCorrupted,
    };
    QRCodeError(Kind kind, const std::string& message, std::string pfad)
        : KelvoError("qrcode", kind, message, std::move(pfad))
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::ui
