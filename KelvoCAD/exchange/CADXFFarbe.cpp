// Colour index table built from its hue/brightness rule.
#include "KelvoCAD/exchange/CADXFFarbe.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kelvo::cad::CADXFFarbe {

namespace {

// Entries 0 to 9 are fixed. Entries 10 to 249 hold 24 hues with five brightness levels each, every
// level as a full colour at an even index and a paler one at the odd index after it. Entries 250
// to 255 are greys.
std::array<RGB, 256> baue() {
    std::array<RGB, 256> p{};
    const RGB fest[10] = {{0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                          {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 10; ++i)
        p[i] = fest[i];
    const double helligkeiten[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
    // Rounds down, so 0.5 becomes 127 and not 128.
    auto k = [](double x) { return static_cast<int>(std::floor(255.0 * x)); };
    for (int i = 0; i < 24; ++i) {
        const int sektor = i / 4;
        // Position within the sector in quarter steps. For i = 5, j = 0 the sector is 1 and f is
        // 0.25, so index 60 becomes {191, 255, 0}.
        const double f = (i % 4) / 4.0;
        for (int j = 0; j < 5; ++j) {
            const double v = helligkeiten[j];
            double r = 0, g = 0, b = 0;
            const double steigend = f * v, fallend = (1 - f) * v;
            switch (sektor) {
            case 0:
                r = v, g = steigend, b = 0;
                break;
            case 1:
                r = fallend, g = v, b = 0;
                break;
            case 2:
                r = 0, g = v, b = steigend;
                break;
            case 3:
                r = 0, g = fallend, b = v;
                break;
            case 4:
                r = steigend, g = 0, b = v;
                break;
            default:
                r = v, g = 0, b = fallend;
                break;
            }
            p[10 + 10 * i + 2 * j] = {k(r), k(g), k(b)};
            // Each channel moves halfway towards v, which keeps the hue and halves the saturation:
            // index 61 becomes {223, 255, 127}.
            const double tief = 0.5 * v, hoch = (1 - (1 - f) * 0.5) * v, runter = (1 - f * 0.5) * v;
            switch (sektor) {
            case 0:
                r = v, g = hoch, b = tief;
                break;
            case 1:
                r = runter, g = v, b = tief;
                break;
            case 2:
                r = tief, g = v, b = hoch;
                break;
            case 3:
                r = tief, g = runter, b = v;
                break;
            case 4:
                r = hoch, g = tief, b = v;
                break;
            default:
                r = v, g = tief, b = runter;
                break;
            }
            p[11 + 10 * i + 2 * j] = {k(r), k(g), k(b)};
        }
    }
    const int grau[6] = {51, 80, 105, 130, 190, 255};
    for (int i = 0; i < 6; ++i)
        p[250 + i] = {grau[i], grau[i], grau[i]};
    return p;
}

} // namespace

const std::array<RGB, 256>& palette() {
    // A function-local static is initialised exactly once, also under concurrent first use.
    static const std::array<RGB, 256> tabelle = baue();
    return tabelle;
}

std::optional<RGB> rgb(std::optional<std::string_view> hex) {
    if (!hex) return std::nullopt;
    std::string_view s = ohneLeerraum(*hex, Leerraum::horizontal);
    // Blanks are trimmed before this, so a blank between "#" and the digits stays and fails the
    // length check.
    while (!s.empty() && s.front() == '#')
        s.remove_prefix(1);
    if (s.size() != 6) return std::nullopt;
    unsigned n = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), n, 16);
    // from_chars stops at the first character that is no hex digit, so "12GG00" parses as far as
    // "12" and is refused only by the end check.
    if (fehler != std::errc() || ende != s.data() + s.size()) return std::nullopt;
    return RGB{static_cast<int>((n >> 16) & 255), static_cast<int>((n >> 8) & 255),
               static_cast<int>(n & 255)};
}

int aci(std::optional<std::string_view> hex) {
    const auto f = rgb(hex);
    if (!f) return 7;
    // All three channels must be dark: 24, 24, 24 gives 7, while 25, 25, 25 goes on to the search.
    if (f->r < 25 && f->g < 25 && f->b < 25) return 7;
    if (f->r > 230 && f->g > 230 && f->b > 230) return 7;
    const auto& p = palette();
    int beste = 7;
    long long besterAbstand = std::numeric_limits<long long>::max();
    for (int i = 1; i <= 255; ++i) {
        // Both entries are pure white.
        if (i == 7 || i == 255) continue;
        const long long dr = p[i].r - f->r, dg = p[i].g - f->g, db = p[i].b - f->b;
        const long long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equal entries: pure red stands at 1
        // and at 10, and 1 wins.
        if (d < besterAbstand) {
            besterAbstand = d;
            beste = i;
        }
    }
    return beste;
}

// The colour survives a round trip through `aci`, the index may not: 10 gives "#FF0000", which
// maps back to 1.
std::optional<std::string> hex(long long aci) {
    if (aci == 7 || aci < 1 || aci > 255) return std::nullopt;
    const RGB& c = palette()[static_cast<std::size_t>(aci)];
    // Exactly "#", six digits and the terminating null; this relies on channels staying within 0
    // to 255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return std::string(text);
}

} // namespace kelvo::cad::CADXFFarbe
