// Resolution of a wall's cut style.
#include "KelvoCAD/patterns/CADSchnittstilAufloesung.hpp"

#include "KelvoCAD/patterns/CADMusterKatalog.hpp"

namespace kelvo::cad {

CADSchnittstilAufloesung CADSchnittstilAufloesung::aufloesen(const Wand& wand, const CADDocument& dokument) {
    if (wand.schnittMusterId) {
        if (auto m = CADMusterKatalog::muster(*wand.schnittMusterId, dokument)) return eigen(std::move(*m));
    }
    // Reached without an id or with one that finds nothing. The comparison is case-sensitive, so
    // "Leicht" ends up as vollwand.
    if (wand.schnittstil == "leicht") return fest(CADSchnittstil::leicht);
    if (wand.schnittstil == "daemmung") return fest(CADSchnittstil::daemmung);
    return fest(CADSchnittstil::vollwand);
}

} // namespace kelvo::cad
