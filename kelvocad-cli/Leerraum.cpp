// Unicode space separators (category Zs) and tabs, trimmed from both ends.
#include "kelvocad-cli/Leerraum.hpp"

namespace kelvo::cli {

// Strips one separator per step, first at the front and then at the back, until neither end has
// one. It copies nothing: the result is a view into the caller's bytes, so it must not outlive
// them. Separators inside the text stay. U+00A0, space, "a b", tab is seven bytes; the front loses
// 2 and then 1, the back loses 1, and "a b" remains.
std::string_view getrimmt(std::string_view s) {
    // Returns the byte length of the separator at the front, or 0 if there is none; that length is
    // what the loop below cuts off.
    auto vorne = [](std::string_view t) -> std::size_t {
        if (t.empty()) return 0;
        // Plain char may be signed, and a byte such as 0xC2 would then compare as negative; the
        // cast makes the comparisons with the hex values hold.
        const unsigned char c = static_cast<unsigned char>(t[0]);
        if (c == ' ' || c == '\t') return 1;
        if (t.size() >= 2 && c == 0xC2 && static_cast<unsigned char>(t[1]) == 0xA0) return 2; // U+00A0
        if (t.size() >= 3 && c == 0xE1 && t.substr(0, 3) == "\xE1\x9A\x80") return 3;         // U+1680
        // These characters share the first two bytes, so only the third decides. 0x8B (U+200B,
        // zero width) and 0xA8 or 0xA9 (the line and paragraph separators) fall outside the test
        // and stay in the text.
        if (t.size() >= 3 && c == 0xE2 && static_cast<unsigned char>(t[1]) == 0x80) {
            const unsigned char d = static_cast<unsigned char>(t[2]);
            if ((d >= 0x80 && d <= 0x8A) || d == 0xAF) return 3; // U+2000…U+200A, U+202F
        }
        if (t.size() >= 3 && t.substr(0, 3) == "\xE2\x81\x9F") return 3; // U+205F
        if (t.size() >= 3 && t.substr(0, 3) == "\xE3\x80\x80") return 3; // U+3000
        return 0;
    };
    // The same set of characters as in `vorne`, matched from the end; a separator added to one
    // lambda has to be added to the other, or the two ends trim differently.
    auto hinten = [](std::string_view t) -> std::size_t {
        if (t.empty()) return 0;
        const unsigned char c = static_cast<unsigned char>(t.back());
        if (c == ' ' || c == '\t') return 1;
        // Each entry starts with a UTF-8 lead byte, so in valid UTF-8 a matching suffix is a whole
        // character and never the tail of another one.
        static constexpr std::string_view mehrbyte[] = {"\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\xAF",
                                                        "\xE2\x81\x9F", "\xE3\x80\x80"};
        for (auto m : mehrbyte)
            if (t.size() >= m.size() && t.substr(t.size() - m.size()) == m) return m.size();
        // The size test comes first because `size() - 3` would wrap around on a shorter view and
        // `substr` would throw.
        if (t.size() >= 3 && t.substr(t.size() - 3, 2) == "\xE2\x80") {
            const unsigned char d = static_cast<unsigned char>(t.back());
            if (d >= 0x80 && d <= 0x8A) return 3;
        }
        return 0;
    };
    // Ends on the first 0, which an empty view also gives. Text made of separators alone is used
    // up here, and the second loop then has nothing to do.
    while (std::size_t n = vorne(s))
        s.remove_prefix(n);
    while (std::size_t n = hinten(s))
        s.remove_suffix(n);
    return s;
}

} // namespace kelvo::cli
