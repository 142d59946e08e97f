// Rendered thumbnails kept as image files on disk, keyed by the source file's path, its modification time
// and the requested size, so a thumbnail is made again only when the file changed or another size is asked
// for. Holds no images in memory; calls on one cache run one at a time.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvo::assets {

class ThumbnailCacheError : public KelvoError {
public:
    enum class Kind { writeFailed, listFailed, removeFailed };
    ThumbnailCacheError(Kind kind, std::error_code code, const std::string& message, std::string context)
        : KelvoError("thumbnailCache", kind, message, std::move(context))
        , kind(kind)
        , code(code) {}
    Kind kind;
    std::error_code code;
};

class ThumbnailCache {
public:
    // Sizes are in pixels; only their integral parts take part in the key.
    struct Size {
        double width = 0;
        double height = 0;
    };

    // Used for files without a readable modification time; never changes (0001-01-01 UTC).
    static constexpr double fixedPastDate = -62135596800.0;

    // Without a folder: <caches>/<suite>/Thumbnails. The folder is created with its parents; a failure
    // only makes later lookups miss and stores throw.
    explicit ThumbnailCache(std::optional<std::filesystem::path> directory);
    static ThumbnailCache& shared();
    static std::filesystem::path defaultDirectory();

    const std::filesystem::path& cacheDirectory() const { return directory_; }

    // The stored file for the source at this size, or none when there is none.
    std::optional<std::filesystem::path> cachedImageURL(const std::filesystem::path& source, Size size) const;
    // Writes the data atomically; throws writeFailed.
    void store(std::string_view data, const std::filesystem::path& source, Size size);
    // The thumbnail repository's own folder inside the default one; cleanup and clear leave it alone:
    // removing it would leave the repository's rows naming pictures that are gone.
    static constexpr std::string_view repositoryFolder = "Assets";

    // Removes every file and folder created more than maximumAge seconds ago (a folder with all it holds);
    // hidden entries and the repository's folder stay. Ignores every error.
    void cleanup(double maximumAgeSeconds);
    // Removes everything inside the folder but the repository's folder; throws listFailed, or removeFailed
    // at the first item that cannot be removed (the rest stays).
    void clear();

    // URL-safe Base64 without padding of "path|mtime|WxH". It grows with the path: a key too long for a
    // file name makes store fail with the file system's error, and lookups of that file miss.
    static std::string cacheKey(const std::filesystem::path& source, Size size);
    // <folder>/<first two characters of the key>/<key>.jpg
    std::filesystem::path location(std::string_view key) const;

    // Seconds since 1970 as written in keys: the shortest text that reads back to the value, ".0" added
    // to an integral one.
    static std::string secondsText(double seconds);
    // The birth time of the file when the file system keeps one, else its modification time; none when
    // the file cannot be examined.
    static std::optional<double> creationTime(const std::filesystem::path& path);

private:
    std::filesystem::path directory_;
    mutable std::mutex mutex_;
};

} // namespace kelvo::assets
