// Closed rings of walls per storey (the faces of the plan graph of the wall axes), their axis polygons,
// the clear room outline inside a ring, and the choice of a ring for a new room.
#pragma once

#include "KelvoCAD/model/Wand.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace WandZyklus {

// One edge of a ring: a wall's axis or a piece of it, von → bis always in the axis direction.
struct ZyklusKante {
    ZyklusKante(Wand wand, CADPoint von, CADPoint bis)
        : wand(std::move(wand))
        , von(von)
        , bis(bis) {}

    Wand wand;
    CADPoint von;
    CADPoint bis;
    bool operator==(const ZyklusKante&) const = default;
};
using Zyklus = std::vector<ZyklusKante>;

// Rings of all storeys: storeys with more walls first (equal counts in the order the storeys first
// appear in the wall list), within a storey the smaller area first. Only walls on a visible layer of the
// document take part (not those whose layer is missing), finite or not: an end at infinity is a dead
// end, as a stub is; a wall whose ends fall on one node or that has a NaN coordinate adds no edge.
std::vector<Zyklus> zyklen(const CADDocument& in);
// Axis polygon of a ring (one point per edge when it closes); an open chain as it is; empty when no
// chain of three points can be made.
std::vector<CADPoint> polygon(const Zyklus& zyklus);

inline constexpr std::string_view hinweisNichtBerechenbar =
    "Lichtes Maß nicht berechenbar — Achsmaß übernommen";
// "Wandstummel: <n> Kante(n) zu kurz für eine lichte Raumkante — Maß markiert, ggf. Achsmaß"
std::string hinweisWandstummel(std::size_t anzahl);

struct LichtesErgebnis {
    std::vector<CADPoint> polygon;      // the axis polygon when no clear outline could be made
    std::optional<std::string> hinweis; // absent when all is well
    bool operator==(const LichtesErgebnis&) const = default;
};

// Each edge of the axis polygon moved inwards to its wall's inner face.
LichtesErgebnis lichtesMass(const Zyklus& zyklus);
std::vector<CADPoint> lichtesPolygon(const Zyklus& zyklus);
// Clear outline of an axis outline with one centred wall thickness; the input below 3 points or for a
// thickness of 0 or less.
std::vector<CADPoint> lichtesPolygon(const std::vector<CADPoint>& achsumriss, double wanddicke);

struct RaumAusWaenden {
    LichtesErgebnis licht;
    std::vector<UUID> quellWandIds;
    UUID geschossId;
    UUID ebeneId;
};
// The first ring (rings of the given storey first) that has no room of the same walls yet and that
// encloses `bei`, or else matches `achsumriss` in area (within max(1 mm², 0.1 %)) and corners (1 mm).
// None without a point and an outline.
std::optional<RaumAusWaenden> raumAusWaenden(const CADDocument& in, const std::optional<CADPoint>& bei,
                                             const std::optional<std::vector<CADPoint>>& achsumriss,
                                             const std::optional<UUID>& geschossId);

// The rings of zyklen that use a wall of the id, in that order, searched among the walls near it
// (wider only where those leave a ring undecided): what a newly drawn wall closes.
std::vector<Zyklus> zyklenDurch(const CADDocument& in, const UUID& wandId);
// Whether zyklen has a ring of exactly these walls, searched among the walls near them.
bool istRing(const CADDocument& in, const std::set<UUID>& waende);

} // namespace WandZyklus
} // namespace kelvo::cad
