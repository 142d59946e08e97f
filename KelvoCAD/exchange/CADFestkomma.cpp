#include "KelvoCAD/exchange/CADFestkomma.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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
            char puffer[32];
            char* const ende = puffer + sizeof puffer;
            char* p = ende;
            int k = 0;
            do {
                if (k == stellen && stellen > 0) *--p = '.';
                *--p = static_cast<char>('0' + n % 10);
                n /= 10;
                ++k;
            } while (n != 0 || k <= stellen);
            if (std::signbit(wert)) *--p = '-';
            const auto laenge = static_cast<std::size_t>(ende - p);
            std::memcpy(ziel, p, laenge);
            return ziel + laenge;
        }
    }
    return std::to_chars(ziel, ziel + hoechstLaenge, wert, std::chars_format::fixed, stellen).ptr;
}

void haenge(std::string& aus, double wert, int stellen) {
    char puffer[hoechstLaenge];
    aus.append(puffer, static_cast<std::size_t>(schreibe(puffer, wert, stellen) - puffer));
}

} // namespace kelvo::cad::CADFestkomma
