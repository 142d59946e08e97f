// Preview of a 3D model file: a generic cube with the file name (only the name is used).
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace kelvo::assets::Model3DThumbnailRenderer {

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale);
std::optional<platform::RGBAImage> render(PreviewSize size, double scale, const std::string& fileName);

} // namespace kelvo::assets::Model3DThumbnailRenderer
