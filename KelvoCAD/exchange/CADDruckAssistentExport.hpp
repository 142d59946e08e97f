// The file bytes the 3D-print assistant saves: the whole model (no storey hidden) as binary STL,
// 3MF or OBJ text. Writer errors pass through unchanged.
#pragma once

#include "KelvoCAD/mesh/CADDruckAnalyse.hpp"

#include <cstdint>
#include <vector>

namespace kelvo::cad::CADDruckAssistentExport {

// Throws CAD3DExportFehler(keinInhalt) when the model gives nothing to write. OBJ always uses the
// standard fineness.
std::vector<std::uint8_t> daten(const CADDocument& dokument, CADDruckExportFormat format,
                                CADDruckPreset preset);

} // namespace kelvo::cad::CADDruckAssistentExport
