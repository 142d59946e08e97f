// The extruded solid of a group with an "object3d": back face, side faces and front face painted in this
// fixed order with shaded colours, never sorted by depth.
#include "KelvoAssetKit/rendering/KelvoShowArten.hpp"
#include "KelvoAssetKit/rendering/KelvoShowFormen.hpp"

#include <cmath>

namespace kelvo::assets::KelvoShowArten {

void zeichneObject3D(const KelvoShowElement& e, const json::JSONObject& objekt, KelvoShowPunkt offset,
                     KelvoShowZeichnung& z) {
    const std::optional<KelvoShowFormen::Koerper> k = KelvoShowFormen::koerper(e, objekt, offset);
    if (!k) return;
    using KelvoShowFormen::mische;
    const KelvoShowMalregeln::Farbe schwarz{0, 0, 0, 1}, weiss{1, 1, 1, 1};
    const KelvoShowMalregeln::Farbe kante = mische(k->basis, schwarz, 0.35);
    const auto flaeche = [&](const std::vector<KelvoShowPunkt>& punkte,
                             const KelvoShowMalregeln::Farbe& farbe) {
        const KelvoShowPath pfad = KelvoShowPath::polygon(punkte);
        z.leinwand.fuelle(pfad, farbe);
        if (k->umriss) z.leinwand.konturiere(pfad, kante, k->linienBreite, {});
    };
    const size_t n = k->vorne.size();
    if (n > 2) flaeche(k->hinten, mische(k->basis, schwarz, 0.25));
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const double dy = k->vorne[j].y - k->vorne[i].y;
        const KelvoShowMalregeln::Farbe farbe = std::abs(dy) < 2 ? mische(k->basis, schwarz, 0.15)
                                                : dy < 0         ? mische(k->basis, weiss, 0.22)
                                                                 : mische(k->basis, schwarz, 0.15);
        flaeche({k->vorne[i], k->vorne[j], k->hinten[j], k->hinten[i]}, farbe);
    }
    if (n > 2) flaeche(k->vorne, k->basis);
}

} // namespace kelvo::assets::KelvoShowArten
