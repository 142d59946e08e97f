#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"

#include <charconv>
#include <cmath>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace kelvo::ui {

namespace {
bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

// The C conversion in the C locale, for a text already known to be a plain decimal number.
double cWert(std::string_view zahl) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string text(zahl);
    return strtod_l(text.c_str(), nullptr, c);
}
} // namespace

std::optional<double> leseDezimal(std::string_view s) {
    std::size_t i = 0;
    bool negativ = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
    const std::size_t anfang = i;
    std::size_t ziffern = 0;
    while (i < s.size() && ziffer(s[i])) {
        ++i;
        ++ziffern;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && ziffer(s[i])) {
            ++i;
            ++ziffern;
        }
    }
    if (ziffern == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t exponent = j;
        while (j < s.size() && ziffer(s[j]))
            ++j;
        if (j == exponent) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    // from_chars takes no plus sign, so the mantissa is read from its first digit.
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data() + anfang, s.data() + s.size(), wert);
    if (ende != s.data() + s.size()) return std::nullopt;
    if (fehler == std::errc::result_out_of_range) {
        // Too small reads as zero (or the nearest tiny value), as the C conversion gives it; too
        // large is refused, as every infinite result is.
        wert = cWert(s.substr(anfang));
        if (!std::isfinite(wert)) return std::nullopt;
    } else if (fehler != std::errc() || !std::isfinite(wert)) {
        return std::nullopt;
    }
    return negativ ? -wert : wert;
}

} // namespace kelvo::ui
