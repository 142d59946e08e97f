/*
 * Fits a frame into one of several target rectangles. It first picks the target by overlap, then
 * limits the size, and last the position, which depends on the limited size. The second form wraps
 * bare rectangles as unnamed targets and uses the same steps.
 */
#include "KelvoUI/qt/windows/KelvoFensterKlemme.hpp"

#include <algorithm>

namespace kelvo::ui::KelvoFensterKlemme {

Ergebnis klemme(const KelvoRechteck& rahmen, const std::optional<std::string>& bildschirm,
                const std::vector<Ziel>& ziele) {
    if (ziele.empty()) return {rahmen, bildschirm};
    const Ziel* ziel = &ziele.front();
    double besteFlaeche = ziel->rect.schnittFlaeche(rahmen);
    for (const auto& z : ziele) {
        const double flaeche = z.rect.schnittFlaeche(rahmen);
        if (flaeche > besteFlaeche) {
            besteFlaeche = flaeche;
            ziel = &z;
        }
    }
    if (besteFlaeche <= 0) {
        ziel = &ziele.front();
        if (bildschirm) {
            const auto benannt =
                std::find_if(ziele.begin(), ziele.end(), [&](const Ziel& z) { return z.name == bildschirm; });
            if (benannt != ziele.end()) ziel = &*benannt;
        }
    }
    const KelvoRechteck& t = ziel->rect;
    KelvoRechteck r;
    // The target's size is applied last and so beats the minimum: a width of 50 becomes 160, but
    // only 100 on a target 100 wide.
    r.width = std::min(t.width, std::max(mindestBreite, rahmen.width));
    r.height = std::min(t.height, std::max(mindestHoehe, rahmen.height));
    // As `r.width` is at most `t.width`, the upper limit is not left of `minX`. On a target from 0
    // to 1000, a frame at 900 with width 300 moves to 700.
    r.x = std::min(t.maxX() - r.width, std::max(rahmen.x, t.minX()));
    r.y = std::min(t.maxY() - r.height, std::max(rahmen.y, t.minY()));
    return {r, ziel->name};
}

KelvoRechteck klemme(const KelvoRechteck& rahmen, const std::vector<KelvoRechteck>& sichtbar) {
    std::vector<Ziel> ziele;
    ziele.reserve(sichtbar.size());
    for (const auto& s : sichtbar)
        ziele.push_back({std::nullopt, s});
    return klemme(rahmen, std::nullopt, ziele).rahmen;
}

} // namespace kelvo::ui::KelvoFensterKlemme
