#include "KelvoRahmenKlemme.hpp"

#include <algorithm>

namespace kelvo::ui {

namespace {

double ueberlappung(const QRectF& a, const QRectF& b) {
    const double breite = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double hoehe = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return breite > 0 && hoehe > 0 ? breite * hoehe : 0.0;
}

} // namespace

KelvoDockRahmen klemme(const KelvoDockRahmen& rahmen, const std::vector<KlemmBildschirm>& bildschirme) {
    if (bildschirme.empty()) return rahmen;
    const QRectF r = rahmen.rect();
    size_t kandidat = 0;
    double besteFlaeche = ueberlappung(r, bildschirme[0].rect);
    for (size_t i = 1; i < bildschirme.size(); ++i) {
        const double flaeche = ueberlappung(r, bildschirme[i].rect);
        if (flaeche > besteFlaeche) {
            kandidat = i;
            besteFlaeche = flaeche;
        }
    }
    size_t ziel = 0;
    if (besteFlaeche > 0) {
        ziel = kandidat;
    } else if (rahmen.bildschirm) {
        const auto benannt =
            std::find_if(bildschirme.begin(), bildschirme.end(),
                         [&](const KlemmBildschirm& b) { return b.name == rahmen.bildschirm; });
        if (benannt != bildschirme.end()) ziel = static_cast<size_t>(benannt - bildschirme.begin());
    }
    const QRectF& z = bildschirme[ziel].rect;
    KelvoDockRahmen ergebnis;
    ergebnis.width = std::min(z.width(), std::max(160.0, rahmen.width));
    ergebnis.height = std::min(z.height(), std::max(120.0, rahmen.height));
    ergebnis.x = std::min(z.right() - ergebnis.width, std::max(rahmen.x, z.left()));
    ergebnis.y = std::min(z.bottom() - ergebnis.height, std::max(rahmen.y, z.top()));
    ergebnis.bildschirm = bildschirme[ziel].name;
    return ergebnis;
}

} // namespace kelvo::ui
