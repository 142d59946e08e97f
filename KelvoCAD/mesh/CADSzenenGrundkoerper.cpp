/*
 * Describes round solids by their sizes alone and turns a described solid into triangles on
 * demand. The factory functions store sizes unchecked; netz is where bad sizes are caught, giving
 * an empty result. It picks a branch by the geometry's kind and lets a local builder collect
 * corners, normals and indices. Round shapes share one angle convention, x = cos and z = -sin,
 * which makes rising angles run counter-clockwise seen from +y; the winding of sides and discs
 * depends on it.
 */
#include "KelvoCAD/mesh/CADSzenenGrundkoerper.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad::CADSzenenGrundkoerper {

namespace {

// Segments around the y axis and rings of the sphere: round enough for handles and arms, few
// enough for hundreds of them.
constexpr int segmente = 24;
constexpr int ringe = 12;

// The finite test matters for infinity, which would pass v > 0; NaN fails either way.
bool positiv(double v) {
    return std::isfinite(v) && v > 0;
}

float f(double v) {
    return static_cast<float>(v);
}

// A null material leaves the list empty instead of storing a null entry.
CADSzenenGeometrie mitMaterial(CADSzenenGeometrie::Art art, CADSzenenMaterialZeiger material) {
    CADSzenenGeometrie g;
    g.art = art;
    if (material) g.materialien = {std::move(material)};
    return g;
}

struct Bauer {
    Netz n;
    // Adds corner and normal together, so both lists stay equally long and one index serves both.
    // Corners are not merged: where faces meet at an edge, each has its own copy with its own
    // normal.
    std::int32_t ecke(CADSzenenVektor p, CADSzenenVektor normale) {
        n.ecken.push_back(p);
        n.normalen.push_back(normale);
        return static_cast<std::int32_t>(n.ecken.size() - 1);
    }
    void dreieck(std::int32_t a, std::int32_t b, std::int32_t c) {
        n.indizes.insert(n.indizes.end(), {a, b, c});
    }
    // Splits along the diagonal a–c; both triangles keep the winding of a, b, c, d.
    void viereck(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        dreieck(a, b, c);
        dreieck(a, c, d);
    }

    // A disc at height y facing up (+y) or down.
    void deckel(double r, double y, bool oben) {
        // The tip of a cone has radius 0 and gets no disc.
        if (!(r > 0)) return;
        const CADSzenenVektor nrm{0, oben ? 1.0f : -1.0f, 0};
        const auto mitte = ecke({0, f(y), 0}, nrm);
        std::vector<std::int32_t> rand;
        for (int i = 0; i < segmente; ++i) {
            const double w = 2 * std::numbers::pi * i / segmente;
            rand.push_back(ecke({f(r * std::cos(w)), f(y), f(-r * std::sin(w))}, nrm));
        }
        for (int i = 0; i < segmente; ++i) {
            // The modulo closes the ring: after corner 23 comes corner 0.
            const auto a = rand[i], b = rand[(i + 1) % segmente];
            oben ? dreieck(mitte, a, b) : dreieck(mitte, b, a);
        }
    }

    // The side of a frustum from radius ru at −h/2 to ro at +h/2.
    void mantel(double ru, double ro, double h) {
        // The side normal leans by the slope of the outline.
        const double neigung = (ru - ro) / h, l = std::sqrt(1 + neigung * neigung);
        std::vector<std::int32_t> unten, oben;
        // One column more than segments, so the last lies on the first and i + 1 needs no wrap.
        for (int i = 0; i <= segmente; ++i) {
            const double w = 2 * std::numbers::pi * i / segmente, c = std::cos(w), s = -std::sin(w);
            // Dividing by l gives unit length. With ru = 100, ro = 0 and h = 100 the slope is 1, l
            // is √2 and the normal's y about 0.71; a cylinder's is 0.
            const CADSzenenVektor nrm{f(c / l), f(neigung / l), f(s / l)};
            unten.push_back(ecke({f(ru * c), f(-h / 2), f(ru * s)}, nrm));
            oben.push_back(ecke({f(ro * c), f(h / 2), f(ro * s)}, nrm));
        }
        for (int i = 0; i < segmente; ++i)
            viereck(unten[i], unten[i + 1], oben[i + 1], oben[i]);
    }
};

} // namespace

