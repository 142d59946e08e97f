// The node tree of the whole model: the one walk over the element kinds that the 3D view, the mesh
// exports and the wall-overlap report share.
#include "geometry/CADGiebel.hpp"
#include "mesh/CADModellMeshes.hpp"
#include "mesh/CADSceneGraph.hpp"
#include "mesh/CADSceneMaterialien.hpp"
#include "mesh/CADSzeneMaterialAufloeser.hpp"
#include "model/CADDocument.hpp"

namespace kelvo::cad::CADSceneGraph {

namespace {

void haengeAn(CADSzenenKnoten& eltern, std::optional<CADSzenenKnoten> kind) {
    if (kind) eltern.kinder.push_back(std::move(*kind));
}

std::optional<CADSzenenKnoten> ausMesh(const std::optional<CADMesh>& mesh) {
    if (!mesh || mesh->positionen.size() < 3) return std::nullopt;
    return knoten(*mesh);
}

} // namespace

CADSzenenKnoten knoten(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse,
                       const std::unordered_map<std::string, CADSzenenGeometrieZeiger>& symbolGeometrien) {
    CADSzenenKnoten wurzel;
    wurzel.name = dokument.titel;
    CADSzeneMaterialAufloeser aufloeser(dokument);
    const auto eck = eckStuempe(dokument);
    const auto sichtbar = [&](const UUID& ebeneId) { return ebeneSichtbar(dokument, ebeneId); };
    for (const auto& geschoss : dokument.geschosse) {
        if (ausgeblendeteGeschosse.contains(geschoss.id)) continue;
        wurzel.kinder.emplace_back();
        CADSzenenKnoten& g = wurzel.kinder.back();
        g.name = geschoss.name;
        const auto hier = [&](const auto& e) { return e.geschossId == geschoss.id && sichtbar(e.ebeneId); };
        for (const auto& w : dokument.waende) {
            if (!hier(w)) continue;
            const auto it = eck.find(w.id);
            haengeAn(g, wandKnoten(w, dokument.oeffnungenDerWand(w.id), geschoss, aufloeser.wandMaterial(w),
                                   it == eck.end() ? std::nullopt : std::optional<EckPaar>(it->second)));
        }
        for (const auto& r : dokument.raeume) {
            if (!hier(r)) continue;
            haengeAn(
                g, raumKnoten(r, geschoss, aufloeser.raumMaterial(r).value_or(CADSceneMaterialien::boden())));
        }
        for (const auto& s : dokument.symbole) {
            if (!hier(s)) continue;
            const auto it = symbolGeometrien.find(s.symbolId);
            g.kinder.push_back(
                symbolKnoten(s, geschoss, it == symbolGeometrien.end() ? nullptr : it->second));
        }
        for (const auto& k : dokument.koerper) {
            if (hier(k)) haengeAn(g, koerperKnoten(k));
        }
        if (dokument.treppen) {
            for (const auto& t : *dokument.treppen) {
                if (hier(t)) haengeAn(g, treppeKnoten(t, dokument));
            }
        }
        if (dokument.daecher) {
            for (const auto& d : *dokument.daecher) {
                if (!hier(d)) continue;
                // A roof without a node takes its windows, dormers and gables with it.
                auto dachKnoten = ausMesh(CADModellMeshes::dachMesh(d, dokument));
                if (!dachKnoten) continue;
                g.kinder.push_back(std::move(*dachKnoten));
                for (const auto& o : dokument.dachOeffnungen(d.id)) {
                    if (sichtbar(o.ebeneId))
                        haengeAn(g, ausMesh(CADModellMeshes::dachOeffnungMesh(o, d, dokument)));
                }
                for (const auto& ga : dokument.gaubenZuDach(d.id)) {
                    if (sichtbar(ga.ebeneId))
                        haengeAn(g, ausMesh(CADModellMeshes::gaubeKoerper(ga, d, dokument)));
                }
                for (const auto& gi : giebelZuDach(dokument, d.id)) {
                    if (sichtbar(gi.ebeneId))
                        haengeAn(g, ausMesh(CADModellMeshes::giebelMesh(gi, d, dokument)));
                }
            }
        }
        for (const auto& p : dokument.polyeder) {
            if (hier(p)) haengeAn(g, polyederKnoten(p));
        }
    }
    for (const auto& r : dokument.meshReferenzen)
        haengeAn(wurzel, referenzKnoten(r));
    return wurzel;
}

} // namespace kelvo::cad::CADSceneGraph
