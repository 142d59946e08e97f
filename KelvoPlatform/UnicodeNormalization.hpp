// Canonical equivalence of texts: keys and comparisons go through Normalization Form C (ICU).
#pragma once

#include <string>
#include <string_view>

namespace kelvo::platform {

namespace UnicodeNormalization {

// The text in NFC; ill-formed bytes are repaired first (U+FFFD), so the result is always valid UTF-8.
std::string nfc(std::string_view utf8);

// Whether the texts are canonically equivalent (equal after NFC).
bool canonicallyEqual(std::string_view a, std::string_view b);

} // namespace UnicodeNormalization

} // namespace kelvo::platform
