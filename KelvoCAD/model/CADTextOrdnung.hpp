// Order of texts in the records: by Unicode code points after canonical normalisation (NFC), neither
// locale-aware nor case-insensitive; canonically equivalent texts are equal.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <string>
#include <string_view>

namespace kelvo::cad::CADTextOrdnung {

// The sort key of a text: its NFC form, whose UTF-8 byte order is the code point order.
std::string schluessel(std::string_view text);
// A key that sorts after every date and every label: the one-character text U+FFFF.
std::string_view ende();
// The canonical upper-case text of a UUID, the key ids sort by.
std::string idText(const UUID& id);

// <0, 0 or >0 as a comes before, equals or comes after b.
int vergleiche(std::string_view a, std::string_view b);

} // namespace kelvo::cad::CADTextOrdnung
