// Section and elevation views computed from the document: what a section line cuts and what an
// elevation sees, as rectangles in (s, z) millimetres (model/CADSchnittAnsicht holds the result types).
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADSchnitt.hpp"
#include "KelvoCAD/model/CADSchnittAnsicht.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad::CADAnsichten {

// Cut walls, openings and slabs along the line; only its start, end and viewing side matter.
CADSchnittAnsicht schnittAnsicht(const CADDocument& dokument, const CADSchnitt& schnitt);

// Parallel projection of the walls facing the direction (all storeys without a storey id).
CADFassadenAnsicht fassadenAnsicht(const CADDocument& dokument, Himmelsrichtung richtung,
                                   const std::optional<UUID>& geschossId = std::nullopt);

// Cyrus-Beck: the parameters 0 <= t0 < t1 <= 1 of the part of a→b inside the convex polygon (either
// orientation); none below 3 points, outside, or when the part is shorter than 1e-9 in t.
std::optional<std::pair<double, double>> segmentInKonvexem(const CADPoint& a, const CADPoint& b,
                                                           const std::vector<CADPoint>& polygon);

} // namespace kelvo::cad::CADAnsichten
