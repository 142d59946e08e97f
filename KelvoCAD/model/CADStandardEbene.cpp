// Finding or adding a standard layer by name.
#include "KelvoCAD/model/CADStandardEbene.hpp"

#include "KelvoCAD/model/CADDocument.hpp"

namespace kelvo::cad::CADStandardEbene {

UUID sicher(CADDocument& dokument, std::string_view name) {
    for (const auto& e : dokument.ebenen) {
        if (e.name == name) return e.id;
    }
    Ebene neu(UUID::generate(), std::string(name), true, false, std::nullopt, std::nullopt, std::nullopt);
    dokument.ebenen.push_back(neu);
    return neu.id;
}

} // namespace kelvo::cad::CADStandardEbene
