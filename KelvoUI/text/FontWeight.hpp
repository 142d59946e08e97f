// The nine named weights a numeric weight maps to.
#pragma once

#include <string_view>

namespace kelvo::ui {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// Bounds 150, 250 … 850, each exclusive; 850 and above and NaN give black.
FontWeight fontWeightStufe(double fontWeight);
// 100 for ultra light … 900 for black: the number a font's weight takes.
int fontWeightZahl(FontWeight stufe);

} // namespace kelvo::ui
