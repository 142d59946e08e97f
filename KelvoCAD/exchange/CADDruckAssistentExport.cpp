#include "KelvoCAD/exchange/CADDruckAssistentExport.hpp"

#include "KelvoCAD/exchange/CAD3MFExport.hpp"
#include "KelvoCAD/exchange/CADOBJExport.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"

namespace kelvo::cad::CADDruckAssistentExport {

std::vector<std::uint8_t> daten(const CADDocument& dokument, CADDruckExportFormat format,
                                CADDruckPreset preset) {
    switch (format) {
    case CADDruckExportFormat::stl:
        return CADSTLExport::stl(dokument, preset, {});
    case CADDruckExportFormat::dreimf: {
        // The assistant fetches the meshes itself and hands the list to the writer.
        const auto meshes = CADModellMeshes::meshes(dokument, preset, {});
        if (meshes.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
        return CAD3MFExport::dreimf(meshes, preset);
    }
    case CADDruckExportFormat::obj:
        break;
    }
    const std::string text = CADOBJExport::obj(dokument, {});
    return {text.begin(), text.end()};
}

} // namespace kelvo::cad::CADDruckAssistentExport
