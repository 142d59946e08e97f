// Triangle meshes of the model's elements for the exporters, the 3D view and the print check. Pure
// functions of the element and the document; an element that yields no triangle gives no mesh.
// Definitions by topic: CADModellMeshesDach.cpp (roofs, roof windows, dormers, gables),
// CADModellMeshesKoerper.cpp (bodies), CADModellMeshesPolyeder.cpp (polyhedra, stairs),
// CADModellMeshesGelaende.cpp (terrain and its names), CADModellMeshesNamen.cpp (readable names),
// CADModellMeshesSzene.cpp (read-back of the scene, wall
// union meshes, the driver for exporters, the wall-overlap report).
#pragma once

#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/mesh/CADMeshFolge.hpp"
#include "KelvoCAD/mesh/CADSzenenKnoten.hpp"
#include "KelvoCAD/mesh/CADWandUnion.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Wand.hpp"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::CADModellMeshes {

using Flaeche3D = std::vector<CADPoint3D>;
struct Dreieck3D {
    CADPoint3D a, b, c;
    bool operator==(const Dreieck3D&) const = default;
};

// --- names ---
// Gives every mesh named by an element's id (or by a terrain area's mesh name) the element's kind
// and name and its material's name, where the mesh has none yet.
void benennen(std::vector<CADMesh>& meshes, const CADDocument& dokument);
// The same for the meshes of terrain areas (named "gelaende-" and the area id's first 8 characters).
void benenneGelaende(std::vector<CADMesh>& meshes, const CADDocument& dokument);

// --- roofs ---
// One mesh per roof that has one, in the order of daecher.
std::vector<CADMesh> dachMeshes(const CADDocument& dokument);
// The closed roof body with the holes of its windows and dormers; none outside 0 < pitch < 90, for a
// length or width ≤ 0, or when every triangle is degenerate.
std::optional<CADMesh> dachMesh(const CADDach& dach, const CADDocument& dokument);
// The faces of the roof body in absolute millimetres.
std::vector<Flaeche3D> dachFlaechen(const CADDach& dach, const CADDocument& dokument);
// Roof-window holes first, then dormer holes.
std::vector<Flaeche3D> dachAussparungen(const CADDach& dach, const CADDocument& dokument);
// The triangles of a planar face with the holes that lie inside it and on its plane. None when the
// face cannot or need not be split (fewer than 3 corners, no normal, degenerate first edge, no hole
// kept, triangulation failed), and for faces not facing upwards (unit normal z ≤ 0.6) unless
// `nurAufwaerts` is false.
std::optional<std::vector<Dreieck3D>>
flaecheZerteilt(const Flaeche3D& flaeche, const std::vector<Flaeche3D>& loecher, bool nurAufwaerts = true);

// --- roof windows ---
std::vector<CADMesh> dachOeffnungMeshes(const CADDocument& dokument);
// Frame reveals and the glass 80 mm below the surface: 30 vertices, all with the surface normal.
std::optional<CADMesh> dachOeffnungMesh(const Oeffnung& oeffnung, const CADDach& dach,
                                        const CADDocument& dokument);
// The four corners on the tangent plane at the window's centre (absolute heights).
std::optional<Flaeche3D> dachOeffnungsEcken(const Oeffnung& oeffnung, const CADDach& dach,
                                            const CADDocument& dokument);

// --- dormers ---
// For each roof in order, its dormers that have a mesh.
std::vector<CADMesh> gaubenMeshes(const CADDocument& dokument);
// The closed prism of the dormer's cross-section; none for sizes ≤ 0 or a centre or front edge off the roof.
std::optional<CADMesh> gaubeKoerper(const CADGaube& gaube, const CADDach& dach, const CADDocument& dokument);
// Where the dormer meets the roof surface; none as soon as one corner lies off the roof.
std::optional<Flaeche3D> gaubeFussEcken(const CADGaube& gaube, const CADDach& dach,
                                        const CADDocument& dokument);

// --- gables ---
// For each gable whose roof exists (the first roof with its dachId), its mesh when it has one.
std::vector<CADMesh> giebelMeshes(const CADDocument& dokument);
// The wall 2 mm beyond the roof's end with its openings cut, and timber strips 1 mm further out.
std::optional<CADMesh> giebelMesh(const CADGiebel& giebel, const CADDach& dach, const CADDocument& dokument);

