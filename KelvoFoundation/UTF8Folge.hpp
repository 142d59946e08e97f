// The length of the well-formed UTF-8 sequence at `i` after Unicode's table of byte sequences (no
// surrogates, no overlong forms, nothing above U+10FFFF), or 0 when it is ill-formed; `subpart` is then
// the number of bytes that one U+FFFD replaces. Allocation-free, so signal handlers may use it.
#pragma once

#include <cstddef>
#include <string_view>

namespace kelvo {

constexpr std::size_t utf8Folge(std::string_view s, std::size_t i, std::size_t& subpart) noexcept {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    subpart = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) return 0;
        const unsigned char c = byte(i + k);
        const bool ok = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!ok) return 0;
        subpart = k + 1;
    }
    return length;
}

} // namespace kelvo
