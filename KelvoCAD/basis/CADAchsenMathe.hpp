// atan2, hypot and fmod by 2π, bit for bit the library's, without its call where the arguments lie on an
// axis or the angle is within a turn: a plan runs mostly along the axes, and a whole plan's doors ask by
// the hundred thousand per paint. The axis values are those the C library defines exactly (Annex F).
// Sine and cosine of an angle asked for again come from the last answers for it.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace kelvo::cad::achsen_mathe {

inline double atan2(double y, double x) {
    if (y == 0 && x > 0) return y; // keeps the sign of zero
    if (y == 0 && x < 0) return std::copysign(std::numbers::pi, y);
    if (x == 0 && y > 0) return std::numbers::pi / 2;
    if (x == 0 && y < 0) return -std::numbers::pi / 2;
    return std::atan2(y, x);
}

inline double hypot(double x, double y) {
    if (y == 0) return std::abs(x);
    if (x == 0) return std::abs(y);
    return std::hypot(x, y);
}

// std::fmod(x, 2π).
inline double restDerDrehung(double x) {
    constexpr double voll = 2 * std::numbers::pi;
    if (std::abs(x) < voll) return x;
    return std::fmod(x, voll);
}

// std::sin and std::cos of an angle, the last few angles' answers kept by their bits.
class SinCos {
public:
    struct Wert {
        double sin, cos;
    };
    Wert operator()(double winkel) {
        const auto bits = std::bit_cast<std::uint64_t>(winkel);
        for (std::size_t i = 0; i < belegt_; ++i) {
            if (faecher_[i].bits == bits) return faecher_[i].wert;
        }
        // The oldest answer makes room.
        Fach& f = belegt_ < faecher_.size() ? faecher_[belegt_++] : faecher_[naechstes_++ % faecher_.size()];
        f = {bits, {std::sin(winkel), std::cos(winkel)}};
        return f.wert;
    }

private:
    struct Fach {
        std::uint64_t bits = 0;
        Wert wert{};
    };
    std::array<Fach, 8> faecher_{};
    std::size_t belegt_ = 0, naechstes_ = 0;
};

} // namespace kelvo::cad::achsen_mathe
