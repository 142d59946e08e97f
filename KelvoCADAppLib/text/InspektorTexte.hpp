// Texts of the element inspectors: localised keys of the CAD module, numbers in the interface
// language without grouping, and lengths as everyday measures.
#pragma once

#include "KelvoCADAppLib/text/SprachZahl.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include "KelvoPlatform/UUID.hpp"

#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>

class QLabel;

namespace kelvo::app {

// Registers the CAD module's texts once; call before the first lookup of a "cad." key.
void inspektorTexteBereit();

// The localised text of a key, filled with the arguments in the interface language.
template <typename... Args> QString inspektorText(std::string_view key, Args&&... args) {
    inspektorTexteBereit();
    return QString::fromStdString(ui::L10n::string(key, std::forward<Args>(args)...));
}

// A length in mm as "2,80 m", "37 cm" or "24 mm": metres from 1000, centimetres from 100, chosen on
// the unrounded value; the sign is kept.
QString alltagsMass(double mm);

// The localised millimetre suffix of length fields.
QString mmSuffix();
// A secondary line of a section: placeholder colour, 85 % of the label font, its text shown as written.
QLabel* nebentext(const QString& text);
// The tag of an optional id in a picker: its text, the empty text for none.
QVariant idWert(const std::optional<UUID>& id);

// Rounded to six decimals, halves away from zero: the value a number row shows and compares.
double sechsStellen(double wert);

} // namespace kelvo::app
