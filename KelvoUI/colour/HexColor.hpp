// The lenient hexadecimal colour reader of the UI framework: never fails, unreadable input is black.
#pragma once

#include <string_view>

#include "KelvoUI/colour/KelvoColor.hpp"

namespace kelvo::ui::HexColor {

// Trims white space and line breaks, then "#", from both ends; reads the leading hexadecimal
// number (optional "0x", saturating at 2^64-1) and takes its low 24 bits as sRGB red, green, blue.
DesignTokens::KelvoColor color(std::string_view hex);

} // namespace kelvo::ui::HexColor
