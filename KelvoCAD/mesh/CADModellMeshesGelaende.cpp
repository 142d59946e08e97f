// Meshes of terrain areas: one upward-facing mesh per area.
#include "KelvoCAD/geometry/CADGelaendeGeometrie.hpp"
#include "KelvoCAD/mesh/CADMeshBau.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <unordered_map>

namespace kelvo::cad::CADModellMeshes {

namespace {
constexpr CADFarbe gelaendeFarbe{0.55, 0.48, 0.36};
}

std::optional<CADMesh> mesh(const CADGelaende& gelaende, const CADGelaendeFlaeche& flaeche) {
    using namespace meshbau;
    const auto dreiecke = CADGelaendeGeometrie::dreiecksEcken(gelaende, flaeche.id);
    if (dreiecke.empty()) return std::nullopt;
    CADMesh m{"gelaende-" + flaeche.id.uuidString().substr(0, 8),
              "gelaende",
              gelaendeFarbe,
              {},
              {},
              {},
              std::nullopt,
              std::nullopt,
              {}};
    m.positionen.reserve(dreiecke.size() * 9);
    m.normalen.reserve(dreiecke.size() * 9);
    m.uvs.reserve(dreiecke.size() * 6);
    // The corners come as (plan x, height, plan y).
    auto modell = [](const CADPoint3D& p) { return CADPoint3D{p.x, p.z, p.y}; };
    for (const auto& t : dreiecke) {
        CADPoint3D a = modell(t.a), b = modell(t.b), c = modell(t.c);
        const CADPoint3D n = flaechenNormale(a, b, c);
        const double l = laenge(n);
        if (!(l > 1e-9)) continue;
        CADPoint3D e = mal(n, 1 / l);
        if (e.z < 0) {
            std::swap(b, c);
            e = mal(e, -1);
        }
        for (const auto& p : {a, b, c}) {
            m.positionen.insert(m.positionen.end(), {p.x, p.y, p.z});
            m.normalen.insert(m.normalen.end(), {e.x, e.y, e.z});
            m.uvs.insert(m.uvs.end(), {p.x / 500, p.y / 500});
        }
    }
    if (m.positionen.empty()) return std::nullopt;
    return m;
}

std::vector<CADMesh> gelaendeMeshes(const CADDocument& dokument) {
    std::vector<CADMesh> alle;
    if (!dokument.gelaende) return alle;
    for (const auto& g : *dokument.gelaende) {
        for (const auto& f : g.flaechen) {
            if (auto m = mesh(g, f)) alle.push_back(std::move(*m));
        }
    }
    return alle;
}

void benenneGelaende(std::vector<CADMesh>& meshes, const CADDocument& dokument) {
    if (!dokument.gelaende) return;
    struct Name {
        std::string bezeichnung;
        std::string material;
    };
    std::unordered_map<std::string, Name> namen;
    for (const auto& g : *dokument.gelaende)
        for (std::size_t i = 0; i < g.flaechen.size(); ++i) {
            const auto& f = g.flaechen[i];
            namen["gelaende-" + f.id.uuidString().substr(0, 8)] = {
                "Gelände " + (f.name.empty() ? (g.name.empty() ? std::to_string(i + 1) : g.name) : f.name),
                "Gelände"};
        }
    for (auto& m : meshes) {
        const auto n = namen.find(m.name);
        if (n == namen.end()) continue;
        if (m.bezeichnung.empty()) m.bezeichnung = n->second.bezeichnung;
        if (m.materialName.empty()) m.materialName = n->second.material;
    }
}

} // namespace kelvo::cad::CADModellMeshes
