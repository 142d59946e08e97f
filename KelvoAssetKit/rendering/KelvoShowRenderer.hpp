// The element tree renderer: an element tree becomes a square picture, fitted with a margin, and PNG bytes.
// It never fails: what it cannot draw becomes a grey placeholder box and a short hint beside the picture.
// Keeps no state; each call draws into its own canvas, so calls may run on any thread.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowElement.hpp"
#include "KelvoAssetKit/rendering/KelvoShowMalregeln.hpp"
#include "KelvoAssetKit/rendering/KelvoShowRenderOptionen.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets::KelvoShowRenderer {

// The only hint when no canvas can be made: the pixel side (groesse × skalierung) is not a finite number
// in (0, groesseGrenze], or the surface cannot be allocated.
inline constexpr std::string_view kontextNichtMoeglich = "render-kontext-nicht-moeglich";
inline constexpr double groesseGrenze = 16384;

KelvoShowRenderErgebnis render(const KelvoShowElement& element, const KelvoShowRenderOptionen& optionen);

struct PNGErgebnis {
    std::optional<std::string> data;
    std::vector<std::string> hinweise;
};
// The picture of render as PNG (8-bit RGBA); no data when there is no picture. The hints always.
PNGErgebnis png(const KelvoShowElement& element, const KelvoShowRenderOptionen& optionen);

// The colour syntax of element properties.
inline std::optional<KelvoShowMalregeln::Farbe> farbe(const std::optional<std::string>& text) {
    return KelvoShowMalregeln::farbe(text);
}

// The extent an element adds to the fitting, moved by the offset its parent hands down; none for kinds
// without one or when a required property is missing.
std::optional<KelvoShowRechteck> umriss(const KelvoShowElement& e, KelvoShowPunkt offset);
// offset + ("x", "y") with the size "width" × "height"; none without both sizes.
std::optional<KelvoShowRechteck> rahmen(const KelvoShowElement& e, KelvoShowPunkt offset);

} // namespace kelvo::assets::KelvoShowRenderer
