#pragma once
// The cell of a uniform grid along one axis, for the cell indexes that find near points without
// comparing all pairs.
#include <cmath>
#include <cstdint>

namespace kelvo::cad {

// floor(v / seite), clamped to ±2^62 so that a neighbour (±1) never overflows; far-off and non-finite
// values share the border cells, which only widens the candidates.
inline std::int64_t rasterZelle(double v, double seite) {
    constexpr double grenze = 4611686018427387904.0; // 2^62
    const double f = std::floor(v / seite);
    if (!(f > -grenze)) return -static_cast<std::int64_t>(grenze);
    if (f > grenze) return static_cast<std::int64_t>(grenze);
    return static_cast<std::int64_t>(f);
}

} // namespace kelvo::cad
