// Extents of the computed section and elevation views; the views themselves are computed in
// geometry/CADAnsichten.
#include "KelvoCAD/model/CADSchnittAnsicht.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace kelvo::cad {

namespace {
// Lets walls and openings be visited alike by handing f the rectangle inside each opening.
template <typename F>
void jedesRechteck(const std::vector<CADSchnittAnsicht::Rechteck>& a,
                   const std::vector<CADSchnittAnsicht::OeffnungsRechteck>& o, F f) {
    for (const auto& r : a)
        f(r);
    for (const auto& r : o)
        f(r.rechteck);
}

std::optional<CADAnsichtsGrenzen> umfassend(const std::vector<CADSchnittAnsicht::Rechteck>& a,
                                            const std::vector<CADSchnittAnsicht::Rechteck>& b,
                                            const std::vector<CADSchnittAnsicht::OeffnungsRechteck>& o) {
    std::optional<CADAnsichtsGrenzen> g;
    const auto nimm = [&g](const CADSchnittAnsicht::Rechteck& r) {
        // The first rectangle sets the extent outright. Starting from zeros would pull 0 in: a
        // lone wall from s 2000 to 3000 would span 0 to 3000.
        if (!g) {
            g = CADAnsichtsGrenzen{r.s0, r.s1, r.z0, r.z1};
            return;
        }
        // Relies on s0 <= s1 and z0 <= z1 in each rectangle, as only the matching side is
        // compared.
        g->s0 = std::min(g->s0, r.s0);
        g->s1 = std::max(g->s1, r.s1);
        g->z0 = std::min(g->z0, r.z0);
        g->z1 = std::max(g->z1, r.z1);
    };
    jedesRechteck(a, o, nimm);
    for (const auto& r : b)
        nimm(r);
    return g;
}
} // namespace

std::optional<CADAnsichtsGrenzen> CADSchnittAnsicht::grenzen() const {
    auto g = umfassend(waende, decken, oeffnungen);
    if (!g) return g;
    // Only widens: with laenge 10000, walls from 2000 to 8000 give 0 to 10000, while a wall
    // starting at -150 keeps its -150.
    g->s0 = std::min(0.0, g->s0);
    g->s1 = std::max(laenge, g->s1);
    return g;
}

std::optional<CADAnsichtsGrenzen> CADFassadenAnsicht::grenzen() const {
    auto g = umfassend(waende, {}, oeffnungen);
    if (!g) return g;
    // Walls from 2800 to 5600 give 0 to 5600; a basement at -2500 stays the lower end.
    g->z0 = std::min(0.0, g->z0);
    return g;
}

} // namespace kelvo::cad
