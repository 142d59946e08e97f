// The number typed into a bar's numeric field: an optional sign, digits with at most one decimal
// point and an optional exponent, nothing before or after. Read without the process locale; only a
// finite result counts, so "inf", "nan", hexadecimal forms and overflowing exponents are refused (a
// number too small for a double reads as zero).
#pragma once

#include <optional>
#include <string_view>

namespace kelvo::ui {

std::optional<double> leseDezimal(std::string_view text);

} // namespace kelvo::ui
