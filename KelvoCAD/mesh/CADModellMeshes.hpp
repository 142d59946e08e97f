// Triangle meshes of the model's elements for the exporters, the 3D view and the print check. Pure
// functions of the element and the document; an element that yields no triangle gives no mesh.
// Definitions by topic: CADModellMeshesDach.cpp (roofs, roof windows, dormers, gables),
// CADModellMeshesKoerper.cpp (bodies), CADModellMeshesPolyeder.cpp (polyhedra, stairs),
// CADModellMeshesGelaende.cpp (terrain).
#pragma once

#include "model/CADDach.hpp"
#include "model/CADGaube.hpp"
#include "model/CADGelaende.hpp"
#include "model/CADGiebel.hpp"
#include "model/CADKoerper.hpp"
#include "model/CADPolyeder.hpp"
#include "mesh/CADMesh.hpp"
#include "model/CADTreppe.hpp"
#include "model/Oeffnung.hpp"

#include <optional>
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

} // namespace kelvo::cad::CADModellMeshes
