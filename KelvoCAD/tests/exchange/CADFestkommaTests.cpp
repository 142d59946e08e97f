// The fixed-decimal writer gives to_chars' text for every value, also at ties and near them.
#include "KelvoCAD/exchange/CADFestkomma.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace kelvo::cad;

namespace {

std::string erwartet(double x, int stellen) {
    char puffer[400];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::fixed, stellen).ptr;
    return {puffer, ende};
}

std::string geschrieben(double x, int stellen) {
    std::string s;
    CADFestkomma::haenge(s, x, stellen);
    return s;
}

} // namespace

TEST(CADFestkomma, WieToCharsAnGrenzfaellen) {
    const double inf = std::numeric_limits<double>::infinity();
    const double faelle[] = {0.0,
                             -0.0,
                             -0.0001, // rounds to a negative zero
                             0.0625,  // an exact tie at 3 decimals: to even
                             0.1875,  // a tie rounding up
                             -2.0625,
                             1.0005, // below the tie in binary
                             2.675,  // likewise
                             0.00049999999999999999,
                             999.9995,
                             3000.12,
                             -120.5,
                             1e14 + 0.3,
                             123456789012.3456,
                             1e15,
                             -1e300,
                             std::numeric_limits<double>::denorm_min(),
                             inf,
                             -inf,
                             std::nan("")};
    for (const double x : faelle)
        for (const int stellen : {0, 3, 4, 6})
            EXPECT_EQ(geschrieben(x, stellen), erwartet(x, stellen)) << x << " " << stellen;
}

TEST(CADFestkomma, WieToCharsFuerZufaelligeWerte) {
    std::mt19937_64 zufall(7);
    std::uniform_real_distribution<double> mm(-50000, 50000);
    std::uniform_int_distribution<std::int64_t> ganz(-800000, 800000);
    int abweichungen = 0;
    for (int i = 0; i < 200000 && abweichungen < 5; ++i) {
        // Plain values, values on the decimal grid and their binary neighbours, and sixteenths.
        const double g = static_cast<double>(ganz(zufall)) / 1000 + 0.0005;
        const double werte[] = {mm(zufall), g, std::nextafter(g, 0.0), std::nextafter(g, 1e9),
                                static_cast<double>(ganz(zufall)) / 16};
        for (const double x : werte)
            for (const int stellen : {3, 4}) {
                if (geschrieben(x, stellen) == erwartet(x, stellen)) continue;
                ++abweichungen;
                ADD_FAILURE() << x << " " << stellen << ": " << geschrieben(x, stellen) << " statt "
                              << erwartet(x, stellen);
            }
    }
}
