// White space trimmed from both ends of a UTF-8 text. Two sets, after what the text is: a piece inside a
// line (an option, a field, a cell) keeps its line breaks; a whole text or a typed name loses them too.
// Works on bytes, so ill-formed UTF-8 is never taken for white space.
#pragma once

#include <string_view>

namespace kelvo {

enum class Leerraum {
    // Tab and the Unicode space separators (U+0020, U+00A0, U+1680, U+2000…U+200A, U+202F, U+205F, U+3000).
    horizontal,
    // Unicode White_Space: the above, U+000A…U+000D, U+0085, U+2028 and U+2029.
    mitZeilenumbruch,
};

std::string_view ohneLeerraum(std::string_view text, Leerraum art);

// The same two sets in ASCII, for formats and fields that never took more.
inline constexpr std::string_view asciiHorizontal = " \t";
inline constexpr std::string_view asciiMitZeilenumbruch = " \t\n\v\f\r";

// The given ASCII bytes only.
std::string_view ohneLeerraum(std::string_view text, std::string_view asciiZeichen);

} // namespace kelvo
