#include "KelvoUpdateKit/UpdateBase64.hpp"

#include <cstdint>

namespace kelvo::update {

namespace {

int wertVon(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Digits only (no padding); a single digit left over is no byte.
std::optional<std::string> ausZiffern(std::string_view ziffern) {
    if (ziffern.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(ziffern.size() / 4 * 3 + 2);
    uint32_t puffer = 0;
    int bits = 0;
    for (const char c : ziffern) {
        puffer = (puffer << 6) | static_cast<uint32_t>(wertVon(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((puffer >> bits) & 0xFF);
        }
    }
    return out;
}

} // namespace

std::optional<std::string> base64Streng(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t polster = 0;
    while (polster < 2 && polster < text.size() && text[text.size() - 1 - polster] == '=')
        ++polster;
    const std::string_view ziffern = text.substr(0, text.size() - polster);
    for (const char c : ziffern)
        if (wertVon(c) < 0) return std::nullopt;
    return ausZiffern(ziffern);
}

std::optional<std::string> base64Nachsichtig(std::string_view text) {
    std::string ziffern;
    ziffern.reserve(text.size());
    for (const char c : text)
        if (wertVon(c) >= 0) ziffern += c;
    return ausZiffern(ziffern);
}

} // namespace kelvo::update
