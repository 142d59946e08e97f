// The freedesktop recent-files list ("recently-used.xbel" in the user's data folder), shared with the
// other programs of the desktop: entries are added and removed for this program only, and the file is
// replaced atomically. A file that does not parse is left alone.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "KelvoPreferences/SystemRecentDocuments.hpp"

namespace kelvo::preferences {

class XbelRecentDocuments : public SystemRecentDocuments {
public:
    struct Options {
        // Follows the data folder at each use (a test's override root applies).
        std::function<std::filesystem::path()> file = defaultFile;
        std::string applicationName = "KelvoCAD";
        std::string exec = "kelvocad %u";
        std::function<std::string(const std::filesystem::path&)> mimeType = defaultMimeType;
        std::function<std::chrono::system_clock::time_point()> clock = [] {
            return std::chrono::system_clock::now();
        };
    };

    XbelRecentDocuments();
    explicit XbelRecentDocuments(Options options);

    static std::filesystem::path defaultFile();
    // "application/x-kelvocad" for ".qvcad", else "application/octet-stream".
    static std::string defaultMimeType(const std::filesystem::path& document);
    // "file://" and the path with every byte but letters, digits and "-._~/" percent-encoded.
    static std::string fileURI(const std::filesystem::path& path);

    void noteNewRecentDocument(const std::filesystem::path& document) override;
    void clearRecentDocuments() override;

private:
    Options options_;
};

} // namespace kelvo::preferences
