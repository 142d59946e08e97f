#include "KelvoCADAppLib/inspectors/FestKommaText.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kelvo::app {

std::string festText(double wert, int stellen) {
    if (!std::isfinite(wert)) return "–";
    // Large enough for every finite double in fixed notation with a few decimals.
    char puffer[400];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed,
                                              stellen < 0 ? 0 : stellen);
    if (fehler != std::errc()) return "–";
    return std::string(puffer, ende);
}

QString festKomma(double wert, int stellen) {
    return QString::fromStdString(festText(wert, stellen)).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace kelvo::app
