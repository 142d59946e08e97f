// Date texts from the metadata of an encoded picture (Exif over libexiv2), without decoding its pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::platform {

// The date-time texts of the primary image, each absent when the picture lacks it or holds it as
// something other than text.
struct ImageDateTexts {
    std::optional<std::string> dateTimeOriginal;  // Exif 0x9003
    std::optional<std::string> dateTimeDigitized; // Exif 0x9004
    std::optional<std::string> dateTime;          // TIFF 0x0132 of the primary image

    bool operator==(const ImageDateTexts&) const = default;
};

// What the header of a picture file says about its pixels, without decoding them.
struct ImageFacts {
    std::optional<int64_t> width; // as stored, before the orientation is applied
    std::optional<int64_t> height;
    std::optional<int> orientation;        // Exif 0x0112, 1 to 8
    std::optional<std::string> colorModel; // "RGB", "Gray" or "CMYK"

    bool operator==(const ImageFacts&) const = default;
};

namespace ImageMetadata {

// None when the bytes are no picture the metadata reader knows or its metadata cannot be read;
// a picture without Exif gives a value with all three texts absent. Never throws; safe on any thread.
std::optional<ImageDateTexts> dateTexts(std::string_view bytes);

// None when the file is no picture the metadata reader knows. Reads the file's header and metadata only.
// The colour model comes from the JPEG frame header, the PNG colour type or the TIFF photometric tag;
// palette, GIF, BMP and WebP pictures are "RGB". Never throws; safe on any thread.
std::optional<ImageFacts> imageFacts(const std::filesystem::path& file);

} // namespace ImageMetadata

} // namespace kelvo::platform
