// UTF-8 repair and cutting by user-perceived characters (extended grapheme clusters, through ICU).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvo::platform {

namespace UnicodeText {

// True when the bytes are well-formed UTF-8 (no surrogates, no overlong forms, nothing above U+10FFFF).
bool isValidUTF8(std::string_view bytes);

// Length of the well-formed UTF-8 sequence starting at `offset`, or 0 when it is ill-formed; then `subpart`
// is the number of bytes that one U+FFFD replaces. Allocation-free, so signal handlers may use it.
std::size_t sequenceLength(std::string_view bytes, std::size_t offset, std::size_t& subpart) noexcept;

// Replaces every ill-formed sequence (each maximal subpart) by U+FFFD; valid text comes back unchanged.
std::string validUTF8(std::string_view bytes);

// The first `count` grapheme clusters of the text; ill-formed bytes are repaired first.
std::string prefixGraphemes(std::string_view utf8, std::size_t count);

// Number of grapheme clusters; ill-formed bytes are repaired first.
std::size_t graphemeCount(std::string_view utf8);

// Lower case by the root locale's full case mapping; ill-formed bytes are repaired first.
std::string lowercased(std::string_view utf8);
// Upper case the same way ("jpég" gives "JPÉG").
std::string uppercased(std::string_view utf8);

} // namespace UnicodeText

} // namespace kelvo::platform
