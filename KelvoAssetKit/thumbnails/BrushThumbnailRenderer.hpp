// Preview of a brush file: the brush icon, the same for every file (the file is not read).
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"

#include <filesystem>
#include <optional>

namespace kelvo::assets::BrushThumbnailRenderer {

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale);

} // namespace kelvo::assets::BrushThumbnailRenderer
