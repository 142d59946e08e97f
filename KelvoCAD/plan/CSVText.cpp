#include "KelvoCAD/plan/CSVText.hpp"

#include <charconv>
#include <cmath>

namespace kelvo::cad::CSVText {

std::string zweiStellen(double wert) {
    char puffer[400];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 2);
    if (fehler != std::errc()) return "nan";
    return std::string(puffer, ende);
}

std::string schlicht(double wert) {
    char puffer[400];
    const double ganz = std::round(wert);
    if (ganz == wert && std::fabs(ganz) < 9.2e18) return std::to_string(static_cast<long long>(ganz));
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
    if (fehler != std::errc()) return "nan";
    return std::string(puffer, ende);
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
