// Preview of an audio file: one bar per pixel column, as high as the loudness (RMS) of the first channel's
// samples that fall into the column. Read in one streaming pass, so memory stays flat in the file's
// length; files libsndfile cannot read give no image.
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace kelvo::assets::AudioWaveformRenderer {

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale);

// The RMS of each of `columns` equal slices of the first channel (slice i holds the frames n·i/c up to
// n·(i+1)/c); none for an unreadable, empty or truncated file. A column with an empty slice is negative.
std::optional<std::vector<float>> columnLevels(const std::filesystem::path& file, int columns);

std::optional<platform::RGBAImage> render(const std::vector<float>& levels, PreviewSize size, double scale);

} // namespace kelvo::assets::AudioWaveformRenderer
