// Scene nodes of single elements: walls of boxes with their openings and corner stubs, room shells,
// and nodes of stairs, bodies, polyhedra, mesh references, symbols and ready meshes. Degenerate
// elements give no node and no message. Definitions by topic: CADSceneGraphWand.cpp,
// CADSceneGraphEcken.cpp, CADSceneGraphRaum.cpp, CADSceneGraphElemente.cpp.
#pragma once

#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/mesh/CADSzenenKnoten.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/model/CADSymbol.hpp"
#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCAD/model/Geschoss.hpp"
#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/model/Wand.hpp"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::CADSceneGraph {

// A stretch along a wall axis (distance from its start) or across it (cross coordinate), mm.
struct Intervall {
    Intervall(double von, double bis)
        : von(von)
        , bis(bis) {}

    double von;
    double bis;
    bool operator==(const Intervall&) const = default;
};

// How far a wall end is cut back at a junction and which cross stretches stubs fill there.
struct EckStumpf {
    EckStumpf(double rueckbau, std::vector<Intervall> stumpf)
        : rueckbau(rueckbau)
        , stumpf(std::move(stumpf)) {}

    double rueckbau;
    std::vector<Intervall> stumpf;
    bool operator==(const EckStumpf&) const = default;
};

struct EckPaar {
    std::optional<EckStumpf> anfang; // at achseStart
    std::optional<EckStumpf> ende;   // at achseEnde
    bool operator==(const EckPaar&) const = default;
};

struct AchsenAusrichtung {
    AchsenAusrichtung(double ux, double uy, double versatzQuer)
        : ux(ux)
        , uy(uy)
        , versatzQuer(versatzQuer) {}

    double ux;
    double uy;
    double versatzQuer; // cross coordinate of the body's middle (right of the axis positive)
};

// Layer rule: shown unless a layer with that id exists and is hidden.
bool ebeneSichtbar(const CADDocument& dokument, const UUID& ebeneId);

// --- walls ---
std::optional<AchsenAusrichtung> achsenAusrichtung(const Wand& wand);
// Boxes in the wall's frame: solid pieces, parapets, lintels, panes, and the stubs at cut-back ends.
// None for a zero-length axis or a height or thickness ≤ 0. Boxes that would have no positive size
// are left out.
std::optional<CADSzenenKnoten> wandKnoten(const Wand& wand, const std::vector<Oeffnung>& oeffnungen,
                                          const Geschoss& geschoss, const CADSzenenMaterialZeiger& material,
                                          const std::optional<EckPaar>& eck);

// --- corners ---
// The junction key on the 0.5 mm grid ("2000:-1"); none for a coordinate whose doubled value is not
// finite or beyond the 64-bit range.
std::optional<std::string> schluessel(const CADPoint& p);
std::optional<EckStumpf> stumpf(const Wand& wand, bool istAnfang, const Wand& keeper);
// For all walls of the document (all storeys): cut-backs at corners and T-junctions.
std::unordered_map<UUID, EckPaar> eckStuempe(const CADDocument& dokument);

// --- rooms ---
// The floor following the slope, side faces up to z1, all normals pointing out of the room.
std::optional<CADSzenenGeometrie> raumBoden(const std::vector<CADPoint>& polygon,
                                            const std::vector<std::vector<CADPoint>>& loecher, double z0,
                                            double z1,
                                            const std::function<double(const CADPoint&)>& bodenHoehe);
std::optional<CADSzenenGeometrie> polygonFlaeche(const std::vector<CADPoint>& polygon,
                                                 const std::vector<std::vector<CADPoint>>& loecher, double z,
                                                 bool normaleNachOben);
// Outline inset by 1 mm, holes widened by 1 mm: floor shell and ceiling. None when the outline has
// fewer than 3 points or the inset outline does not triangulate completely.
std::optional<CADSzenenKnoten> raumKnoten(const Raum& raum, const Geschoss& geschoss,
                                          const CADSzenenMaterialZeiger& bodenMaterial);

// --- the whole model ---
// Root named by the title; one node per shown storey (document order) with its walls, rooms,
// symbols, bodies, stairs, roofs (each followed by its roof windows, dormers, gables) and polyhedra;
// then the mesh references. Elements on hidden layers and hidden storeys get no node. A symbol
// without an entry in `symbolGeometrien` is a placeholder box.
// Catalogue symbol id → prepared geometry.
using SymbolGeometrien = std::unordered_map<std::string, CADSzenenGeometrieZeiger>;
CADSzenenKnoten knoten(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse,
                       const SymbolGeometrien& symbolGeometrien = {});

// --- element nodes ---
std::optional<CADSzenenKnoten> knoten(const CADMesh& mesh);
std::optional<CADSzenenKnoten> treppeKnoten(const CADTreppe& treppe, const CADDocument& dokument);
std::optional<CADSzenenKnoten> koerperKnoten(const CADKoerper& koerper);
std::optional<CADSzenenKnoten> referenzKnoten(const CADMeshReferenz& referenz);
// One element per facet, no normals.
std::optional<CADSzenenKnoten> polyederKnoten(const CADPolyeder& polyeder);
// The given geometry turned about the vertical axis and scaled, or a placeholder box.
CADSzenenKnoten symbolKnoten(const CADSymbol& symbol, const Geschoss& geschoss,
                             const CADSzenenGeometrieZeiger& geometrie);

} // namespace kelvo::cad::CADSceneGraph
