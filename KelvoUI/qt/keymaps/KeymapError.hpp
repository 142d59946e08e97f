// The error of the keymap layer: unreadable keymap JSON or file, or an export that is no text.
#pragma once

#include <string>

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::ui {

class KeymapError : public KelvoError {
public:
    enum class Kind {
        // The bytes are no JSON.
        notJSON,
        // JSON, but a member is missing or of the wrong type, or a number is out of range.
        invalidFormat,
        // The exported keymap is no UTF-8 text.
        encodingFailed,
        // A keymap file that cannot be read or is larger than an import accepts.
        unreadableFile,
    };
    KeymapError(Kind kind, const std::string& message, std::string context)
        : KelvoError("keymap", kind, message, std::move(context))
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::ui
