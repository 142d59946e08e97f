// Measure texts through ICU's number formatter for de_DE.
#include "KelvoCAD/geometry/CADMassAnzeige.hpp"

#include <unicode/numberformatter.h>

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace CADMassAnzeige {

namespace {

constexpr int kMaxStellen = 6;

// One immutable formatter per digit count: formatting is then safe from any thread.
const icu::number::LocalizedNumberFormatter* formatierer(int stellen) {
    static const auto alle = [] {
        std::array<std::optional<icu::number::LocalizedNumberFormatter>, kMaxStellen + 1> f;
        for (int d = 0; d <= kMaxStellen; ++d) {
            f[static_cast<std::size_t>(d)] = icu::number::NumberFormatter::withLocale(icu::Locale("de", "DE"))
                                                 .precision(icu::number::Precision::fixedFraction(d))
                                                 .grouping(UNUM_GROUPING_OFF)
                                                 .roundingMode(UNUM_ROUND_HALFEVEN);
        }
        return f;
    }();
    if (stellen < 0 || stellen > kMaxStellen) return nullptr;
    const auto& f = alle[static_cast<std::size_t>(stellen)];
    return f ? &*f : nullptr;
}

// The plain decimal form with a point, used only when ICU gives no text.
std::string einfach(double wert, int stellen) {
    std::array<char, 400> puffer{};
    const auto r = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed,
                                 std::max(stellen, 0));
    if (r.ec != std::errc()) return {};
    return std::string(puffer.data(), r.ptr);
}

// Fixed fraction digits, half-even on the decimal value, de_DE, no grouping. Thread-safe. Kept here:
// callers take the texts above it, so every measure text follows one rule.
std::string zahl(double wert, int nachkommastellen) {
    if (const auto* f = formatierer(nachkommastellen)) {
        UErrorCode status = U_ZERO_ERROR;
        const auto ergebnis = f->formatDouble(wert, status);
        if (U_SUCCESS(status)) {
            const icu::UnicodeString text = ergebnis.toString(status);
            if (U_SUCCESS(status) && !text.isEmpty()) {
                std::string out;
                text.toUTF8String(out);
                return out;
            }
        }
    }
    return einfach(wert, nachkommastellen);
}

} // namespace

std::string mass(double millimeter) {
    if (millimeter >= 1000) return zahl(millimeter / 1000, 2) + " m";
    return zahl(millimeter, 0) + " mm";
}

std::string mass(double millimeter, CADVorlagenWerte::Einheiten einheiten) {
    switch (einheiten) {
    case CADVorlagenWerte::Einheiten::mm:
        return mass(millimeter);
    case CADVorlagenWerte::Einheiten::cm:
        return zahl(millimeter / 10, 1) + " cm";
    case CADVorlagenWerte::Einheiten::m:
        return zahl(millimeter / 1000, 2) + " m";
    }
    return mass(millimeter);
}

std::string radius(double millimeter) {
    return "R " + zahl(millimeter, 0);
}

std::string durchmesser(double millimeter) {
    return "\xc3\x98 " + zahl(millimeter, 0);
}

std::string kote(double meter) {
    const double zentimeter = std::round(meter * 100);
    if (zentimeter == 0)
        return "\xc2\xb1"
               "0,00";
    const std::string betrag = zahl(std::abs(zentimeter) / 100, 2);
    return (zentimeter > 0 ? "+" : "-") + betrag;
}

std::string winkel(double grad) {
    return zahl(grad, 0) + "\xc2\xb0";
}

} // namespace CADMassAnzeige

std::optional<CADLiveBemassung> CADLiveBemassung::erzeuge(const CADPoint& von, const CADPoint& bis,
                                                          double versatz) {
    const double dx = bis.x - von.x, dy = bis.y - von.y;
    const double l = std::hypot(dx, dy);
    if (!(l > 1e-9) || !(versatz > 0)) return std::nullopt;
    const CADPoint o{versatz * -dy / l, versatz * dx / l};
    CADLiveBemassung b;
    b.masslinieVon = {von.x + o.x, von.y + o.y};
    b.masslinieBis = {bis.x + o.x, bis.y + o.y};
    b.hilfslinieVon = {von, b.masslinieVon};
    b.hilfslinieBis = {bis, b.masslinieBis};
    b.massText = CADMassAnzeige::mass(l);
    b.winkelText = winkelTextFuer(von, bis);
    b.textPosition = {(b.masslinieVon.x + b.masslinieBis.x) / 2, (b.masslinieVon.y + b.masslinieBis.y) / 2};
    return b;
}

std::string CADLiveBemassung::winkelTextFuer(const CADPoint& von, const CADPoint& bis) {
    double grad = std::atan2(bis.y - von.y, bis.x - von.x) * 180 / std::numbers::pi;
    if (grad < 0) grad += 360;
    return CADMassAnzeige::winkel(grad);
}

} // namespace kelvo::cad
