#include "KelvoCAD/mesh/union/Paare.hpp"

#include "KelvoCAD/mesh/union/Laeufe.hpp"
#include "KelvoCAD/mesh/union/PlanRaster.hpp"

#include <algorithm>
#include <functional>

namespace kelvo::cad::CADWandUnion {

namespace phasen {

namespace {

// Whether the pairs of these boxes are searched in a plan raster rather than by testing every pair.
bool paareMitRaster(const std::vector<Kasten>& kaesten, double toleranz) {
    return std::isfinite(toleranz) && kaesten.size() > 16 &&
           std::all_of(kaesten.begin(), kaesten.end(), aufrechtUndRechtwinklig);
}

std::vector<Schranken> paarSchranken(const std::vector<Kasten>& kaesten, double toleranz) {
    std::vector<Schranken> welt;
    welt.reserve(kaesten.size());
    for (const auto& k : kaesten)
        welt.push_back(paarSchranke(k, toleranz));
    return welt;
}

} // namespace

Schranken paarSchranke(const Kasten& k, double toleranz) {
    auto s = weltSchranken(k);
    const double m =
        std::max(0.0, -toleranz) + 1e-6 * (1 + std::abs(k.mitte.x) + std::abs(k.mitte.y) + k.hu + k.ht);
    s.min = minus(s.min, {m, m, 0});
    s.max = plus(s.max, {m, m, 0});
    return s;
}

} // namespace phasen

std::vector<std::array<int, 2>> ueberlappendePaare(const std::vector<Kasten>& kaesten, double toleranz) {
    using namespace phasen;
    // Sorted and made unique once found: a set would hold every pair in a node of its own, which for
    // walls drawn densely side by side is millions of nodes.
    const auto geordnet = [](std::vector<std::array<int, 2>> paare) {
        if (paare.size() >= 65536)
            stabilSortiert(paare, std::less<>{});
        else
            std::sort(paare.begin(), paare.end());
        paare.erase(std::unique(paare.begin(), paare.end()), paare.end());
        return paare;
    };
    if (!paareMitRaster(kaesten, toleranz)) {
        std::vector<std::array<int, 2>> paare;
        for (std::size_t i = 0; i < kaesten.size(); ++i)
            for (std::size_t k = i + 1; k < kaesten.size(); ++k) {
                const Kasten& a = kaesten[i];
                const Kasten& b = kaesten[k];
                if (a.quelle != b.quelle && durchdringen(a, b, toleranz))
                    paare.push_back({std::min(a.quelle, b.quelle), std::max(a.quelle, b.quelle)});
            }
        return geordnet(std::move(paare));
    }
    const auto welt = paarSchranken(kaesten, toleranz);
    const PlanRaster raster(welt);
    // Each run of boxes gathers its own pairs; sorting orders them all the same.
    auto paare = gesammeltInLaeufen<std::array<int, 2>>(
        kaesten.size(), [&](std::size_t von, std::size_t bis, auto& gefunden) {
            std::vector<int> kandidaten;
            for (std::size_t i = von; i < bis; ++i) {
                raster.kandidaten(welt[i], kandidaten);
                for (const int k : kandidaten) {
                    if (static_cast<std::size_t>(k) <= i) continue;
                    const Kasten& a = kaesten[i];
                    const Kasten& b = kaesten[static_cast<std::size_t>(k)];
                    if (a.quelle != b.quelle && durchdringen(a, b, toleranz))
                        gefunden.push_back({std::min(a.quelle, b.quelle), std::max(a.quelle, b.quelle)});
                }
            }
        });
    return geordnet(std::move(paare));
}

} // namespace kelvo::cad::CADWandUnion
