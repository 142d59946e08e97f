// UTF-8 helpers of the C interface, with a white-space table of their own (no Unicode library).
#pragma once

#include <string>
#include <string_view>

namespace kelvo_document {

// Every ill-formed sequence becomes U+FFFD (one per maximal ill-formed part); never fails.
std::string utf8_lossy(std::string_view bytes);
// Drops the characters with the Unicode White_Space property at both ends of well-formed UTF-8.
std::string_view trim_unicode_space(std::string_view text);

} // namespace kelvo_document
