#include "KelvoAssetKit/rendering/KelvoShowMalregeln.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::assets::KelvoShowMalregeln {

namespace {

int hexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<Farbe> farbe(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view t = *text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    if (t.empty() || t.front() != '#') return std::nullopt;
    std::string ziffern;
    for (char c : t.substr(1))
        ziffern += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (ziffern.size() == 3)
        ziffern = {ziffern[0], ziffern[0], ziffern[1], ziffern[1], ziffern[2], ziffern[2]};
    if (ziffern.size() != 6 && ziffern.size() != 8) return std::nullopt;
    double kanal[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < ziffern.size(); i += 2) {
        const int hoch = hexWert(ziffern[i]), tief = hexWert(ziffern[i + 1]);
        if (hoch < 0 || tief < 0) return std::nullopt;
        kanal[i / 2] = (hoch * 16 + tief) / 255.0;
    }
    return Farbe{kanal[0], kanal[1], kanal[2], kanal[3]};
}

double strichbreite(const KelvoShowElement& e) {
    return std::max(0.5, e.number("strokeWidth").value_or(1));
}

std::vector<double> strichmuster(const KelvoShowElement& e) {
    std::vector<double> laengen;
    const std::optional<std::string> text = e.string("strokeDasharray");
    if (!text) return laengen;
    std::string_view rest = *text;
    while (true) {
        const size_t komma = rest.find(',');
        const std::string_view teil = rest.substr(0, komma);
        if (!teil.empty())
            if (const std::optional<double> l = kelvoShowDezimalZahl(teil)) laengen.push_back(*l);
        if (komma == std::string_view::npos) break;
        rest.remove_prefix(komma + 1);
    }
    // The canvas refuses negative dashes and an all-zero pattern, and would draw nothing after them.
    const bool negativ = std::any_of(laengen.begin(), laengen.end(), [](double l) { return l < 0; });
    const bool nullen = std::all_of(laengen.begin(), laengen.end(), [](double l) { return l == 0; });
    if (laengen.size() < 2 || negativ || nullen) return {};
    return laengen;
}

Schrift beschriftung(const KelvoShowElement& e) {
    const std::optional<double> groesse = e.number("fontSize");
    const std::optional<std::string> gewicht = e.string("fontWeight");
    const bool fett = gewicht && (gewicht->find("bold") != std::string::npos || *gewicht == "700");
    return {groesse ? 0.9 * *groesse : 12.6, fett};
}

std::optional<Platzhalter> platzhalter(const KelvoShowRechteck& r) {
    if (r.leer()) return std::nullopt;
    const KelvoShowRechteck box =
        r.eingerueckt(std::max(2.0, 0.08 * r.breite), std::max(2.0, 0.08 * r.hoehe));
    if (box.leer()) return std::nullopt;
    return Platzhalter{box, std::max(4.0, std::min(11.0, box.hoehe / 5))};
}

} // namespace kelvo::assets::KelvoShowMalregeln
