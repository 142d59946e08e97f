// The desktop's own list of recent documents, behind a small interface so tests and other desktops
// can stand in.
#pragma once

#include <filesystem>

namespace kelvo::preferences {

class SystemRecentDocuments {
public:
    virtual ~SystemRecentDocuments() = default;
    // Never throw: the desktop's list is a courtesy, its failures are not the caller's.
    virtual void noteNewRecentDocument(const std::filesystem::path& document) = 0;
    // Removes only this program's entries.
    virtual void clearRecentDocuments() = 0;

    // The freedesktop list of the user (XbelRecentDocuments).
    static SystemRecentDocuments& standard();
};

} // namespace kelvo::preferences
