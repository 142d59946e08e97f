// The wall join graph: where wall axes meet (shared ends, T-joins, crossings, double leaves), computed
// afresh from a document value. Works on axes only; lengths in mm.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <vector>

namespace kelvo::cad {

struct CADDocument;
struct Wand;

namespace WandVerbindung {

inline constexpr double knotenToleranz = 1.0;
inline constexpr double doppelblattMaxAbstand = 500.0;

// One wall at a node; `ende` is absent when the node lies on the axis away from its ends.
struct KnotenWand {
    UUID wandId;
    std::optional<WandAnkerEnde> ende;
    bool operator==(const KnotenWand&) const = default;
};

struct Knoten {
    CADPoint position;
    std::vector<KnotenWand> wande; // in the order the steps added them
    bool operator==(const Knoten&) const = default;
};

struct Projektion {
    double quer = 0;   // unsigned distance from the axis line
    double laengs = 0; // signed distance along the axis from its start
    bool operator==(const Projektion&) const = default;
};

// End nodes in creation order, then crossing nodes. Only walls on visible layers with a finite axis
// longer than 1e-9 mm take part, of all storeys together. Visit orders the rules leave open are fixed
// (ascending indices), so equal documents give equal graphs.
std::vector<Knoten> knoten(const CADDocument& in);
// Walls sharing a node with the wall, in document order, never the wall itself.
std::vector<UUID> nachbarn(const UUID& von, const CADDocument& in);
// Axes parallel (either direction); a degenerate axis is parallel to everything.
bool parallel(const Wand& a, const Wand& b);
// None for an axis of 1e-9 mm or less.
std::optional<Projektion> projektion(const Wand& auf, const CADPoint& von);

} // namespace WandVerbindung
} // namespace kelvo::cad
