// Room measures: clear area, perimeter, heights and volume, the areas by DIN 277 and WoFlV without
// roofs, and the document-side pieces they need (visible wall axis, stair-well deduction). The areas
// under roofs are in geometry/CADRaumFlaechen.
#include "model/CADDocument.hpp"

#include "basis/CADGeometrie.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

double Raum::hoehenFaktor(double h) {
    if (h >= 2000) return 1;
    if (h >= 1000) return 0.5;
    return 0;
}

double Raum::flaecheQuadratmeter() const {
    double mm2 = CADGeometrie::polygonFlaeche(umriss);
    for (const auto& loch : loecher)
        mm2 -= CADGeometrie::polygonFlaeche(loch); // 0 below 3 points
    // Cut-outs larger than the outline are a drawing fault; a negative area would corrupt schedules.
    return mm2 > 0 ? mm2 / 1'000'000 : 0;
}

double Raum::flaecheWoflvQuadratmeter() const {
    return flaecheQuadratmeter() * hoehenFaktor(lichteHoehe);
}

double Raum::flaecheDin277BgfQuadratmeter(const CADDocument& in) const {
    double m2 = flaecheQuadratmeter();
    for (const UUID& wid : quellWandIds) {
        const Wand* w = in.wand(wid);
        if (!w) continue;
        std::size_t anzahl = 0;
        for (const auto& r : in.raeume) {
            if (std::find(r.quellWandIds.begin(), r.quellWandIds.end(), wid) != r.quellWandIds.end())
                ++anzahl;
        }
        if (anzahl == 0) continue;
        m2 += in.sichtbareAchsenlaenge(*w) * w->dicke / 1'000'000 / static_cast<double>(anzahl);
    }
    return m2;
}

double Raum::umfangMeter() const {
    double mm = CADGeometrie::polygonUmfang(umriss);
    for (const auto& loch : loecher)
        mm += CADGeometrie::polygonUmfang(loch); // 0 below 2 points
    return mm / 1000;
}

double Raum::mittlereLichteHoeheMm() const {
    return gefaelle ? lichteHoehe - gefaelle->differenzMm / 2 : lichteHoehe;
}

double Raum::volumenKubikmeter() const {
    return flaecheQuadratmeter() * mittlereLichteHoeheMm() / 1000;
}

double Raum::bodenHoeheMm(const CADPoint& an) const {
    if (!gefaelle || !(gefaelle->differenzMm > 0) || umriss.empty()) return 0;
    const CADPoint r = gefaelle->richtung;
    double lo = r.x * umriss[0].x + r.y * umriss[0].y, hi = lo;
    for (const auto& p : umriss) {
        const double s = r.x * p.x + r.y * p.y;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    if (!(hi - lo > 1e-9)) return 0;
    return gefaelle->differenzMm * ((r.x * an.x + r.y * an.y) - lo) / (hi - lo);
}

double CADDocument::sichtbareAchsenlaenge(const Wand& wand) const {
    const CADPoint a = wand.achseStart, b = wand.achseEnde;
    const CADPoint eigen{b.x - a.x, b.y - a.y};
    const double eigenLaenge = std::hypot(eigen.x, eigen.y);
    double laenge = eigenLaenge;
    for (const CADPoint& endpunkt : {a, b}) {
        for (const auto& w : waende) {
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

double CADDocument::treppenAbzugQuadratmeter(const Raum& raum) const {
    if (!treppen) return 0;
    double mm2 = 0;
    for (const auto& t : *treppen) {
        const Geschoss* oben = t.oberesGeschoss(*this);
        if (!oben || oben->id != raum.geschossId) continue;
        mm2 +=
            CADGeometrie::polygonFlaeche(CADGeometrie::polygonBeschneiden(raum.umriss, t.laufUmriss(*this)));
    }
    return mm2 / 1'000'000;
}

} // namespace kelvo::cad
