// Preview of a PDF file: its first page fitted into the preview, centred. The file is read in place,
// whatever its size.
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"

#include <filesystem>
#include <optional>

namespace kelvo::assets::PDFThumbnailRenderer {

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale);

} // namespace kelvo::assets::PDFThumbnailRenderer
