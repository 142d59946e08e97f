#include "KelvoCAD/exchange/CADFestkomma.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kelvo::cad::CADFestkomma {

void haenge(std::string& aus, double wert, int stellen) {
    static constexpr double faktoren[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double r = std::abs(wert) * faktoren[stellen];
    // The product is off by at most half an ulp; far enough from a half, it rounds as the exact value.
    if (r < 1e15) {
        const double unten = std::floor(r);
        const double abstand = std::abs(r - unten - 0.5);
        if (abstand > r * 1e-15 + 1e-12) {
            auto n = static_cast<std::uint64_t>(unten) + (r - unten > 0.5 ? 1 : 0);
            char ziffern[24];
            int k = 0;
            do {
                ziffern[k++] = static_cast<char>('0' + n % 10);
                n /= 10;
            } while (n != 0 || k <= stellen);
            if (std::signbit(wert)) aus.push_back('-');
            while (k > stellen)
                aus.push_back(ziffern[--k]);
            if (stellen > 0) aus.push_back('.');
            while (k > 0)
                aus.push_back(ziffern[--k]);
            return;
        }
    }
    char puffer[400];
    const auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen).ptr;
    aus.append(puffer, ende);
}

} // namespace kelvo::cad::CADFestkomma
