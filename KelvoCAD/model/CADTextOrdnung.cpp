// Record text order over NFC keys; ASCII texts (dates, ids) skip the normaliser.
#include "KelvoCAD/model/CADTextOrdnung.hpp"

#include "KelvoPlatform/UnicodeNormalization.hpp"

#include <algorithm>

namespace kelvo::cad::CADTextOrdnung {

std::string schluessel(std::string_view text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(text);
    return platform::UnicodeNormalization::nfc(text);
}

std::string_view ende() {
    return "\xEF\xBF\xBF";
}

std::string idText(const UUID& id) {
    return id.uuidString();
}

int vergleiche(std::string_view a, std::string_view b) {
    // std::string compares as unsigned bytes (char_traits<char>::compare), which for UTF-8 is the
    // code point order.
    const int c = schluessel(a).compare(schluessel(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace kelvo::cad::CADTextOrdnung
