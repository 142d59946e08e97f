// Meshes of editable polyhedra and of straight stair flights.
#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/mesh/CADMeshBau.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad::CADModellMeshes {

namespace {

using namespace meshbau;

constexpr CADFarbe polyederFarbe{0.62, 0.66, 0.72};
constexpr CADFarbe treppenFarbe{0.72, 0.68, 0.62};

// Halves go away from zero: 12.34 becomes 12.3 and -0.25 becomes -0.3.
double aufZehntel(double v) {
    return std::round(v * 10) / 10;
}

} // namespace

// Flat shaded: every triangle brings its own three corners, all with the triangle's normal.
// Normals and texture coordinates come from the unrounded corners; only the stored positions are
// rounded. A body without usable triangles still gives a mesh, with empty lists.
CADMesh mesh(const CADPolyeder& polyeder) {
    CADMesh m{polyeder.id.uuidString(), "koerper", polyederFarbe, {}, {}, {}, std::nullopt, std::nullopt, {}};
    const auto dreiecke = CADPolyederGeometrie::dreiecke(polyeder);
    m.positionen.reserve(dreiecke.size() * 9);
    m.normalen.reserve(dreiecke.size() * 9);
    m.uvs.reserve(dreiecke.size() * 6);
    const auto& v = polyeder.vertices;
    for (const auto& t : dreiecke) {
        const CADPoint3D ecken[3] = {v[t.a], v[t.b], v[t.c]};
        const CADPoint3D n = flaechenNormale(ecken[0], ecken[1], ecken[2]);
        const double l = laenge(n);
        // A triangle without area has no direction to normalise. Skipping it before anything is
        // appended keeps the three lists in step; the negated test also catches NaN.
        if (!(l > 1e-12)) continue;
        const CADPoint3D e = mal(n, 1 / l);
        const double ax = std::abs(e.x), ay = std::abs(e.y), az = std::abs(e.z);
        for (const auto& p : ecken) {
            m.positionen.insert(m.positionen.end(), {aufZehntel(p.x), aufZehntel(p.y), aufZehntel(p.z)});
            m.normalen.insert(m.normalen.end(), {e.x, e.y, e.z});
            // The texture lies on the plane the normal is most nearly across; on a tie x goes
            // before y and y before z. A normal of (0, 0, 1) takes x and y, so a corner at x 250,
            // y 1000 gets (0.5, 2).
            if (ax >= ay && ax >= az) {
                m.uvs.insert(m.uvs.end(), {p.y / 500, p.z / 500});
            } else if (az > ay) {
                m.uvs.insert(m.uvs.end(), {p.x / 500, p.y / 500});
            } else {
                m.uvs.insert(m.uvs.end(), {p.x / 500, p.z / 500});
            }
        }
    }
    return m;
}

std::vector<CADMesh> polyederMeshes(const CADDocument& dokument) {
    std::vector<CADMesh> alle;
    for (const auto& p : dokument.polyeder)
        alle.push_back(mesh(p));
    return alle;
}

// Side outline of the flight as (run, height), closed by the edge from the last point back to the
// first. K risers make K - 1 treads: 3 risers of 180 with treads of 270 give (0,0), (0,180),
// (270,180), (270,360), (540,360), (540,0).
std::vector<CADPoint> treppenProfil(const CADTreppe& treppe, const CADDocument& dokument) {
    // Rise and tread as the plan and the stair checks count them.
    const double a = CADTreppenGeometrie::auftritt(treppe, dokument);
    const double steigung = CADTreppenGeometrie::steigung(treppe, dokument);
    // At least one step, so the outline is a rectangle even for a count of 0 or 1.
    const std::int64_t K = std::max<std::int64_t>(treppe.steigungen, 2);
    std::vector<CADPoint> p{{0, 0}};
    for (std::int64_t k = 1; k < K; ++k) {
        const double h = steigung * static_cast<double>(k);
        p.push_back({static_cast<double>(k - 1) * a, h});
        p.push_back({static_cast<double>(k) * a, h});
    }
    p.push_back({static_cast<double>(K - 1) * a, 0});
    return p;
}

