/*
 * Repairs and trims UTF-8 text, both on top of sequenceLength. Repair replaces the bytes that this
 * step rejects, while trimming stops at them, so text that may be ill-formed goes through repair
 * first.
 */
#include "kelvo_document/UnicodeText.hpp"

#include "KelvoFoundation/UTF8Folge.hpp"

#include <cstdint>

namespace kelvo_document {

namespace unicode_text {

// Length of the well-formed sequence at `at`, or 0 with `bad` set to the bytes of its maximal
// ill-formed prefix (at least 1).
std::size_t sequenceLength(std::string_view s, std::size_t at, std::size_t& bad) {
    return kelvo::utf8Folge(s, at, bad);
}

// Needs one whole well-formed sequence, never an empty view. The shift clears the length bits of
// the lead byte: for C2 A0 the mask is 0xFF >> 3 = 0x1F, C2 leaves 2, and (2 << 6) | 0x20 is
// U+00A0.
std::uint32_t codePoint(std::string_view s) {
    const auto c = static_cast<std::uint8_t>(s[0]);
    if (s.size() == 1) return c;
    std::uint32_t cp = c & (0xFF >> (s.size() + 1));
    for (std::size_t k = 1; k < s.size(); ++k)
        cp = (cp << 6) | (static_cast<std::uint8_t>(s[k]) & 0x3F);
    return cp;
}

bool whiteSpace(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Byte length of the white-space character that ends `s`, or 0.
std::size_t trailingSpace(std::string_view s) {
    // Steps back over at most three continuation bytes to the lead byte: in 61 E3 80 80 start goes
    // 4, 3, 2, then 1.
    std::size_t start = s.size();
    while (start > 0 && (static_cast<std::uint8_t>(s[start - 1]) & 0xC0) == 0x80 && s.size() - start < 3)
        --start;
    if (start == 0) return 0;
    --start;
    const std::string_view last = s.substr(start);
    std::size_t bad = 0;
    // The sequence must fill the whole tail; 61 80 has length 1, not 2, and counts as no space.
    if (sequenceLength(last, 0, bad) != last.size()) return 0;
    return whiteSpace(codePoint(last)) ? last.size() : 0;
}

} // namespace unicode_text

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t bad = 0;
        const std::size_t n = unicode_text::sequenceLength(bytes, at, bad);
        if (n > 0) {
            out.append(bytes.substr(at, n));
            at += n;
        } else {
            out += "\xEF\xBF\xBD";
            // bad is at least 1, so the loop advances on ill-formed input too.
            at += bad;
        }
    }
    return out;
}

std::string_view trim_unicode_space(std::string_view text) {
    while (!text.empty()) {
        std::size_t bad = 0;
        const std::size_t n = unicode_text::sequenceLength(text, 0, bad);
        if (n == 0 || !unicode_text::whiteSpace(unicode_text::codePoint(text.substr(0, n)))) break;
        text.remove_prefix(n);
    }
    while (const std::size_t n = unicode_text::trailingSpace(text))
        text.remove_suffix(n);
    // Still a view into the caller's bytes, valid only as long as they are.
    return text;
}

} // namespace kelvo_document
