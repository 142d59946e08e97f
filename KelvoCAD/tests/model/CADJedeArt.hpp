/*
 * Fills a caller's document with test elements and returns the handles to them. The host wall goes
 * in first because the opening needs its id; then a walk over the kind table picks a branch per
 * kind at compile time, builds the record, appends it and notes its handle. Kinds with a
 * constructor call of their own have a branch, and the rest share the last one, which starts from
 * default values.
 */
#pragma once
// One element of every kind at or around (1000, 1000), for tests that walk the kinds: the opening sits
// on a host wall of its own at y = 5000, dimensions have two points, the mesh reference is one
// triangle.
#include "KelvoCAD/model/CADElementArten.hpp"

#include <functional>
#include <vector>

namespace kelvo::cad::testhilfen {

// `wirt` is a copy of the wall put into the document; later edits there do not show here, so look
// the wall up by its id for its current state.
struct JedeArtAngelegt {
    std::vector<CADAuswahl> handles; // in the kind table's order, the host wall not among them
    Wand wirt;
};

// Hangs the host wall and then one element of every kind into `d`, each on `ebeneFuer(kind)`'s layer
// (the host on the walls' layer); mesh references only `mitReferenz`.
inline JedeArtAngelegt legeJedeArtAn(CADDocument& d, const std::function<UUID(CADAuswahl::Art)>& ebeneFuer,
                                     bool mitReferenz) {
    using Art = CADAuswahl::Art;
    JedeArtAngelegt f{{},
                      Wand(UUID::generate(), UUID(), ebeneFuer(Art::wand), {0, 5000}, {4000, 5000}, 200, 2800,
                           WandAusrichtung::mittig, "", "vollwand")};
    // The walk adds a wall too, so the document gains two walls while `handles` names one; counts
    // over walls have to allow for that.
    d.waende.push_back(f.wirt);
    fuerJedeElementArt([&](auto art) {
        using K = decltype(art);
        // Asked for every kind, even for a mesh reference that is skipped or has no layer, so the
        // callback must be set and answer for all of them.
        const UUID ebene = ebeneFuer(K::art);
        if constexpr (K::art == Art::schnitt) {
            const CADSchnitt e(UUID::generate(), ebene, "A", {1000, 1000}, {2000, 1000}, true);
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else if constexpr (K::art == Art::referenz) {
            // Leaves the lambda for this kind alone, and the walk goes on. `handles` is then one
            // shorter, so the kinds after it no longer sit at their usual positions.
            if (!mitReferenz) return;
            // Nine coordinates make three corners, (1000, 1000, 0), (2000, 1000, 0) and (1000,
            // 2000, 0); the second nine give each corner the direction (0, 0, 1).
            CADMeshReferenz e(UUID::generate(), "Referenz", "", {1000, 1000, 0, 2000, 1000, 0, 1000, 2000, 0},
                              {0, 0, 1, 0, 0, 1, 0, 0, 1}, std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt);
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else if constexpr (K::art == Art::polyeder) {
            const CADPolyeder e(UUID::generate(), UUID::generate(), ebene, "Polyeder",
                                {{1000, 1000, 0}, {2000, 1000, 0}, {1000, 2000, 0}}, {});
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else if constexpr (K::art == Art::linie) {
            const CADLinie e(UUID::generate(), ebene, {1000, 1000}, {2000, 1000}, 0);
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else if constexpr (K::art == Art::bogen) {
            const CADBogen e(UUID::generate(), ebene, {1000, 1000}, 500, 0, 90, 0);
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else if constexpr (K::art == Art::polylinie) {
            const CADPolylinie e(UUID::generate(), ebene, {{1000, 1000}, {2000, 1000}}, 0, false);
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else if constexpr (K::art == Art::koerper) {
            const CADKoerper e(UUID::generate(), UUID::generate(), ebene, "Körper", CADKoerper::Art::quader,
                               {}, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt);
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else if constexpr (K::art == Art::wand) {
            const Wand e(UUID::generate(), UUID(), ebene, {1000, 1000}, {3000, 1000}, 200, 2800,
                         WandAusrichtung::mittig, "", "vollwand");
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else if constexpr (K::art == Art::oeffnung) {
            // Tied to the host and not to the wall from the walk, so a test can delete that wall
            // by its handle without losing the opening.
            const Oeffnung e(UUID::generate(), f.wirt.id, ebene, 1000, 900, 0, 0, OeffnungsArt::tuer,
                             AnschlagSeite::links, false, std::nullopt, std::nullopt);
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        } else {
            // A kind added to the table lands here without a new branch, provided its record has
            // default values, an `id` and an `ebeneId`.
            auto e = elementart::Grundwerte<typename K::Record>::leer();
            e.id = UUID::generate();
            e.ebeneId = ebene;
            // Room, dimension and symbol get a place of their own; other kinds that reach this
            // point keep their default geometry.
            if constexpr (K::art == Art::raum) {
                e.umriss = {{1000, 1000}, {2000, 1000}, {2000, 2000}};
            } else if constexpr (K::art == Art::bemassung) {
                // Replaces the whole record, so the id and layer set above have to be passed in
                // again or they would be lost.
                e = Bemassung(e.id, ebene, BemassungsArt::linear, {{1000, 1000}, {2000, 1000}}, 500,
                              CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt);
            } else if constexpr (K::art == Art::symbol) {
                e.symbolId = "tisch";
                e.einfuegepunkt = {1000, 1000, 0};
            }
            art.haengeAn(d, e);
            f.handles.push_back({K::art, e.id});
        }
    });
    return f;
}

} // namespace kelvo::cad::testhilfen
