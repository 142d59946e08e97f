// What a smart wall edit or a gap-closing delete may change, as decided for both: elements of the
// edited wall's storey on unlocked layers (walls above on another storey, or on a locked layer, stay). Also
// the one walk over the element kinds that move along beside a wall, and the small vector helpers both
// commands share.
#pragma once

#include "KelvoCAD/controller/CADSmartZug.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <cmath>
#include <optional>

namespace kelvo::cad::smartwand {

inline CADPoint ab(const CADPoint& a, const CADPoint& b) {
    return {a.x - b.x, a.y - b.y};
}
inline CADPoint plus(const CADPoint& a, const CADPoint& b) {
    return {a.x + b.x, a.y + b.y};
}
inline CADPoint mal(const CADPoint& a, double f) {
    return {a.x * f, a.y * f};
}
inline double kreuz(const CADPoint& a, const CADPoint& b) {
    return a.x * b.y - a.y * b.x;
}
inline double skalar(const CADPoint& a, const CADPoint& b) {
    return a.x * b.x + a.y * b.y;
}
inline double laenge(const CADPoint& a) {
    return std::hypot(a.x, a.y);
}

// True for a layer that exists and is locked.
bool gesperrt(const CADDocument& d, const UUID& ebeneId);

template <typename T> std::optional<std::size_t> index(const CADListe<T>& liste, const UUID& id) {
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (liste[i].id == id) return i;
    }
    return std::nullopt;
}

struct Bereich {
    const CADDocument& dokument;
    UUID geschossId;
    bool aenderbar(const UUID& geschoss, const UUID& ebene) const {
        return geschoss == geschossId && !gesperrt(dokument, ebene);
    }
    bool aenderbar(const Wand& w) const { return aenderbar(w.geschossId, w.ebeneId); }
};

// Every element that stands beside the wall (along its axis within 1 mm past the ends, at most
// `schwelle` from either face) and may change, as a shift by `q`. The only place that walks the
// element kinds that follow a wall: symbols, then bodies.
void nachrueckende(const CADDocument& d, const Bereich& bereich, const Wand& wand, const CADPoint& q,
                   double schwelle, CADSmartZug& zug);

} // namespace kelvo::cad::smartwand
