// Capture dates of photos: from the Exif metadata of the image bytes, or today's date as fallback.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad::CADFotoMetadaten {

// "yyyy-MM-dd" of the first image's DateTimeOriginal, else DateTimeDigitized, else the TIFF DateTime;
// the first of these present decides, so a malformed one gives none rather than a later key's date.
// None for data that is no image or carries no such text.
std::optional<std::string> aufnahmeDatum(std::string_view bild);

// "yyyy:MM:dd…" (first blank-separated piece, its first 10 characters) as "yyyy-MM-dd"; none unless
// positions 4 and 7 are ":", the year an integer, the month 1…12 and the day 1…31.
std::optional<std::string> isoDatum(std::string_view exifText);

// Today in the process's time zone, "yyyy-MM-dd".
std::string heute();

} // namespace kelvo::cad::CADFotoMetadaten
