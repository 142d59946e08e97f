// Preview of a font file: "Aa" in the file's first face. The face is loaded through FreeType for this call
// alone and never registered with the process's fonts, so calls on several threads stay apart.
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"

#include <filesystem>
#include <optional>

namespace kelvo::assets::FontThumbnailRenderer {

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale);

} // namespace kelvo::assets::FontThumbnailRenderer
