// The node tree of the whole model: the one walk over the element kinds that the 3D view, the mesh
// exports and the wall-overlap report share.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/mesh/CADSzeneMaterialAufloeser.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"

#include <algorithm>

namespace kelvo::cad::CADSceneGraph {

namespace {

struct Bau {
    const CADDocument& dokument;
    const SymbolGeometrien& symbolGeometrien;
    CADSzeneMaterialAufloeser aufloeser;
    std::unordered_map<UUID, EckPaar> ecken;
    // Openings by wall in document order, gathered once: asking the document per wall would scan
    // every opening for every wall.
    std::unordered_map<UUID, std::vector<Oeffnung>> oeffnungen;

    const std::vector<Oeffnung>& oeffnungenDer(const UUID& wandId) const {
        static const std::vector<Oeffnung> keine;
        const auto o = oeffnungen.find(wandId);
        return o == oeffnungen.end() ? keine : o->second;
    }
    bool gezeigt(const UUID& geschossId, const UUID& ebeneId, const UUID& geschoss) const {
        return geschossId == geschoss && ebeneSichtbar(dokument, ebeneId);
    }
};

void anhaengen(CADSzenenKnoten& an, std::optional<CADSzenenKnoten> k) {
    if (k) an.kinder.push_back(std::move(*k));
}

// A roof with its roof windows, dormers and gables; a roof without a node takes them with it.
void dachMitTeilen(Bau& b, const CADDach& dach, CADSzenenKnoten& ziel) {
    const auto mesh = CADModellMeshes::dachMesh(dach, b.dokument);
    if (!mesh || mesh->positionen.size() < 3) return;
    auto dachKnoten = knoten(*mesh);
    if (!dachKnoten) return;
    ziel.kinder.push_back(std::move(*dachKnoten));
    const auto sichtbar = [&](const UUID& ebene) { return ebeneSichtbar(b.dokument, ebene); };
    for (const auto& o : b.dokument.dachOeffnungen(dach.id))
        if (sichtbar(o.ebeneId))
            if (const auto m = CADModellMeshes::dachOeffnungMesh(o, dach, b.dokument))
                anhaengen(ziel, knoten(*m));
    for (const auto& g : b.dokument.gaubenZuDach(dach.id))
        if (sichtbar(g.ebeneId))
            if (const auto m = CADModellMeshes::gaubeKoerper(g, dach, b.dokument))
                anhaengen(ziel, knoten(*m));
    for (const auto& g : giebelZuDach(b.dokument, dach.id))
        if (sichtbar(g.ebeneId))
            if (const auto m = CADModellMeshes::giebelMesh(g, dach, b.dokument)) anhaengen(ziel, knoten(*m));
}

// Every element of the kind shown on the storey, in list order.
template <CADAuswahl::Art A, typename F> void gezeigteAuf(const Bau& b, const UUID& geschoss, F&& f) {
    CADElementArt<A>::fuerJedes(b.dokument, [&](const auto& e) {
        if (b.gezeigt(e.geschossId, e.ebeneId, geschoss)) f(e);
    });
}

// The one walk over the element kinds of a storey, in the order the tree keeps them.
void elementKnoten(Bau& b, const Geschoss& geschoss, CADSzenenKnoten& ziel) {
    using Art = CADAuswahl::Art;
    const auto& d = b.dokument;
    const UUID& gid = geschoss.id;
    // On the caller's thread, like the rest of the build: nothing of the tree is made on another one.
    gezeigteAuf<Art::wand>(b, gid, [&](const Wand& w) {
        const auto eck = b.ecken.find(w.id);
        anhaengen(ziel,
                  wandKnoten(w, b.oeffnungenDer(w.id), geschoss, b.aufloeser.wandMaterial(w),
                             eck == b.ecken.end() ? std::nullopt : std::optional<EckPaar>(eck->second)));
    });
    gezeigteAuf<Art::raum>(b, gid, [&](const Raum& r) {
        const auto material = b.aufloeser.raumMaterial(r);
        anhaengen(ziel, raumKnoten(r, geschoss, material ? *material : CADSceneMaterialien::boden()));
    });
    gezeigteAuf<Art::symbol>(b, gid, [&](const CADSymbol& s) {
        const auto g = b.symbolGeometrien.find(s.symbolId);
        ziel.kinder.push_back(symbolKnoten(
            s, geschoss, g == b.symbolGeometrien.end() ? CADSzenenGeometrieZeiger{} : g->second));
    });
    gezeigteAuf<Art::koerper>(b, gid, [&](const CADKoerper& k) { anhaengen(ziel, koerperKnoten(k)); });
    gezeigteAuf<Art::treppe>(b, gid, [&](const CADTreppe& t) { anhaengen(ziel, treppeKnoten(t, d)); });
    gezeigteAuf<Art::dach>(b, gid, [&](const CADDach& dach) { dachMitTeilen(b, dach, ziel); });
    gezeigteAuf<Art::polyeder>(b, gid, [&](const CADPolyeder& p) { anhaengen(ziel, polyederKnoten(p)); });
}

} // namespace

CADSzenenKnoten knoten(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse,
                       const SymbolGeometrien& symbolGeometrien) {
    CADSzenenKnoten wurzel;
    wurzel.name = dokument.titel;
    // One resolver and one corner map per build: equal materials share one object within the tree.
    Bau b{dokument,
          symbolGeometrien,
          CADSzeneMaterialAufloeser(dokument, CADSzeneMaterialAufloeser::katalogFinder(dokument),
                                    CADSzeneMaterialAufloeser::materialKachel),
          eckStuempe(dokument),
          {}};
    // Sized once: looked up only, never walked, so its order does not matter.
    b.oeffnungen.reserve(std::min(dokument.oeffnungen.size(), dokument.waende.size()));
    for (const auto& o : dokument.oeffnungen)
        if (o.wandId) b.oeffnungen[*o.wandId].push_back(o);
    for (const auto& g : dokument.geschosse) {
        if (ausgeblendeteGeschosse.contains(g.id)) continue;
        CADSzenenKnoten geschossKnoten;
        geschossKnoten.name = g.name;
        elementKnoten(b, g, geschossKnoten);
        wurzel.kinder.push_back(std::move(geschossKnoten));
    }
    for (const auto& r : dokument.meshReferenzen)
        anhaengen(wurzel, referenzKnoten(r));
    return wurzel;
}

} // namespace kelvo::cad::CADSceneGraph
