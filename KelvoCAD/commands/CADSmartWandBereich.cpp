// The change scope of smart wall edits and the followers beside a wall.
#include "KelvoCAD/commands/CADSmartWandBereich.hpp"

namespace kelvo::cad::smartwand {

// Checks layers for a lock and collects the symbols and bodies beside a wall as shifts in a
// CADSmartZug; the document is only read.
bool gesperrt(const CADDocument& d, const UUID& ebeneId) {
    const Ebene* e = d.ebene(ebeneId);
    return e && e->gesperrt;
}

void nachrueckende(const CADDocument& d, const Bereich& bereich, const Wand& wand, const CADPoint& q,
                   double schwelle, CADSmartZug& zug) {
    const CADPoint a = wand.achseStart;
    const CADPoint achse = ab(wand.achseEnde, a);
    const double L = laenge(achse);
    // Written as a negation so that a NaN length leaves too, before the division by L.
    if (!(L > 1e-9)) return;
    const CADPoint u = mal(achse, 1.0 / L);
    const auto daneben = [&](double x, double y) {
        const CADPoint r{x - a.x, y - a.y};
        const double laengs = skalar(u, r);
        if (laengs < -1.0 || laengs > L + 1.0) return false;
        // What remains of r without its part along the axis is the distance from the axis. At 350
        // with a thickness of 200 the gap is 250; inside the wall it is negative and passes any
        // threshold from 0 up.
        return laenge(ab(r, mal(u, laengs))) - wand.dicke / 2 <= schwelle;
    };
    for (const auto& s : d.symbole) {
        if (bereich.aenderbar(s.geschossId, s.ebeneId) && daneben(s.einfuegepunkt.x, s.einfuegepunkt.y))
            zug.symbolVerschiebungen.push_back({s.id, q});
    }
    for (const auto& k : d.koerper) {
        if (bereich.aenderbar(k.geschossId, k.ebeneId) && daneben(k.position.x, k.position.y))
            zug.koerperVerschiebungen.push_back({k.id, q});
    }
}

} // namespace kelvo::cad::smartwand
