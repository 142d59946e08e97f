/*
 * Encodes a surface as PNG, names the file by a digest of those bytes and reads it back by that
 * name. store() runs offloaded(), fnv1aHex() and fileFor() in turn, and writes only when the same
 * bytes are not already on disk. The returned key is all that load() and contains() need: no index
 * is kept in memory, so another cache on the same folder finds the files too.
 */
#include "KelvoUI/qt/canvas/PixelOffloadCache.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "KelvoPlatform/AtomicFile.hpp"

namespace kelvo::ui {

namespace {

// A key names a file directly in the folder: one with a path separator (or a NUL, which the file
// system would cut the name at) could reach elsewhere, so it finds nothing.
bool isPlainKey(std::string_view key) {
    return key.find('/') == std::string_view::npos && key.find('\0') == std::string_view::npos;
}

// None stands for a missing file, a folder or a failed read; an empty regular file gives an empty
// string instead, so callers can tell the two apart.
std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace

json::JSONValue RasterOffloadRef::json() const {
    return json::JSONObject{{"width", json::JSONValue::integer(width)},
                            {"height", json::JSONValue::integer(height)},
                            {"byteCount", json::JSONValue::integer(byteCount)}};
}

std::optional<RasterOffloadRef> RasterOffloadRef::fromJSON(const json::JSONValue& value) {
    const auto* o = value.asObject();
    if (!o) return std::nullopt;
    // A missing key and a value that is not a number both end as none, and a single none makes the
    // whole decoding fail.
    auto integer = [&](std::string_view name) -> std::optional<int64_t> {
        const auto* v = o->get(name);
        return v && v->asNumber() ? v->asNumber()->intValue() : std::nullopt;
    };
    const auto w = integer("width"), h = integer("height"), n = integer("byteCount");
    if (!w || !h || !n) return std::nullopt;
    return RasterOffloadRef{*w, *h, *n};
}

std::optional<OffloadedSurface> offloaded(const RasterSurface& surface) {
    auto png = surface.pngData();
    if (!png) return std::nullopt;
    // The size has to be read before the return below moves the bytes out of png.
    const RasterOffloadRef reference{surface.width(), surface.height(), static_cast<int64_t>(png->size())};
    return OffloadedSurface{reference, std::move(*png)};
}

PixelOffloadCache::PixelOffloadCache(std::filesystem::path directory)
    : directory_(std::move(directory)) {
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
}

std::string PixelOffloadCache::fnv1aHex(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    // The unsigned type matters: a signed char of 0xFF would widen to 64 set bits and change the
    // upper half of the digest. The multiplication relies on unsigned wrap-around at 64 bits.
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string key;
    // Digits come out lowest first, hence the insert at the front: 0x1a2 grows as "2", "a2",
    // "1a2". Testing at the end makes a digest of 0 the key "0" instead of an empty one.
    do {
        key.insert(key.begin(), digits[h & 0xf]);
        h >>= 4;
    } while (h != 0);
    return key;
}

std::optional<std::filesystem::path> PixelOffloadCache::fileFor(std::string_view key) const {
    if (!isPlainKey(key)) return std::nullopt;
    return directory_ / (std::string(key) + ".png");
}

StoredSurface PixelOffloadCache::store(const RasterSurface& surface) const {
    auto encoded = offloaded(surface);
    if (!encoded)
        throw PixelOffloadError(PixelOffloadError::Kind::encodingFailed,
                                "Malfläche nicht als PNG kodierbar: " + std::to_string(surface.width()) +
                                    " × " + std::to_string(surface.height()));
    StoredSurface stored{encoded->reference, fnv1aHex(encoded->data)};
    // Dereferenced without a check because a hex key holds neither a slash nor a NUL, so fileFor()
    // yields a path.
    const auto path = *fileFor(stored.key);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const auto existing = readWhole(path);
        // An unreadable file is none here: it compares unequal, skips the collision test as well
        // and goes on to the write.
        if (existing == encoded->data) return stored;
        // A file that still matches its name holds other content with the same digest: keep it.
        if (existing && fnv1aHex(*existing) == stored.key)
            throw PixelOffloadError(PixelOffloadError::Kind::digestCollision,
                                    "Anderes Bild mit gleichem Schlüssel: " + path.string());
        // Otherwise it is damaged and replaced below.
    }
    platform::AtomicFile::write(path, encoded->data);
    return stored;
}

std::optional<RasterSurface> PixelOffloadCache::load(std::string_view key) const {
    const auto path = fileFor(key);
    if (!path) return std::nullopt;
    const auto bytes = readWhole(*path);
    if (!bytes) return std::nullopt;
    return RasterSurface::fromPNGData(*bytes);
}

// True does not promise that load() succeeds: a folder or a damaged file of that name also counts
// as present. An error during the check counts as absent.
bool PixelOffloadCache::contains(std::string_view key) const {
    const auto path = fileFor(key);
    std::error_code ec;
    return path && std::filesystem::exists(*path, ec);
}

} // namespace kelvo::ui
