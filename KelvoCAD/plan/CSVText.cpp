/*
 * Turns numbers and texts into the cells and lines of a semicolon-separated report without
 * consulting the process locale. Numbers are formatted with a decimal point; istZahl can then pick
 * the cells that komma rewrites, and zeile joins the row, passing each cell through zelle. Quoting
 * has to come last, since a quoted cell no longer reads as a number.
 */
#include "KelvoCAD/plan/CSVText.hpp"

#include <charconv>
#include <cmath>

namespace kelvo::cad::CSVText {

std::string zweiStellen(double wert) {
    // The largest double has 309 digits before the point; with sign, point and two decimals that
    // makes 313 characters, so 400 are enough.
    char puffer[400];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 2);
    if (fehler != std::errc()) return "nan";
    return std::string(puffer, ende);
}

std::string schlicht(double wert) {
    char puffer[400];
    const double ganz = std::round(wert);
    // Below 9.2e18 the cast stays within long long. Infinity equals its rounded self but fails the
    // bound, and not-a-number fails the comparison, so both go on to to_chars.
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

// "-1.5e3", "5." and ".5" pass; the empty text, ".", "1e" and "1.5 m" do not.
bool istZahl(const std::string& text) {
    const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::string rest;
    for (std::size_t k = i; k < n; ++k)
        rest += klein(text[k]);
    if (rest == "inf" || rest == "infinity" || rest == "nan") return true;
    if (rest.rfind("nan(", 0) == 0 && rest.back() == ')') {
        for (std::size_t k = 4; k + 1 < rest.size(); ++k)
            if (!ziffer(rest[k]) && !(rest[k] >= 'a' && rest[k] <= 'z') && rest[k] != '_') return false;
        return true;
    }
    std::size_t ziffern = 0;
    while (i < n && ziffer(text[i]))
        ++i, ++ziffern;
    if (i < n && text[i] == '.') ++i;
    while (i < n && ziffer(text[i]))
        ++i, ++ziffern;
    if (ziffern == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t hoch = 0;
        while (i < n && ziffer(text[i]))
            ++i, ++hoch;
        if (hoch == 0) return false;
    }
    // Characters left over mean that only a prefix was numeric, as in "12a".
    return i == n;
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
