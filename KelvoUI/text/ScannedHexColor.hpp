// The lenient colour reader of drawn text flows and paragraph rules: after trimming white space and
// "#" from both ends, a leading hexadecimal number ("0x" allowed, white space before it skipped) as
// far as it goes, held at the largest 64-bit value when longer; its low 24 bits give red, green and
// blue. Three digits are not expanded ("FFF" is 0x000FFF). None without a digit.
#pragma once

#include <optional>
#include <string_view>

#include "KelvoUI/colour/KelvoColor.hpp"

namespace kelvo::ui {

std::optional<DesignTokens::KelvoColor> scannedHexColor(std::string_view text);

} // namespace kelvo::ui
