// The values the layers panel shows and reads, without widgets: the filter over display names, the
// line weight text and the pen colour text.
#pragma once

#include "KelvoCAD/model/Ebene.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::app::EbenenWerte {

// Layers whose display name contains the filter (trimmed of spaces and tabs), ignoring case in the
// given language; all of them for an empty filter. Document order.
std::vector<cad::Ebene> gefiltert(const std::vector<cad::Ebene>& ebenen, std::string_view filter,
                                  const std::string& sprache);

// "%g" without locale: six significant digits, a point, no trailing zeros; empty for none.
std::string staerkeText(std::optional<double> mm);

enum class StaerkeArt { entfernen, setzen, ungueltig };
struct StaerkeEingabe {
    StaerkeArt art;
    double mm = 0;
};
// A typed weight: "," as point, spaces and tabs around ignored; empty removes; only a whole decimal
// number that is finite and above 0 sets.
StaerkeEingabe liesStaerke(std::string_view text);

// "#RRGGBB" from sRGB components in 0…1, each × 255 rounded halves away from zero.
std::string hex(double rot, double gruen, double blau);
// The components of a colour text: seven user-perceived characters, the first one dropped unread and
// six hex digits in either case; none for anything else.
struct Rgb {
    int rot, gruen, blau;
};
std::optional<Rgb> ausHex(std::string_view text);

} // namespace kelvo::app::EbenenWerte
