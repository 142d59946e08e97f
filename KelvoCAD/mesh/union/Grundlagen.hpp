// What every step of the wall union shares: its margins, a corner's weld cell, a box's corners and
// bounds. The steps work in kelvo::cad::CADWandUnion::phasen; only CADWandUnion.hpp is public.
#pragma once

#include "KelvoCAD/mesh/CADMeshBau.hpp"
#include "KelvoCAD/mesh/CADMeshRaster.hpp"
#include "KelvoCAD/mesh/CADWandUnion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace kelvo::cad::CADWandUnion::phasen {

using meshbau::kreuz;
using meshbau::mal;
using meshbau::minus;
using meshbau::plus;
using meshbau::skalar;
using P = CADPoint3D;
using Zelle = std::array<std::int64_t, 3>;

inline constexpr double rand = 0.01;
inline constexpr double kleinsteFlaeche = 1e-9;
inline constexpr double pruefVersatz = 0.001;
inline constexpr double innenToleranz = 0.005;

// `v = {}` would assign an empty list and keep the storage; this gives it back.
template <typename V> void freigeben(V& v) {
    V().swap(v);
}

struct ZellHash {
    std::size_t operator()(const Zelle& z) const noexcept {
        std::uint64_t h = 1469598103934665603ull;
        for (auto v : z) {
            h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        }
        return h;
    }
};

// The weld cell; points that cannot be snapped only equal themselves (the union never makes them).
inline bool gleicheEcke(const P& a, const P& b) {
    const auto za = CADMeshRaster::rasterZelle(a), zb = CADMeshRaster::rasterZelle(b);
    if (za && zb) return *za == *zb;
    return a == b;
}

// A point's coordinates as bits (0 and -0 alike): equal exactly for equal points.
inline Zelle genau(const P& p) {
    Zelle z;
    const double w[3] = {p.x + 0.0, p.y + 0.0, p.z + 0.0};
    std::memcpy(z.data(), w, sizeof w);
    return z;
}

// The weld cell, or (0, 0, 0) for a point that cannot be snapped.
inline Zelle zelleOderNull(const P& p) {
    return CADMeshRaster::rasterZelle(p).value_or(Zelle{});
}

inline double quadrat(const P& a) {
    return skalar(a, a);
}

inline bool endlich(const P& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Far beyond any building, and keeps every snapped coordinate inside the 64-bit grid.
inline bool brauchbar(const Kasten& k) {
    const auto klein = [](const P& p) {
        return endlich(p) && std::abs(p.x) < 1e12 && std::abs(p.y) < 1e12 && std::abs(p.z) < 1e12;
    };
    return klein(k.u) && klein(k.t) && klein(k.z) && klein(k.mitte) && std::isfinite(k.hu) &&
           std::isfinite(k.ht) && std::isfinite(k.hz) && std::abs(k.hu) < 1e12 && std::abs(k.ht) < 1e12 &&
           std::abs(k.hz) < 1e12;
}

struct Schranken {
    P min, max;
};

inline std::array<P, 8> ecken(const Kasten& k) {
    std::array<P, 8> e;
    for (int i = 0; i < 8; ++i) {
        const double sa = (i & 4) ? 1 : -1, sb = (i & 2) ? 1 : -1, sc = (i & 1) ? 1 : -1;
        e[i] = plus(plus(plus(k.mitte, mal(k.u, sa * k.hu)), mal(k.t, sb * k.ht)), mal(k.z, sc * k.hz));
    }
    return e;
}

inline Schranken weltSchranken(const Kasten& k) {
    Schranken s{k.mitte, k.mitte};
    for (const auto& p : ecken(k)) {
        s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y), std::min(s.min.z, p.z)};
        s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y), std::max(s.max.z, p.z)};
    }
    s.min = minus(s.min, {rand, rand, rand});
    s.max = plus(s.max, {rand, rand, rand});
    return s;
}

inline double flaecheVon(std::span<const P> polygon) {
    if (polygon.size() < 3) return 0;
    P s{};
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        s = plus(s, kreuz(minus(polygon[i], polygon[0]), minus(polygon[i + 1], polygon[0])));
    return std::sqrt(quadrat(s)) / 2;
}

inline std::int64_t gerundet(double v) {
    return static_cast<std::int64_t>(std::round(v));
}

} // namespace kelvo::cad::CADWandUnion::phasen
