/*
 * Turns typed text into numbers without throwing: a refusal is an empty optional, or 1 for
 * quantities. The money and quantity readers rest on one digit loop, so its range check covers
 * them too.
 */
#include "KelvoCADAppLib/inspectors/InspektorEingaben.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"

#include <cmath>
#include <limits>

namespace kelvo::app::InspektorEingaben {

std::optional<std::int64_t> ganzeZahl(const QString& text) {
    qsizetype i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    // Accumulated negative so that the smallest value fits as well.
    std::int64_t wert = 0;
    constexpr std::int64_t grenze = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size(); ++i) {
        const char16_t z = text[i].unicode();
        if (z < u'0' || z > u'9') return std::nullopt;
        const int ziffer = z - u'0';
        // Division rounds towards zero, so this is the exact limit before the next digit: from
        // -922337203685477580 an 8 still fits and gives the minimum, a 9 is refused.
        if (wert < (grenze + ziffer) / 10) return std::nullopt;
        wert = wert * 10 - ziffer;
    }
    if (negativ) return wert;
    // The minimum has no positive counterpart in 64 bits; negating it would overflow.
    if (wert == grenze) return std::nullopt;
    return -wert;
}

std::optional<std::int64_t> kostenCents(const QString& text) {
    if (text.isEmpty()) return 0;
    // Refused before parsing, so "-0" is none as well, although `ganzeZahl` would read it as 0.
    if (text.startsWith(u'-')) return std::nullopt;
    return ganzeZahl(text);
}

std::int64_t menge(const QString& text) {
    const auto n = ganzeZahl(text);
    return n && *n >= 1 ? *n : 1;
}

bool istLeer(const QString& text) {
    // A line break is content: only blanks and tabs count as nothing.
    return kelvo::ohneLeerraum(text.toStdString(), asciiHorizontal).empty();
}

std::optional<double> massstab(const QString& text) {
    QString t = text;
    t.replace(u',', u'.');
    const auto wert = ui::leseDezimal(t.toStdString());
    if (!wert || !std::isfinite(*wert) || !(*wert > 0)) return std::nullopt;
    return wert;
}

} // namespace kelvo::app::InspektorEingaben
