// Byte-level rules shared by the JSON parser, the writer and JSONNumber: number grammars and UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::json::syntax {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number literal split into its parts; views into the literal.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    bool hasPoint = false;
    std::string_view fractionDigits;
    bool hasExponent = false;
    char exponentLetter = 'e';
    std::string_view exponentSign; // "", "+" or "-"
    std::string_view exponentDigits;
};

// The lenient grammar the parser accepts, the C-locale reading of strtod restricted to
// digits, signs, point and exponent: [+-]? digits* ('.' digits*)? with at least one mantissa digit,
// then ([eE] [+-]? digits+)?, and nothing else.
std::optional<NumberParts> splitNumber(std::string_view text);

// RFC 8259: -? (0 | [1-9] digits*) ('.' digits+)? ([eE] [+-]? digits+)?
bool isStrictNumber(std::string_view text);

// The RFC 8259 form of a literal that splitNumber accepted.
std::string strictForm(const NumberParts& parts);

// Length of the valid UTF-8 sequence (RFC 3629: no overlong forms, no surrogates, at most U+10FFFF)
// starting at a byte of 0x80 or above; 0 when the bytes there are not one.
inline size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const size_t avail = static_cast<size_t>(end - p);
    auto cont = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return avail >= 2 && cont(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (avail < 3 || !cont(p[1]) || !cont(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0; // overlong
        if (c == 0xED && p[1] > 0x9F) return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (avail < 4 || !cont(p[1]) || !cont(p[2]) || !cont(p[3])) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0; // overlong
        if (c == 0xF4 && p[1] > 0x8F) return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

inline void appendUTF8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        const char b[2] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 2);
    } else if (cp < 0x10000) {
        const char b[3] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 3);
    } else {
        const char b[4] = {
            static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 4);
    }
}

// Eight bytes at a time; the word tricks flag every byte of interest but may also flag bytes after
// the first hit, so callers always finish byte by byte.
inline uint64_t load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;
inline uint64_t zeroBytes(uint64_t w) {
    return (w - kOnes) & ~w & kHighBits;
}
inline uint64_t bytesEqual(uint64_t w, unsigned char c) {
    return zeroBytes(w ^ (kOnes * c));
}
inline bool allDigits(uint64_t w) {
    // Every byte 0x30..0x39: high nibble 3, and adding 6 does not carry out of the low nibble.
    return (w & (kOnes * 0xF0)) == kOnes * 0x30 && ((w + kOnes * 0x06) & (kOnes * 0xF0)) == kOnes * 0x30;
}
inline uint64_t bytesBelow(uint64_t w, unsigned char n) {
    return (w - kOnes * n) & ~w & kHighBits;
}

} // namespace kelvo::json::syntax
