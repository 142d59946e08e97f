#include "KelvoUI/text/ScannedHexColor.hpp"

#include <cstdint>
#include <string>

#include "KelvoFoundation/HexZiffer.hpp"
#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui {

std::optional<DesignTokens::KelvoColor> scannedHexColor(std::string_view eingabe) {
    const std::string kern = GraphemeText::trimmingWhitespaceAndNewlines(eingabe);
    std::string_view ohneRaute = kern;
    const auto von = ohneRaute.find_first_not_of('#');
    if (von == std::string_view::npos) return std::nullopt;
    ohneRaute = ohneRaute.substr(von, ohneRaute.find_last_not_of('#') - von + 1);
    // The scanner skips white space before the number, also after a "#" ("# FF0000").
    const std::string zahl = GraphemeText::trimmingWhitespaceAndNewlines(ohneRaute);
    const std::string_view s = zahl;

    std::size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && hexZiffer(s[2]) >= 0) i = 2;
    std::uint64_t wert = 0;
    std::size_t ziffern = 0;
    std::size_t gueltige = 0; // digits after the leading zeros
    for (; i < s.size() && hexZiffer(s[i]) >= 0; ++i, ++ziffern) {
        if (gueltige > 0 || s[i] != '0') ++gueltige;
        wert = (wert << 4) | static_cast<std::uint64_t>(hexZiffer(s[i]));
    }
    if (ziffern == 0) return std::nullopt;
    // A number beyond 64 bits reads as the largest one, as the scanner gives it: white.
    if (gueltige > 16) wert = UINT64_MAX;
    return DesignTokens::KelvoColor{static_cast<double>((wert >> 16) & 0xFF) / 255.0,
                                    static_cast<double>((wert >> 8) & 0xFF) / 255.0,
                                    static_cast<double>(wert & 0xFF) / 255.0, 1.0};
}

} // namespace kelvo::ui
