// Decoding PNG and JPEG pictures to 8-bit RGBA and encoding RGBA as PNG or JPEG (over libpng and
// libjpeg-turbo).
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::platform {

// Rows top to bottom, four bytes per pixel (red, green, blue, alpha), alpha not premultiplied.
struct RGBAImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;

    bool operator==(const RGBAImage&) const = default;
};

class ImageReaderError : public KelvoError {
public:
    enum class Kind { unreadableFile, unknownFormat, corrupt, tooLarge, encodeFailed };
    ImageReaderError(Kind kind, const std::string& message)
        : KelvoError("image", kind, message)
        , kind(kind) {}
    Kind kind;
};

namespace ImageReader {

enum class Format { png, jpeg };

// Pictures with more pixels are refused before any pixel memory is taken (64 megapixels, 256 MiB of RGBA).
inline constexpr uint64_t defaultMaxPixels = uint64_t{1} << 26;

// By the signature bytes; the file name plays no part.
std::optional<Format> detectFormat(std::string_view bytes);

// Throws ImageReaderError: unknownFormat, corrupt (truncated or damaged data, zero size) or tooLarge
// (width × height above maxPixels). Grey, palette, 16-bit and CMYK sources all come back as 8-bit RGBA.
RGBAImage decode(std::string_view bytes, uint64_t maxPixels = defaultMaxPixels);
// As decode; a file that cannot be read throws unreadableFile.
RGBAImage decodeFile(const std::filesystem::path& path, uint64_t maxPixels = defaultMaxPixels);
// As decode, but a JPEG is decoded at the strongest reduction libjpeg offers (1/2, 1/4 or 1/8 per side)
// whose longer side still reaches `minLongSide`, which is much faster for thumbnails; PNG comes at full size.
RGBAImage decodeReduced(std::string_view bytes, uint32_t minLongSide, uint64_t maxPixels = defaultMaxPixels);

// The PNG bytes of the picture (8-bit RGBA). Throws encodeFailed for an empty picture or a pixel buffer whose
// size does not match width × height × 4.
std::string encodePNG(const RGBAImage& image);
// The baseline JPEG bytes of the picture at `quality` (clamped to 1–100), 4:2:0 sampled. JPEG has no alpha:
// the picture is laid over white. Throws encodeFailed like encodePNG.
std::string encodeJPEG(const RGBAImage& image, int quality = 85);

} // namespace ImageReader

} // namespace kelvo::platform
