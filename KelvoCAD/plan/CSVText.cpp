#include "plan/CSVText.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace kelvo::cad::CSVText {

std::string zweiStellen(double wert) {
    char puffer[400];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 2);
    if (fehler != std::errc()) return "nan";
    return std::string(puffer, ende);
}

std::string schlicht(double wert) {
    char puffer[400];
    const double ganz = std::round(wert);
    if (ganz == wert && std::fabs(ganz) < 9.2e18)
        return std::to_string(static_cast<long long>(ganz));
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
    if (fehler != std::errc()) return "nan";
    return std::string(puffer, ende);
}

bool istZahl(const std::string& zelle) {
    if (zelle.empty()) return false;
    const char* anfang = zelle.c_str();
    const char* p = anfang;
    if (*p == '+' || *p == '-') ++p;
    // Infinity and not-a-number words count as numbers, as strtod reads them.
    auto wort = [&](const char* w) { return strncasecmp(p, w, std::strlen(w)) == 0; };
    if (wort("infinity")) return p + 8 == anfang + zelle.size();
    if (wort("inf")) return p + 3 == anfang + zelle.size();
    if (wort("nan")) {
        const char* q = p + 3;
        if (*q == '(') {
            ++q;
            while (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')
                ++q;
            if (*q != ')') return false;
            ++q;
        }
        return q == anfang + zelle.size();
    }
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        // Hexadecimal floats read too.
        double d = 0;
        const auto [e, f] = std::from_chars(p + 2, anfang + zelle.size(), d, std::chars_format::hex);
        return f == std::errc() && e == anfang + zelle.size();
    }
    double d = 0;
    const auto [e, f] = std::from_chars(p, anfang + zelle.size(), d);
    return (f == std::errc() || f == std::errc::result_out_of_range) && e == anfang + zelle.size() &&
           (*p != '+' && *p != '-');
}

std::string komma(std::string zelle) {
    for (char& c : zelle)
        if (c == '.') c = ',';
    return zelle;
}

std::string zelle(const std::string& text) {
    if (text.find_first_of(";\"\n\r") == std::string::npos) return text;
    std::string aus = "\"";
    for (char c : text) {
        if (c == '"') aus += '"';
        aus += c;
    }
    return aus + "\"";
}

std::string zeile(const std::vector<std::string>& zellen) {
    std::string aus;
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        if (i) aus += ';';
        aus += zelle(zellen[i]);
    }
    return aus + "\n";
}

} // namespace kelvo::cad::CSVText
