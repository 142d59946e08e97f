#include "KelvoCADAppLib/docks/EbenenWerte.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/localisation/GraphemeText.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kelvo::app::EbenenWerte {

namespace {

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

// Optional sign, digits with an optional point, optional exponent; nothing else.
bool istDezimalzahl(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t ziffern = 0;
    while (i < s.size() && ziffer(s[i]))
        ++i, ++ziffern;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && ziffer(s[i]))
            ++i, ++ziffern;
    }
    if (ziffern == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < s.size() && ziffer(s[i]))
            ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

int hexZiffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::vector<cad::Ebene> gefiltert(const std::vector<cad::Ebene>& ebenen, std::string_view filter,
                                  const std::string& sprache) {
    const std::string_view f = ohneLeerraum(filter, asciiHorizontal);
    if (f.empty()) return ebenen;
    const icu::Locale ort(sprache.c_str());
    icu::UnicodeString gesucht = icu::UnicodeString::fromUTF8(icu::StringPiece(f.data(), int(f.size())));
    gesucht.toLower(ort);
    std::vector<cad::Ebene> treffer;
    for (const auto& e : ebenen) {
        const std::string name = e.anzeigeName();
        icu::UnicodeString n = icu::UnicodeString::fromUTF8(name);
        n.toLower(ort);
        if (n.indexOf(gesucht) >= 0) treffer.push_back(e);
    }
    return treffer;
}

std::string staerkeText(std::optional<double> mm) {
    if (!mm) return {};
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, *mm, std::chars_format::general, 6);
    if (fehler != std::errc{}) return {};
    return std::string(puffer, ende);
}

StaerkeEingabe liesStaerke(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    std::string_view t = ohneLeerraum(s, asciiHorizontal);
    if (t.empty()) return {StaerkeArt::entfernen};
    if (!istDezimalzahl(t)) return {StaerkeArt::ungueltig};
    if (t.front() == '+') t.remove_prefix(1);
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
    if (fehler != std::errc{} || ende != t.data() + t.size() || !std::isfinite(wert) || !(wert > 0))
        return {StaerkeArt::ungueltig};
    return {StaerkeArt::setzen, wert};
}

std::string hex(double rot, double gruen, double blau) {
    const auto kanal = [](double v) {
        return int(std::clamp(std::lround(std::clamp(v, 0.0, 1.0) * 255.0), 0L, 255L));
    };
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "#%02X%02X%02X", kanal(rot), kanal(gruen), kanal(blau));
    return puffer;
}

std::optional<Rgb> ausHex(std::string_view text) {
    // Seven user-perceived characters; the first one is not looked at.
    const auto zeichen = ui::GraphemeText::graphemes(text);
    if (zeichen.size() != 7) return std::nullopt;
    int k[6];
    for (int i = 0; i < 6; ++i) {
        const std::string& z = zeichen[std::size_t(i) + 1];
        k[i] = z.size() == 1 ? hexZiffer(z[0]) : -1;
        if (k[i] < 0) return std::nullopt;
    }
    return Rgb{k[0] * 16 + k[1], k[2] * 16 + k[3], k[4] * 16 + k[5]};
}

} // namespace kelvo::app::EbenenWerte
