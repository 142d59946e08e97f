// Room measures of the room alone: clear area, perimeter, heights and volume, the areas by DIN 277 and
// WoFlV without roofs. Areas that need the rest of the document are in geometry/CADRaumFlaechen.
#include "KelvoCAD/model/Raum.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"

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
    // Not clamped: cut-outs larger than the outline show as a negative area, not as an empty room.
    return mm2 / 1'000'000;
}

double Raum::flaecheWoflvQuadratmeter() const {
    return flaecheQuadratmeter() * hoehenFaktor(lichteHoehe);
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

} // namespace kelvo::cad
