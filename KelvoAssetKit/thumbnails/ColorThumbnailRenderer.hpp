// Preview of a colour file: a swatch of the first colour found in it (a "#rgb"/"#rrggbb" text, an
// "rgb(...)" text, or for ".json" and ".clr" files a JSON array or {"r","g","b"} object), system grey when
// there is none, with the file name on it.
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets::ColorThumbnailRenderer {

using Farbe = ui::DesignTokens::KelvoColor;

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale);

std::optional<Farbe> parseColor(const std::filesystem::path& file);
// "#"s at either end are stripped; three digits are widened to six; any other length gives none.
std::optional<Farbe> nsColor(std::string_view hex);
// The first "rgb(r, g, b)" or "rgba(r, g, b, a)" (any case); components over 1 make all three /255.
std::optional<Farbe> firstRGBColor(std::string_view text);

std::optional<platform::RGBAImage> render(const Farbe& farbe, PreviewSize size, double scale,
                                          const std::string& fileName);

} // namespace kelvo::assets::ColorThumbnailRenderer
