#include "KelvoCAD/exchange/CADMeshReferenzImport.hpp"

#include "KelvoCAD/exchange/CADDAEImport.hpp"
#include "KelvoCAD/exchange/CADOBJImport.hpp"
#include "KelvoCAD/exchange/CADSTLImport.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

namespace kelvo::cad::CADMeshReferenzImport {

CADMeshReferenz lesen(const std::vector<std::uint8_t>& daten, const std::string& name,
                      const std::string& quelle) {
    const auto punkt = quelle.rfind('.');
    const std::string endung = punkt == std::string::npos
                                   ? std::string()
                                   : platform::UnicodeText::lowercased(quelle.substr(punkt + 1));
    if (endung == "obj") return CADOBJImport::lesen(daten, name, quelle);
    if (endung == "dae") return CADDAEImport::lesen(daten, name, quelle);
    return CADSTLImport::lesen(daten, name, quelle);
}

} // namespace kelvo::cad::CADMeshReferenzImport
