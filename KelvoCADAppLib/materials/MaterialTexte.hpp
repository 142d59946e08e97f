// Texts of the pickers and the cell editor, from the CAD module's bundle in the interface language.
#pragma once

#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <string_view>

#include <QString>

namespace kelvo::app {

inline QString materialText(std::string_view key) {
    cad::CADResources::bundle();
    return QString::fromStdString(ui::L10n::string(key));
}

} // namespace kelvo::app
