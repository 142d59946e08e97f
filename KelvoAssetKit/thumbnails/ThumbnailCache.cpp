/*
 * Names, finds, writes and removes image files below one folder. Lookups and stores derive the
 * same key from the source's path, current modification time and size, so a changed time leads to
 * a new file while the older one stays until cleanup or clear takes it. These four operations each
 * hold the mutex throughout; the static helpers touch no shared state.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailCache.hpp"

#include "KelvoAssetKit/store/AssetCleanupService.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/UserDefaults.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cmath>

namespace kelvo::assets {

namespace fs = std::filesystem;

namespace thumbnail_cache {

// Nanoseconds are kept as a fraction, so edits within one second normally give different keys;
// near 1.7e9 a double steps by about 0.24 microseconds. A failed stat gives a constant, which
// keeps such a file's key the same from call to call.
double modificationTime(const fs::path& source) {
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0) return ThumbnailCache::fixedPastDate;
    return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
}

// Integral part as text; sizes beyond the 64-bit range or not finite count as 0.
std::string ganzzahl(double v) {
    // The limit lies just under 2^63, about 9.223e18, because converting a larger double to long
    // long is undefined. 256.9 gives "256", NaN gives "0".
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return "0";
    return std::to_string(static_cast<long long>(std::trunc(v)));
}

} // namespace thumbnail_cache

ThumbnailCache::ThumbnailCache(std::optional<fs::path> directory)
    : directory_(directory ? std::move(*directory) : defaultDirectory()) {
    std::error_code fehler;
    fs::create_directories(directory_, fehler);
}

ThumbnailCache& ThumbnailCache::shared() {
    static ThumbnailCache cache(std::nullopt);
    return cache;
}

fs::path ThumbnailCache::defaultDirectory() {
    // The thumbnail repository keeps its files in "Assets" inside this folder.
    return AssetCleanupService::defaultThumbnailDirectory().parent_path();
}

std::string ThumbnailCache::secondsText(double seconds) {
    char puffer[64];
    // Plain decimals up to 1e16, as modification times always are; exponents beyond.
    const bool dezimal = seconds == 0 || (std::fabs(seconds) < 1e16 && std::fabs(seconds) >= 1e-4);
    // Both forms are the shortest that read back exactly: 1700000000.5 stays as it is, while
    // 1700000000 has no point and gets ".0" below.
    const auto [ende, ec] =
        dezimal ? std::to_chars(puffer, puffer + sizeof puffer, seconds, std::chars_format::fixed)
                : std::to_chars(puffer, puffer + sizeof puffer, seconds);
    std::string text(puffer, ec == std::errc{} ? ende : puffer);
    if (dezimal && text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string ThumbnailCache::cacheKey(const fs::path& source, Size size) {
    const std::string text = source.string() + "|" + secondsText(thumbnail_cache::modificationTime(source)) +
                             "|" + thumbnail_cache::ganzzahl(size.width) + "x" +
                             thumbnail_cache::ganzzahl(size.height);
    std::string key = platform::UserDefaults::base64Encode(text);
    std::string sicher;
    sicher.reserve(key.size());
    // A '/' would split the file name into folders, so it becomes '_'; '+' becomes '-', and the
    // '=' padding carries no data.
    for (const char c : key) {
        if (c == '=') continue;
        sicher += c == '/' ? '_' : c == '+' ? '-' : c;
    }
    return sicher;
}

fs::path ThumbnailCache::location(std::string_view key) const {
    // A key beginning with "L2Eu" goes into the subfolder "L2".
    return directory_ / std::string(key.substr(0, 2)) / (std::string(key) + ".jpg");
}

std::optional<fs::path> ThumbnailCache::cachedImageURL(const fs::path& source, Size size) const {
    const std::lock_guard lock(mutex_);
    fs::path ort = location(cacheKey(source, size));
    std::error_code fehler;
    if (fs::exists(ort, fehler)) return ort;
    return std::nullopt;
}

void ThumbnailCache::store(std::string_view data, const fs::path& source, Size size) {
    const std::lock_guard lock(mutex_);
    const fs::path ort = location(cacheKey(source, size));
    std::error_code fehler;
    fs::create_directories(ort.parent_path(), fehler);
    try {
        platform::AtomicFile::write(ort, data);
    } catch (const platform::AtomicFileError& e) {
        throw ThumbnailCacheError(ThumbnailCacheError::Kind::writeFailed, e.code, e.what(), ort.string());
    }
}

std::optional<double> ThumbnailCache::creationTime(const fs::path& path) {
    struct statx sx {};
    // A symbolic link is examined itself, not its target. The mask checked below tells whether the
    // file system filled in the birth time.
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &sx) != 0)
        return std::nullopt;
    const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void ThumbnailCache::cleanup(double maximumAgeSeconds) {
    const std::lock_guard lock(mutex_);
    const double jetzt =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // With jetzt at 1000 and an age of 300 the limit is 700: an entry created at 699 goes, one at
    // exactly 700 stays.
    const double grenze = jetzt - maximumAgeSeconds;
    std::error_code fehler;
    fs::recursive_directory_iterator it(directory_, fs::directory_options::skip_permission_denied, fehler);
    if (fehler) return;
    for (const fs::recursive_directory_iterator ende; it != ende; it.increment(fehler)) {
        if (fehler) return;
        const fs::path pfad = it->path();
        if (pfad.filename().string().starts_with(".") || pfad == directory_ / repositoryFolder) {
            // Without this the next increment would still descend into the skipped folder and age
            // its contents.
            it.disable_recursion_pending();
            continue;
        }
        const std::optional<double> erstellt = creationTime(pfad);
        if (!erstellt || !(*erstellt < grenze)) continue;
        std::error_code entfernen;
        fs::remove_all(pfad, entfernen);
        // A folder comes before its contents, so a removed one must not be entered. When removal
        // fails, the walk goes on inside and tries the old entries singly.
        if (!entfernen) it.disable_recursion_pending();
    }
}

void ThumbnailCache::clear() {
    const std::lock_guard lock(mutex_);
    std::error_code fehler;
    // Collected first, so nothing is removed from a folder still being listed and a listing error
    // throws before anything is deleted.
    std::vector<fs::path> eintraege;
    for (fs::directory_iterator it(directory_, fehler), ende; !fehler && it != ende; it.increment(fehler))
        if (it->path().filename() != repositoryFolder) eintraege.push_back(it->path());
    if (fehler)
        throw ThumbnailCacheError(ThumbnailCacheError::Kind::listFailed, fehler,
                                  "cannot list the thumbnail folder: " + fehler.message(),
                                  directory_.string());
    for (const fs::path& eintrag : eintraege) {
        fs::remove_all(eintrag, fehler);
        if (fehler)
            throw ThumbnailCacheError(ThumbnailCacheError::Kind::removeFailed, fehler,
                                      "cannot remove a thumbnail: " + fehler.message(), eintrag.string());
    }
}

} // namespace kelvo::assets
