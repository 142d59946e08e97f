// Failures of a shared folder on disk while it is scanned: the text names the item and the system's
// reason.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::assets {

class SharedFolderError : public KelvoError {
public:
    enum class Kind {
        unreadable, // an item of the folder cannot be examined or read; `path` and `systemError` say which
    };

    SharedFolderError(Kind kind, std::string path, int systemError);

    Kind kind;
    std::string path; // relative to the folder
    int systemError;  // the errno
};

} // namespace kelvo::assets
