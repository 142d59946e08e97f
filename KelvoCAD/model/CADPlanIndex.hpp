// The plan's spatial index: a uniform grid over the element boxes of the big plan lists. A document
// value holds one (its copies share it) and a search first brings it up to the asking document chunk
// by chunk, so after an edit a search pays for what changed, not for the whole plan.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADAuswahl.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

// An axis-parallel box in plan millimetres; x0 > x1, y0 > y1 or a NaN makes it empty.
struct CADPlanRahmen {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // The square of half side `rand` around p.
    static CADPlanRahmen um(const CADPoint& p, double rand);
    // The box spanned by two corners in any order.
    static CADPlanRahmen zwischen(const CADPoint& a, const CADPoint& b);
};

// Positions, ascending, in each list of the elements whose box meets the searched box. The boxes are
// generous (callers keep their exact test): a wall's axis grown by its thickness, an opening's centre
// on its wall grown by 1.5 times its width and half the wall's thickness (its drawing; no box without
// the wall), a room's outline, a dimension's points grown by its offsets
// and a text margin, the points of a line or polyline, an arc's whole circle. An element whose box is
// not finite, or hangs on something the index does not follow, is always listed.
struct CADPlanTreffer {
    std::vector<std::uint32_t> waende, oeffnungen, raeume, bemassungen, linien, boegen, polylinien;

    // The positions for a kind; null for the kinds the index does not hold.
    const std::vector<std::uint32_t>* von(CADAuswahl::Art art) const;
    std::vector<std::uint32_t>* von(CADAuswahl::Art art) {
        return const_cast<std::vector<std::uint32_t>*>(std::as_const(*this).von(art));
    }
};

CADPlanTreffer planSuche(const CADDocument& d, const CADPlanRahmen& r);
// planSuche for each box, in one search: the strips of one paint, whose boxes together cover a whole
// plan, cost one pass over the element boxes instead of one search each.
std::vector<CADPlanTreffer> planSucheJe(const CADDocument& d, const std::vector<CADPlanRahmen>& rahmen);

// Walls, lines and polylines with a segment (not shorter than 1e-9 mm) whose direction, taken over a
// half turn, lies within `spanneRad` of `richtungRad`; every element of the three lists for a span
// of a quarter turn or more, or for a direction or span that is not a number.
CADPlanTreffer planRichtungsSuche(const CADDocument& d, double richtungRad, double spanneRad);

// Builds the document's index now (at open or after a big change), so the first search is quick.
void bauePlanIndex(const CADDocument& d);

// Builds the id indexes of the document's element lists now, the big ones on worker threads, so
// the first edit by id does not pay for them.
void baueIdIndizes(const CADDocument& d);

class CADPlanIndex;

// A document's index, shared by its copies and made at the first search; not part of the document's
// value (always equal, never written).
class CADPlanIndexAnker {
public:
    CADPlanIndexAnker() = default;
    CADPlanIndexAnker(const CADPlanIndexAnker& o)
        : p_(o.p_.load()) {}
    CADPlanIndexAnker& operator=(const CADPlanIndexAnker& o) {
        p_.store(o.p_.load());
        return *this;
    }
    bool operator==(const CADPlanIndexAnker&) const { return true; }

    std::shared_ptr<CADPlanIndex> hole() const;

private:
    mutable std::atomic<std::shared_ptr<CADPlanIndex>> p_;
};

} // namespace kelvo::cad
