// The error of the foreign keymap import: a recognised application whose files are not read, a file of
// no known kind, or a known kind that cannot be read.
#pragma once

#include <string>

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::ui {

class KeymapImportError : public KelvoError {
public:
    enum class Kind {
        // The file belongs to an application whose shortcut files are refused; `application` names it.
        unsupportedFormat,
        unknownFormat,
        // Recognised, but malformed, too large, or without any usable command.
        unreadableFile,
    };

    static KeymapImportError unsupportedFormat(std::string application) {
        return {Kind::unsupportedFormat, "keyboard-shortcut files of " + application + " cannot be imported",
                std::move(application)};
    }
    static KeymapImportError unknownFormat() {
        return {Kind::unknownFormat, "the file is no keyboard-shortcut file of a known kind", {}};
    }
    static KeymapImportError unreadableFile(const std::string& grund) {
        return {Kind::unreadableFile, "the keyboard-shortcut file cannot be read: " + grund, {}};
    }

    Kind kind;
    std::string application; // empty except for unsupportedFormat

    // Same kind, and for unsupportedFormat the same application.
    bool operator==(const KeymapImportError& other) const {
        return kind == other.kind && application == other.application;
    }

private:
    KeymapImportError(Kind kind, const std::string& message, std::string application)
        : KelvoError("keymapImport", kind, message, application)
        , kind(kind)
        , application(std::move(application)) {}
};

} // namespace kelvo::ui
