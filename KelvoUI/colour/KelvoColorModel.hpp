// The colour models the picker offers; the colour itself is always kept as sRGB components.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

enum class KelvoColorModel { rgb, hsb, cmyk };
// Also the order of the picker's segments.
inline constexpr std::array<KelvoColorModel, 3> allColorModels{KelvoColorModel::rgb, KelvoColorModel::hsb,
                                                               KelvoColorModel::cmyk};

std::string_view rawValue(KelvoColorModel model);
// Exactly the three raw values, case-sensitive.
std::optional<KelvoColorModel> colorModel(std::string_view raw);
// The raw value upper-cased; shown as it is, not localised.
std::string title(KelvoColorModel model);

} // namespace kelvo::ui
