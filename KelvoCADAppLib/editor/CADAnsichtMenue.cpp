#include "KelvoCADAppLib/editor/CADAnsichtMenue.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <algorithm>
#include <vector>

namespace kelvo::app::CADAnsichtMenue {

std::optional<cad::Geschoss> nachbar(int schritt, const cad::CADWerkzeugController& controller) {
    const auto& geschosse = controller.dokument().geschosse;
    if (geschosse.empty()) return std::nullopt;
    std::vector<const cad::Geschoss*> geordnet;
    geordnet.reserve(geschosse.size());
    for (const auto& g : geschosse)
        geordnet.push_back(&g);
    std::stable_sort(geordnet.begin(), geordnet.end(), [](const cad::Geschoss* a, const cad::Geschoss* b) {
        return a->hoehenlage < b->hoehenlage;
    });
    long index = 0;
    if (const auto& aktiv = controller.aktivesGeschossId()) {
        const auto it = std::find_if(geordnet.begin(), geordnet.end(),
                                     [&](const cad::Geschoss* g) { return g->id == *aktiv; });
        if (it != geordnet.end()) index = static_cast<long>(it - geordnet.begin());
    }
    const long ziel = index + schritt;
    if (ziel < 0 || ziel >= static_cast<long>(geordnet.size())) return std::nullopt;
    return *geordnet[static_cast<std::size_t>(ziel)];
}

} // namespace kelvo::app::CADAnsichtMenue
