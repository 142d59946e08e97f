// The document a test starts from and fills: titled "Unbenannt", without storeys and layers, every
// other list empty and every optional field absent.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

namespace kelvo::cad::testhilfen {

inline CADDocument leeresDokument() {
    return CADDocument("Unbenannt", CADListe<Geschoss>(), CADListe<Ebene>(), {}, {}, {}, {}, {}, {}, {}, {},
                       {}, std::nullopt, {}, {}, std::nullopt, {}, {}, {}, {}, {}, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {}, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt);
}

} // namespace kelvo::cad::testhilfen
