#include "KelvoCAD/exchange/CADFestkomma.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace kelvo::cad::CADFestkomma {

char* schreibe(char* ziel, double wert, int stellen) {
    static constexpr double faktoren[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double r = std::abs(wert) * faktoren[stellen];
    // The product is off by at most half an ulp; far enough from a half, it rounds as the exact value.
    if (r < 1e15) {
        const double unten = std::floor(r);
        const double abstand = std::abs(r - unten - 0.5);
        if (abstand > r * 1e-15 + 1e-12) {
            auto n = static_cast<std::uint64_t>(unten) + (r - unten > 0.5 ? 1 : 0);
            // The length first, so the digits go straight to their place from the back: a copy of
            // a few bytes per number is a big part of a big OBJ export.
            int ziffern = 1;
            for (std::uint64_t t = n; t >= 10; t /= 10)
                ++ziffern;
            ziffern = std::max(ziffern, stellen + 1);
            const bool negativ = std::signbit(wert);
            char* const ende = ziel + ziffern + (stellen > 0 ? 1 : 0) + (negativ ? 1 : 0);
            char* p = ende;
            for (int k = 0; k < ziffern; ++k) {
                if (k == stellen && stellen > 0) *--p = '.';
                *--p = static_cast<char>('0' + n % 10);
                n /= 10;
            }
            if (negativ) *--p = '-';
            return ende;
        }
    }
    return std::to_chars(ziel, ziel + hoechstLaenge, wert, std::chars_format::fixed, stellen).ptr;
}

void haenge(std::string& aus, double wert, int stellen) {
    char puffer[hoechstLaenge];
    aus.append(puffer, static_cast<std::size_t>(schreibe(puffer, wert, stellen) - puffer));
}

} // namespace kelvo::cad::CADFestkomma