CADSzenenGeometrie kugel(double radius, CADSzenenMaterialZeiger material) {
    auto g = mitMaterial(CADSzenenGeometrie::Art::kugel, std::move(material));
    g.radius = radius;
    return g;
}

CADSzenenGeometrie zylinder(double radius, double hoehe, CADSzenenMaterialZeiger material) {
    auto g = mitMaterial(CADSzenenGeometrie::Art::zylinder, std::move(material));
    g.radius = g.radiusOben = radius;
    g.hoehe = hoehe;
    return g;
}

// The top radius comes first here, but `radius` holds the bottom one.
CADSzenenGeometrie kegel(double radiusOben, double radiusUnten, double hoehe,
                         CADSzenenMaterialZeiger material) {
    auto g = mitMaterial(CADSzenenGeometrie::Art::kegel, std::move(material));
    g.radius = radiusUnten;
    g.radiusOben = radiusOben;
    g.hoehe = hoehe;
    return g;
}

Netz netz(const CADSzenenGeometrie& g) {
    Bauer b;
    using Art = CADSzenenGeometrie::Art;
    switch (g.art) {
    case Art::quader: {
        if (!positiv(g.breite) || !positiv(g.hoehe) || !positiv(g.laenge)) return {};
        const float x = f(g.breite / 2), y = f(g.hoehe / 2), z = f(g.laenge / 2);
        // Corners by bit: 1 = +x, 2 = +y, 4 = +z; faces +x, −x, +y, −y, +z, −z.
        static constexpr int flaechen[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                               {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
        static constexpr float normalen[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
        for (int fl = 0; fl < 6; ++fl) {
            std::int32_t e[4];
            for (int i = 0; i < 4; ++i) {
                const int c = flaechen[fl][i];
                // Corner 5 is 1 + 4, so it lies at +x, −y, +z. Each face adds its own four
                // corners, 24 in all.
                e[i] = b.ecke({c & 1 ? x : -x, c & 2 ? y : -y, c & 4 ? z : -z},
                              {normalen[fl][0], normalen[fl][1], normalen[fl][2]});
            }
            b.viereck(e[0], e[1], e[2], e[3]);
        }
        break;
    }
    case Art::kugel: {
        if (!positiv(g.radius)) return {};
        const double r = g.radius;
        std::vector<std::vector<std::int32_t>> gitter;
        for (int j = 0; j <= ringe; ++j) {
            const double phi = std::numbers::pi * j / ringe; // from the top (+y) down
            auto& zeile = gitter.emplace_back();
            for (int i = 0; i <= segmente; ++i) {
                const double w = 2 * std::numbers::pi * i / segmente;
                const CADSzenenVektor n{f(std::sin(phi) * std::cos(w)), f(std::cos(phi)),
                                        f(-std::sin(phi) * std::sin(w))};
                // The unit normal scaled by the radius is the position.
                zeile.push_back(b.ecke({f(r * n.x), f(r * n.y), f(r * n.z)}, n));
            }
        }
        // At the poles a whole row falls on one point, so one triangle of each quad there has
        // practically no area.
        for (int j = 0; j < ringe; ++j)
            for (int i = 0; i < segmente; ++i)
                b.viereck(gitter[j][i], gitter[j + 1][i], gitter[j + 1][i + 1], gitter[j][i + 1]);
        break;
    }
    case Art::zylinder:
    case Art::kegel: {
        const double ru = g.radius, ro = g.art == Art::zylinder ? g.radius : g.radiusOben;
        // One radius may be 0, which makes a pointed cone, but not both. The height must be
        // positive because mantel divides by it.
        if (!positiv(g.hoehe) || !std::isfinite(ru) || !std::isfinite(ro) || ru < 0 || ro < 0 ||
            !(ru > 0 || ro > 0))
            return {};
        b.mantel(ru, ro, g.hoehe);
        b.deckel(ro, g.hoehe / 2, true);
        b.deckel(ru, -g.hoehe / 2, false);
        break;
    }
    case Art::dreiecke:
    case Art::linien:
        return {};
    }
    // A member of a local is not moved implicitly; without std::move the lists would be copied.
    return std::move(b.n);
}

} // namespace kelvo::cad::CADSzenenGrundkoerper
