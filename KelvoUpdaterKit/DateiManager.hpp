// The file steps of an installation, one object so tests can make any of them fail. Every step throws
// std::filesystem::filesystem_error.
#pragma once

#include <filesystem>

namespace kelvo::update {

class DateiManager {
public:
    virtual ~DateiManager() = default;

    // Whether anything stands at the path, a dangling link included.
    virtual bool existiert(const std::filesystem::path& pfad) const;
    // The folder and its parents; an existing folder is fine.
    virtual void erstelleOrdner(const std::filesystem::path& ordner);
    // A copy of a file or folder tree at a free place: links stay links, modes are kept.
    virtual void kopiere(const std::filesystem::path& von, const std::filesystem::path& nach);
    // A rename to a free place; refused when something stands there.
    virtual void verschiebe(const std::filesystem::path& von, const std::filesystem::path& nach);
    // The entry and everything below it.
    virtual void entferne(const std::filesystem::path& pfad);
    // Into the user's trash. This one has none and refuses; the desktop layer brings the desktop's.
    virtual void inPapierkorb(const std::filesystem::path& pfad);

    static DateiManager& standard();
};

} // namespace kelvo::update
