// Snapping a cursor position to the geometry of a document: the rules, their candidate points and
// the three searches (target snap, nearest snap, full snap). Reads the document only.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPrimitive.hpp"

#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

namespace CADFang {

// The rule that produced a snapped point; the order is fixed.
enum class Regel {
    endpunkt,
    mitte,
    schnitt,
    orthogonal,
    winkel,
    raster,
    kante,
    bogenzentrum,
    quadrant,
    raumecke,
    oeffnungsmitte,
    linienpunkt,
    lot,
    tangente,
    parallele,
    naechster,
    keine,
};

// A target set; only the rules bogenzentrum to naechster are looked up in it.
using Ziele = std::set<Regel>;

// bogenzentrum, quadrant, raumecke, oeffnungsmitte: what a newly opened document starts with.
const Ziele& standardZiele();
// The nine target rules a user can switch one by one.
const Ziele& erweiterteZiele();

struct Ergebnis {
    Ergebnis(CADPoint punkt, Regel regel)
        : punkt(punkt)
        , regel(regel) {}

    CADPoint punkt;
    Regel regel;
    bool operator==(const Ergebnis&) const = default;
};

using Strecke = std::pair<CADPoint, CADPoint>;

// Wall axes, lines, then polyline edges (closing edge when closed); zero-length segments included.
std::vector<Strecke> alleStrecken(const CADDocument& in);
// Intersections of every pair of wall axes (earlier wall first), ends included, not deduplicated.
std::vector<CADPoint> schnittpunkte(const CADDocument& in);
// Points of contact of the tangents from a point outside the circle, base + alpha first, each only
// when it lies on the arc.
std::vector<CADPoint> tangentenpunkte(const CADPoint& von, const CADBogen& an);
// Nearest point on an edge of the mesh within toleranz (3D distance, cursor at height z); the first
// edge wins ties.
std::optional<Ergebnis> fang(const CADMeshReferenz& aufKantenVon, const CADPoint& naehe, double z,
                             double toleranz);

// Object snaps of the target set in three stages: points, then perpendicular feet and tangents from
// the segment start, then the parallel through the segment start.
std::optional<Ergebnis> zielFang(const CADPoint& naehe, const std::optional<CADPoint>& segmentStart,
                                 const CADDocument& in, const Ziele& ziele, double toleranz);
// The nearest point on any segment or arc, when naechster is a target, within toleranz and not the
// cursor itself.
std::optional<Ergebnis> naechsterFang(const CADPoint& naehe, const CADDocument& in, const Ziele& ziele,
                                      double toleranz);

// The arguments of the full snap, in their order; every one is given.
struct Parameter {
    Parameter(std::optional<CADPoint> segmentStart, double toleranz, double winkelSchrittGrad,
              bool orthogonal, std::optional<double> raster, std::optional<double> toleranzPt,
              std::optional<double> punkteProMM, std::span<const CADMeshReferenz> referenzen,
              double referenzenZ, Ziele ziele)
        : segmentStart(segmentStart)
        , toleranz(toleranz)
        , winkelSchrittGrad(winkelSchrittGrad)
        , orthogonal(orthogonal)
        , raster(raster)
        , toleranzPt(toleranzPt)
        , punkteProMM(punkteProMM)
        , referenzen(referenzen)
        , referenzenZ(referenzenZ)
        , ziele(std::move(ziele)) {}

    std::optional<CADPoint> segmentStart;
    double toleranz;
    double winkelSchrittGrad;
    bool orthogonal;
    std::optional<double> raster;
    std::optional<double> toleranzPt;
    std::optional<double> punkteProMM;
    std::span<const CADMeshReferenz> referenzen; // borrowed for the call
    double referenzenZ;
    Ziele ziele;
};

// Full snap: wall points, targets, mesh edges, direction, grid, nearest, else the cursor (keine).
// The first step that yields a point ends the search; among equal distances the earlier candidate wins.
Ergebnis fang(const CADPoint& naehe, const CADDocument& in, const Parameter& parameter);

} // namespace CADFang

template <> struct CADEnumTexte<CADFang::Regel> {
    static constexpr std::string_view name = "CADFang.Regel";
    static constexpr std::array<std::pair<CADFang::Regel, std::string_view>, 17> faelle{{
        {CADFang::Regel::endpunkt, "endpunkt"},
        {CADFang::Regel::mitte, "mitte"},
        {CADFang::Regel::schnitt, "schnitt"},
        {CADFang::Regel::orthogonal, "orthogonal"},
        {CADFang::Regel::winkel, "winkel"},
        {CADFang::Regel::raster, "raster"},
        {CADFang::Regel::kante, "kante"},
        {CADFang::Regel::bogenzentrum, "bogenzentrum"},
        {CADFang::Regel::quadrant, "quadrant"},
        {CADFang::Regel::raumecke, "raumecke"},
        {CADFang::Regel::oeffnungsmitte, "oeffnungsmitte"},
        {CADFang::Regel::linienpunkt, "linienpunkt"},
        {CADFang::Regel::lot, "lot"},
        {CADFang::Regel::tangente, "tangente"},
        {CADFang::Regel::parallele, "parallele"},
        {CADFang::Regel::naechster, "naechster"},
        {CADFang::Regel::keine, "keine"},
    }};
};

} // namespace kelvo::cad