// --- terrain ---
// For each terrain and each of its areas in order, the area's mesh when it has one.
std::vector<CADMesh> gelaendeMeshes(const CADDocument& dokument);
// Every triangle facing upwards, texture coordinates plan millimetres / 500.
std::optional<CADMesh> mesh(const CADGelaende& gelaende, const CADGelaendeFlaeche& flaeche);

// --- bodies ---
std::vector<CADMesh> koerperMeshes(const CADDocument& dokument, CADDruckPreset preset);
// None when the kind's values are missing or not positive, or no triangle results.
std::optional<CADMesh> mesh(const CADKoerper& koerper, CADDruckPreset preset);

// --- polyhedra and stairs ---
// Every polyhedron gives a mesh, also one without triangles.
std::vector<CADMesh> polyederMeshes(const CADDocument& dokument);
CADMesh mesh(const CADPolyeder& polyeder);
// The flight's side profile: x along the run from the first riser, y up from the storey floor.
std::vector<CADPoint> treppenProfil(const CADTreppe& treppe, const CADDocument& dokument);
std::vector<CADMesh> treppenMeshes(const CADDocument& dokument);
// The profile extruded across the flight's width; none below 2 risers or for a width ≤ 0.
std::optional<CADMesh> treppenMesh(const CADTreppe& treppe, const CADDocument& dokument);

// The wall pairs of wandUeberlappungen as a hint needs them: how many, and the first ones in order.
struct CADWandUeberlappungen {
    static constexpr std::size_t beispiele = 3;
    std::size_t anzahl = 0;
    std::vector<std::pair<std::string, std::string>> erste; // at most `beispiele`
};

// --- the whole model for exporters ---
// Rooms and symbols read back from the scene tree, then the wall union pieces, bodies (with
// `preset`), stairs, roofs, roof windows, dormers, gables, polyhedra, mesh references and terrain;
// every mesh with its storey. Hidden storeys reach the scene tree only. Empty: nothing to export.
// With `ueberlappungen`, also wandUeberlappungen of the whole document (hidden storeys included),
// found beside the union from the same scene tree.
std::vector<CADMesh> meshes(const CADDocument& dokument, CADDruckPreset preset,
                            const std::set<UUID>& ausgeblendeteGeschosse,
                            CADWandUeberlappungen* ueberlappungen = nullptr);
// The same meshes for writers that read them in ranges: the walls' union surfaces make their vertex
// data only when asked, so that they are never all held as lists; `ueberlappungen` as above.
CADMeshFolge meshFolge(const CADDocument& dokument, CADDruckPreset preset,
                       const std::set<UUID>& ausgeblendeteGeschosse,
                       CADWandUeberlappungen* ueberlappungen = nullptr);
// The layer id of the wall, else room, else symbol with this id text.
std::optional<UUID> bauteilEbene(const CADDocument& dokument, const std::string& idString);

// --- scene read-back ---
struct Sammlung {
    std::vector<double> positionen;
    std::vector<double> normalen;
    std::vector<double> uvs;
    CADFarbe farbe;
    std::optional<CADDruckTextur> textur;
};
// Appends the subtree's boxes (36 vertices each) and whole triangles (a triangle with an index
// outside the vertex list is skipped); the last colour met wins, the first picture stays.
void sammle(const CADSzenenKnoten& knoten, const CADSzenenKnoten::Matrix& transform, Sammlung& sammlung);
std::vector<CADMesh> referenzMeshes(const CADDocument& dokument);
// Fills the storey name of the element named like the mesh (rooms also their extras).
CADMesh geschossZuordnung(CADMesh mesh, const CADDocument& dokument);

// --- walls through the union ---
struct WandEintrag {
    const CADSzenenKnoten* knoten = nullptr;
    std::string name;           // the wall's id text
    const Wand* wand = nullptr; // the wall of that text where already looked up
};
// One box per box node of each entry, `quelle` the entry's index.
std::vector<CADWandUnion::Kasten> wandKaesten(const std::vector<WandEintrag>& wandGruppen);
// Boxes ending on a storey level or wall top pulled back by 0.5 mm, so storeys do not fuse.
std::vector<CADWandUnion::Kasten> geschossLueften(std::vector<CADWandUnion::Kasten> kaesten,
                                                  const CADDocument& dokument);

// --- wall overlap report ---
// Pairs of wall id texts of one storey whose bodies penetrate by more than 1 mm, in tree order.
std::vector<std::pair<std::string, std::string>> wandUeberlappungen(const CADDocument& dokument);

} // namespace kelvo::cad::CADModellMeshes
