#include "KelvoCADAppLib/text/SprachZahl.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"

namespace kelvo::app {

std::string sprachZahl(double wert, int stellen) {
    std::string text = ui::formatNumber(wert, stellen);
    std::string trenner = ui::L10n::locale().decimalSeparator();
    if (trenner.empty()) trenner = ".";
    if (const auto punkt = text.find('.'); punkt != std::string::npos) text.replace(punkt, 1, trenner);
    return text;
}

std::string anzahlText(std::string_view stamm, std::int64_t anzahl) {
    const bool franzoesisch = ui::L10n::locale().languageCode() == "fr";
    const bool einzahl = anzahl == 1 || (franzoesisch && anzahl == 0);
    const std::string schluessel = einzahl ? std::string(stamm) + ".eins" : std::string(stamm);
    return ui::L10n::string(schluessel, anzahl);
}

} // namespace kelvo::app
