// A box's place and size, for finding boxes alike to each other.
#pragma once

#include "KelvoCAD/mesh/CADWandUnion.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace kelvo::cad::CADWandUnion::phasen {

// A box's place and size without its source, as bit patterns (0 and -0 alike), so that alike boxes
// compare equal and sort in one total order.
using KastenLage = std::array<std::uint64_t, 15>;

inline KastenLage lageDes(const Kasten& k) {
    const double w[15] = {k.u.x, k.u.y,     k.u.z,     k.t.x,     k.t.y, k.t.z, k.z.x, k.z.y,
                          k.z.z, k.mitte.x, k.mitte.y, k.mitte.z, k.hu,  k.ht,  k.hz};
    KastenLage l{};
    for (std::size_t i = 0; i < l.size(); ++i) {
        const double v = w[i] + 0.0;
        std::memcpy(&l[i], &v, sizeof v);
    }
    return l;
}

struct KastenLagenHash {
    std::size_t operator()(const KastenLage& l) const noexcept {
        std::uint64_t h = 1469598103934665603ull;
        for (const auto b : l)
            h = (h ^ b) * 0x100000001b3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

} // namespace kelvo::cad::CADWandUnion::phasen
