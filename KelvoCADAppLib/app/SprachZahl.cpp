/*
 * Formats with a point first and patches only that mark afterwards, so 2.5 with two digits reads
 * 2,50 where the language uses a comma.
 */
#include "KelvoCADAppLib/app/SprachZahl.hpp"

#include "KelvoUI/core/L10n.hpp"
#include "KelvoUI/core/MeasurementUnit.hpp"

namespace kelvo::app {

std::string sprachZahl(double wert, int stellen) {
    std::string text = ui::formatNumber(wert, stellen);
    std::string trenner = ui::L10n::locale().decimalSeparator();
    if (trenner.empty()) trenner = ".";
    if (const auto punkt = text.find('.'); punkt != std::string::npos) text.replace(punkt, 1, trenner);
    return text;
}

} // namespace kelvo::app
