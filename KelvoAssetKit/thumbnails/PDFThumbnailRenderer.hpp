// Preview of a PDF file: its first page fitted into the preview, centred.
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"

#include <filesystem>
#include <optional>

namespace kelvo::assets::PDFThumbnailRenderer {

// Files above this size are not opened (the reader holds the whole file).
inline constexpr std::uintmax_t groessteDatei = std::uintmax_t{1} << 30;

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale);

} // namespace kelvo::assets::PDFThumbnailRenderer
