// Moves raster surfaces out of memory into PNG files named by the FNV-1a 64 digest of their bytes,
// one folder, files only added. Equal content is stored once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/qt/canvas/RasterSurface.hpp"

namespace kelvo::ui {

// What stays in memory of an offloaded surface; byteCount is the PNG's size, not the raw pixels'.
struct RasterOffloadRef {
    RasterOffloadRef(int64_t width, int64_t height, int64_t byteCount)
        : width(width)
        , height(height)
        , byteCount(byteCount) {}

    int64_t width;
    int64_t height;
    int64_t byteCount;

    // {"width", "height", "byteCount"}; decoding wants all three as integers.
    json::JSONValue json() const;
    static std::optional<RasterOffloadRef> fromJSON(const json::JSONValue& value);
    bool operator==(const RasterOffloadRef&) const = default;
};

struct OffloadedSurface {
    RasterOffloadRef reference;
    std::string data; // PNG bytes
};

struct StoredSurface {
    RasterOffloadRef reference;
    std::string key;
};

class PixelOffloadError : public KelvoError {
public:
    enum class Kind {
        // The surface cannot be encoded as PNG (for instance width or height 0).
        encodingFailed,
        // Another picture already holds this digest; it is left as it is.
        digestCollision,
    };
    PixelOffloadError(Kind kind, const std::string& message)
        : KelvoError("pixelOffload", kind, message)
        , kind(kind) {}
    Kind kind;
};

// The PNG of the surface and its reference without writing anything; none when it cannot be encoded.
std::optional<OffloadedSurface> offloaded(const RasterSurface& surface);

class PixelOffloadCache {
public:
    // Creates the folder with its parents; a failure shows up in later stores.
    explicit PixelOffloadCache(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }

    // Writes "<key>.png" atomically unless a file of the same bytes is there. A file whose bytes no
    // longer match its name is replaced. Throws PixelOffloadError, or AtomicFileError when the
    // write fails.
    StoredSurface store(const RasterSurface& surface) const;
    // None for a key with a path separator, a missing or unreadable file or bytes that are no picture.
    std::optional<RasterSurface> load(std::string_view key) const;
    // Whether the key's file exists; its content is not read. False for a key with a path separator.
    bool contains(std::string_view key) const;

    // Lower-case hex of the 64-bit FNV-1a digest, no leading zeros.
    static std::string fnv1aHex(std::string_view bytes);

private:
    std::optional<std::filesystem::path> fileFor(std::string_view key) const;

    std::filesystem::path directory_;
};

} // namespace kelvo::ui