std::optional<CADMesh> treppenMesh(const CADTreppe& treppe, const CADDocument& dokument) {
    if (treppe.steigungen <= 1 || !(treppe.laufbreite > 0)) return std::nullopt;
    const auto profil = treppenProfil(treppe, dokument);
    const std::size_t m = profil.size();
    if (m <= 2) return std::nullopt;
    const Geschoss* g = dokument.geschoss(treppe.geschossId);
    const double z0 = g ? g->hoehenlage : 0;
    const double r = treppe.richtungGrad * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    const double halb = treppe.laufbreite / 2;
    // Turns the run by the flight's direction about its start; q is the offset across the flight,
    // and the profile's y becomes height.
    auto P = [&](const CADPoint& p, double q) {
        return CADPoint3D{treppe.antritt.x + c * p.x - s * q, treppe.antritt.y + s * p.x + c * q, z0 + p.y};
    };
    // Faces are turned by the outward direction of the profile itself: a centre point would turn the
    // low treads and the high risers of a flight into the body.
    double flaeche = 0;
    // Twice the signed area of the outline; only its sign is used. An outline that climbs first
    // and then runs forward is clockwise and gives -1.
    for (std::size_t i = 0; i < m; ++i) {
        const auto& a = profil[i];
        const auto& b = profil[(i + 1) % m];
        flaeche += a.x * b.y - b.x * a.y;
    }
    const double umlauf = flaeche < 0 ? -1 : 1;
    Dreiecke d;
    // Swapping two corners together with negating the normal keeps winding and normal in
    // agreement.
    auto gerichtet = [&](const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& cc,
                         const CADPoint3D& aussen) {
        const CADPoint3D n = flaechenNormale(a, b, cc);
        const double l = laenge(n);
        if (!(l > 1e-12)) return;
        const CADPoint3D e = mal(n, 1 / l);
        if (skalar(e, aussen) >= 0) {
            d.dreieck(a, b, cc, e);
        } else {
            d.dreieck(a, cc, b, mal(e, -1));
        }
    };
    const CADPoint3D quer{-s, c, 0};
    const auto dreiecke = CADGeometrie::trianguliere(profil);
    for (const double q : {-halb, halb}) {
        // The sign of q points this vector away from the body on either side; its length does not
        // matter to the sign test.
        const CADPoint3D aussen = mal(quer, q);
        for (const auto& t : dreiecke)
            gerichtet(P(profil[t.a], q), P(profil[t.b], q), P(profil[t.c], q), aussen);
    }
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = (i + 1) % m;
        const double du = profil[j].x - profil[i].x, dv = profil[j].y - profil[i].y;
        // The edge turned by a right angle to the outside. The first riser, (0,0) to (0,180) with
        // umlauf -1, gives (-180, 0), against the run.
        const double nu = umlauf * dv, nv = -umlauf * du;
        const CADPoint3D aussen{nu * c, nu * s, nv};
        const CADPoint3D a = P(profil[i], -halb), b = P(profil[j], -halb), cc = P(profil[j], halb),
                         e = P(profil[i], halb);
        gerichtet(a, b, cc, aussen);
        gerichtet(a, cc, e, aussen);
    }
    if (d.leer()) return std::nullopt;
    const Ebene* ebene = dokument.ebene(treppe.ebeneId);
    return CADMesh{treppe.id.uuidString(),
                   ebene ? ebene->name : "treppe",
                   treppenFarbe,
                   std::move(d.positionen),
                   std::move(d.normalen),
                   {},
                   std::nullopt,
                   std::nullopt,
                   {}};
}

std::vector<CADMesh> treppenMeshes(const CADDocument& dokument) {
    std::vector<CADMesh> alle;
    if (!dokument.treppen) return alle;
    for (const auto& t : *dokument.treppen) {
        if (auto m = treppenMesh(t, dokument)) alle.push_back(std::move(*m));
    }
    return alle;
}

} // namespace kelvo::cad::CADModellMeshes
