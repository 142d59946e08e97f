// The parts of a room's areas that need the walls and stairs around it: the visible wall axis, the
// gross floor area by DIN 277 and the stair-well deduction.
#include "geometry/CADRaumFlaechen.hpp"

#include "basis/CADGeometrie.hpp"
#include "geometry/CADTreppenGeometrie.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

double CADRaumFlaechen::sichtbareAchsenlaenge(const Wand& wand, const CADDocument& in) {
    const CADPoint a = wand.achseStart, b = wand.achseEnde;
    const CADPoint eigen{b.x - a.x, b.y - a.y};
    const double eigenLaenge = std::hypot(eigen.x, eigen.y);
    double laenge = eigenLaenge;
    for (const CADPoint& endpunkt : {a, b}) {
        for (const auto& w : in.waende) {
            if (w.id == wand.id || w.geschossId != wand.geschossId) continue;
            const CADPoint e{w.achseEnde.x - w.achseStart.x, w.achseEnde.y - w.achseStart.y};
            const double wl = std::hypot(e.x, e.y);
            if (!(wl > 0)) continue;
            const CADPoint d{endpunkt.x - w.achseStart.x, endpunkt.y - w.achseStart.y};
            const double quer = std::abs(d.x * e.y - d.y * e.x) / wl;
            const double laengs = (d.x * e.x + d.y * e.y) / wl;
            if (!(quer < 1 && laengs > 1 && laengs < wl - 1)) continue;
            const double sinus = std::abs(e.x * eigen.y - e.y * eigen.x) / (wl * eigenLaenge);
            if (sinus > 0.5) {
                laenge -= w.dicke / 2;
                break;
            }
        }
    }
    return laenge > 0 ? laenge : 0;
}

double CADRaumFlaechen::treppenAbzugQuadratmeter(const Raum& raum, const CADDocument& in) {
    if (!in.treppen) return 0;
    double mm2 = 0;
    for (const auto& t : *in.treppen) {
        const Geschoss* oben = CADTreppenGeometrie::oberesGeschoss(t, in);
        if (!oben || oben->id != raum.geschossId) continue;
        mm2 += CADGeometrie::polygonFlaeche(
            CADGeometrie::polygonBeschneiden(raum.umriss, CADTreppenGeometrie::laufUmriss(t, in)));
    }
    return mm2 / 1'000'000;
}

double CADRaumFlaechen::flaecheDin277BgfQuadratmeter(const Raum& raum, const CADDocument& in) {
    double m2 = raum.flaecheQuadratmeter();
    for (const UUID& wid : raum.quellWandIds) {
        const Wand* w = in.wand(wid);
        if (!w) continue;
        std::size_t anzahl = 0;
        for (const auto& r : in.raeume) {
            if (std::find(r.quellWandIds.begin(), r.quellWandIds.end(), wid) != r.quellWandIds.end())
                ++anzahl;
        }
        if (anzahl == 0) continue;
        m2 += sichtbareAchsenlaenge(*w, in) * w->dicke / 1'000'000 / static_cast<double>(anzahl);
    }
    return m2;
}

} // namespace kelvo::cad
