// Date texts and the orientation from the metadata of an encoded picture (Exif over libexiv2), without
// decoding its pixels.
#pragma once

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

namespace ImageMetadata {

// None when the bytes are no picture the metadata reader knows or its metadata cannot be read;
// a picture without Exif gives a value with all three texts absent. Never throws; safe on any thread.
std::optional<ImageDateTexts> dateTexts(std::string_view bytes);
// The Exif orientation of the primary image (1 to 8, 1 being upright); none when the picture has none or
// holds something else there. Never throws; safe on any thread.
std::optional<int> orientation(std::string_view bytes);

} // namespace ImageMetadata

} // namespace kelvo::platform
