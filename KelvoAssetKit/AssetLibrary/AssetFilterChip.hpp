// The type chips of the asset library browser: which asset types each chip admits.
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

enum class AssetFilterChip {
    all,
    image,
    vector,
    template_,
    document,
    video,
    audio,
    archive,
    model3D,
    font,
    color
};

// The chips in screen order: all, image, vector, template, document, video, audio, archive, model3D, font,
// color.
const std::array<AssetFilterChip, 11>& alleFilterChips();

// The case name ("template" for template_); also the chip's id.
std::string_view rawValue(AssetFilterChip chip);
// Exact, case-sensitive; none for "brush", "other" and anything else.
std::optional<AssetFilterChip> filterChipFromRaw(std::string_view raw);
// "assetLibrary.filter." + raw value, looked up.
std::string title(AssetFilterChip chip);
ui::KelvoGlyph glyph(AssetFilterChip chip);
// None for `all` (no restriction); otherwise the one asset type of the same name.
std::optional<std::vector<AssetType>> assetTypes(AssetFilterChip chip);
bool admits(AssetFilterChip chip, AssetType type);

} // namespace kelvo::assets
