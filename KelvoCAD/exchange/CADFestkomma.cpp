#include "KelvoCAD/exchange/CADFestkomma.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace kelvo::cad::CADFestkomma {

namespace {

constexpr std::uint64_t zehner[] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull};

// "00", "01", … "99".
constexpr auto paare = [] {
    std::array<char, 200> p{};
    for (int i = 0; i < 100; ++i) {
        p[2 * i] = static_cast<char>('0' + i / 10);
        p[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return p;
}();

// `n` with its last `stellen` digits after the point, from `ziel` on. The length comes first, so
// the digits go straight to their place from the back, two at a time, and a fixed count of decimals
// divides by constants: for a big OBJ export these numbers are a big part of all the work.
template <int stellen> char* ziffern(char* ziel, std::uint64_t n, bool negativ) {
    const std::uint64_t ganz = n / zehner[stellen], rest = n % zehner[stellen];
    int ganzZiffern = 1;
    while (ganzZiffern < 19 && ganz >= zehner[ganzZiffern])
        ++ganzZiffern;
    char* const ende = ziel + (negativ ? 1 : 0) + ganzZiffern + (stellen > 0 ? 1 + stellen : 0);
    char* p = ende;
    const auto paar = [&p](std::uint64_t zwei) {
        p -= 2;
        p[0] = paare[2 * zwei];
        p[1] = paare[2 * zwei + 1];
    };
    std::uint64_t v = rest;
    int offen = stellen;
    for (; offen >= 2; offen -= 2, v /= 100)
        paar(v % 100);
    if (offen == 1) *--p = static_cast<char>('0' + v);
    if (stellen > 0) *--p = '.';
    v = ganz;
    for (; v >= 100; v /= 100)
        paar(v % 100);
    if (v >= 10)
        paar(v);
    else
        *--p = static_cast<char>('0' + v);
    if (negativ) *--p = '-';
    return ende;
}

} // namespace

char* schreibe(char* ziel, double wert, int stellen) {
    static constexpr double faktoren[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double r = std::abs(wert) * faktoren[stellen];
    // The product is off by at most half an ulp; far enough from a half, it rounds as the exact value.
    if (r < 1e15) {
        const double unten = std::floor(r);
        const double abstand = std::abs(r - unten - 0.5);
        if (abstand > r * 1e-15 + 1e-12) {
            const auto n = static_cast<std::uint64_t>(unten) + (r - unten > 0.5 ? 1 : 0);
            const bool negativ = std::signbit(wert);
            switch (stellen) {
            case 0:
                return ziffern<0>(ziel, n, negativ);
            case 1:
                return ziffern<1>(ziel, n, negativ);
            case 2:
                return ziffern<2>(ziel, n, negativ);
            case 3:
                return ziffern<3>(ziel, n, negativ);
            case 4:
                return ziffern<4>(ziel, n, negativ);
            case 5:
                return ziffern<5>(ziel, n, negativ);
            default:
                return ziffern<6>(ziel, n, negativ);
            }
        }
    }
    return std::to_chars(ziel, ziel + hoechstLaenge, wert, std::chars_format::fixed, stellen).ptr;
}

void haenge(std::string& aus, double wert, int stellen) {
    char puffer[hoechstLaenge];
    aus.append(puffer, static_cast<std::size_t>(schreibe(puffer, wert, stellen) - puffer));
}

} // namespace kelvo::cad::CADFestkomma
