// Texts of the palette, menus, context row and demo tile: localised keys of the CAD module and
// numbers written with a point whatever the process locale.
#pragma once

#include "KelvoUI/localisation/L10n.hpp"

#include <QString>

#include <string>
#include <string_view>
#include <utility>

namespace kelvo::app {

// Registers the CAD module's texts once; call before the first lookup of a "cad." key.
void werkzeugTexteBereit();

template <typename... Args> QString werkzeugText(std::string_view key, Args&&... args) {
    werkzeugTexteBereit();
    return QString::fromStdString(ui::L10n::string(key, std::forward<Args>(args)...));
}

// "%.<stellen>f" with a point as decimal separator.
QString festkomma(double wert, int stellen);

} // namespace kelvo::app
