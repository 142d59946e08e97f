// Unicode helpers of the UI foundation: user-visible characters (grapheme clusters) and white space.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ui::GraphemeText {

// Grapheme clusters of UTF-8 text; invalid bytes count as U+FFFD each.
std::vector<std::string> graphemes(std::string_view utf8);
size_t graphemeCount(std::string_view utf8);

// Removes Unicode white space and line breaks (White_Space) from both ends.
std::string trimmingWhitespaceAndNewlines(std::string_view utf8);

// Canonical equivalence (NFC forms compared).
bool canonicallyEqual(std::string_view a, std::string_view b);

// Appends the UTF-8 form of a code point (U+FFFD for surrogates and values beyond U+10FFFF).
void appendUTF8(std::string& out, char32_t codePoint);

} // namespace kelvo::ui::GraphemeText
