// The paint rules of element trees that do not need a canvas: the colour syntax, line widths, dash
// patterns, label sizes and the placeholder box. The canvas side is in KelvoShowLeinwand.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowElement.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets::KelvoShowMalregeln {

using Farbe = ui::DesignTokens::KelvoColor;

// "#" and 3, 6 or 8 hexadecimal digits (3 doubled, 8 with alpha last), blanks and tabs around ignored,
// any case; "none", "transparent", names and functions give none.
std::optional<Farbe> farbe(const std::optional<std::string>& text);

// Stroke width of shapes and lines: max(0.5, "strokeWidth"), 1 without it.
double strichbreite(const KelvoShowElement& e);
// "strokeDasharray" split at commas: the parts that read as whole decimal numbers. Fewer than two, a
// negative length or lengths that are all zero give a solid line (empty).
std::vector<double> strichmuster(const KelvoShowElement& e);

struct Schrift {
    double groesse = 0;
    bool fett = false;
    bool operator==(const Schrift&) const = default;
};
// A label in a frame: 0.9 × "fontSize" (12.6 without), bold when "fontWeight" contains "bold" or is "700".
Schrift beschriftung(const KelvoShowElement& e);

struct Platzhalter {
    KelvoShowRechteck box;
    double schriftgroesse = 0;
};
// The grey box inside a rectangle and the size of its name; none unless the rectangle and the box have an
// area.
std::optional<Platzhalter> platzhalter(const KelvoShowRechteck& r);

} // namespace kelvo::assets::KelvoShowMalregeln
