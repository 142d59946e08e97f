#include "KelvoCAD/geometry/CADGrundrissUmfang.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::cad {

std::optional<CADGrundrissUmfang> CADGrundrissUmfang::von(const CADDocument& dokument) {
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    CADGrundrissUmfang u{unendlich, unendlich, -unendlich, -unendlich};
    bool punkte = false;
    const auto nimm = [&](const CADPoint& p) {
        punkte = true;
        u.minX = std::min(u.minX, p.x);
        u.minY = std::min(u.minY, p.y);
        u.maxX = std::max(u.maxX, p.x);
        u.maxY = std::max(u.maxY, p.y);
    };
    for (const Wand& w : dokument.waende) {
        nimm(w.achseStart);
        nimm(w.achseEnde);
    }
    for (const Raum& r : dokument.raeume)
        for (const auto& p : r.umriss)
            nimm(p);
    if (!punkte) return std::nullopt;
    return u;
}

} // namespace kelvo::cad
