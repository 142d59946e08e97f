#include "KelvoCAD/exchange/CADDruckAssistentExport.hpp"

#include "KelvoCAD/exchange/CAD3MFExport.hpp"
#include "KelvoCAD/exchange/CADOBJExport.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"

namespace kelvo::cad::CADDruckAssistentExport {

std::vector<std::uint8_t> daten(const CADDocument& dokument, CADDruckExportFormat format,
                                CADDruckPreset preset) {
    switch (format) {
    case CADDruckExportFormat::stl:
        return CADSTLExport::stl(dokument, preset, {});
    case CADDruckExportFormat::dreimf:
        return CAD3MFExport::dreimf(dokument, preset, {}, nullptr);
    case CADDruckExportFormat::obj:
        break;
    }
    const std::string text = CADOBJExport::obj(dokument, {});
    return {text.begin(), text.end()};
}

} // namespace kelvo::cad::CADDruckAssistentExport
