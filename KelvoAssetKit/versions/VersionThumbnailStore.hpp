// One small PNG preview per document version in the suite's data folder, named by the version's id.
// Best effort: nothing here throws.
#pragma once

#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace kelvo::assets {

namespace VersionThumbnailStore {

// The longer side of a stored preview, in pixels (one pixel per image unit).
inline constexpr double maxPixelSize = 320;

// "VersionThumbnails" in the suite's data folder, created when missing (a failure is ignored).
std::filesystem::path directory();
// "<UUID>.png" in that folder, whether or not it exists.
std::filesystem::path url(const UUID& version);
// Scales down to at most maxPixelSize on the longer side (never up) and writes the PNG atomically;
// the path written, or none when nothing was.
std::optional<std::string> write(const platform::RGBAImage& image, const UUID& version);
// A missing file or a failure is quiet.
void remove(const UUID& version);

// Area-averaged down to fit maxPixelSize; smaller pictures and ones with an empty side unchanged.
platform::RGBAImage fitted(const platform::RGBAImage& image);

} // namespace VersionThumbnailStore

} // namespace kelvo::assets
