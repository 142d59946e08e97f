// Terrain as free functions on the record: the triangles of an area over its support points and the
// ground height at a plan point.
#pragma once

#include "KelvoCAD/model/CADGelaende.hpp"

#include <optional>
#include <vector>

namespace kelvo::cad::CADGelaendeGeometrie {

// Even-odd test in which a point on an edge counts as inside; a point beyond an edge's ends on its
// line does not.
bool imUmriss(const CADPoint& q, const std::vector<CADPoint>& umriss);

// Indices into the area's support points; empty for an unknown or underdetermined area.
std::vector<CADGelaende::Dreieck> dreiecke(const CADGelaende& g, const UUID& flaecheId);
// Corners as (plan x, height, plan y).
std::vector<CADGelaende::DreiecksEcken> dreiecksEcken(const CADGelaende& g, const UUID& flaecheId);
// Ground height at a plan point; absent outside every area.
std::optional<double> hoehe(const CADGelaende& g, const CADPoint& an);

// The area's support points (x, y, height) in the order of its point ids; unknown ids skipped.
std::vector<CADPoint3D> stuetzpunkte(const CADGelaende& g, const CADGelaendeFlaeche& flaeche);

} // namespace kelvo::cad::CADGelaendeGeometrie
