#include "KelvoUI/text/ScannedHexColor.hpp"

#include <cstdint>
#include <string>

#include "KelvoFoundation/HexZiffer.hpp"
#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui {

std::optional<DesignTokens::KelvoColor> scannedHexColor(std::string_view eingabe) {
    const std::string kern = GraphemeText::trimmingWhitespaceAndNewlines(eingabe);
    std::string_view s = kern;
    const auto von = s.find_first_not_of('#');
    if (von == std::string_view::npos) return std::nullopt;
    s = s.substr(von, s.find_last_not_of('#') - von + 1);

    std::size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && hexZiffer(s[2]) >= 0) i = 2;
    std::uint64_t wert = 0;
    std::size_t ziffern = 0;
    // Only the low 24 bits count, so keeping the low 32 while reading loses nothing.
    for (; i < s.size() && hexZiffer(s[i]) >= 0; ++i, ++ziffern)
        wert = ((wert << 4) | static_cast<std::uint64_t>(hexZiffer(s[i]))) & 0xFFFFFFFFu;
    if (ziffern == 0) return std::nullopt;
    return DesignTokens::KelvoColor{static_cast<double>((wert >> 16) & 0xFF) / 255.0,
                                    static_cast<double>((wert >> 8) & 0xFF) / 255.0,
                                    static_cast<double>(wert & 0xFF) / 255.0, 1.0};
}

} // namespace kelvo::ui
