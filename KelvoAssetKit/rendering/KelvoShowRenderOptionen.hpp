// What goes into the element tree renderer and what comes out of it.
#pragma once

#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

struct KelvoShowRenderOptionen {
    // All four are the caller's: there is no picture size, background or scale to fall back on.
    KelvoShowRenderOptionen(double groesse, ui::DesignTokens::KelvoColor hintergrund, double skalierung,
                            std::function<std::optional<std::string>(const std::string&)> bildLager)
        : groesse(groesse)
        , hintergrund(hintergrund)
        , skalierung(skalierung)
        , bildLager(std::move(bildLager)) {}

    // Side of the square picture in points.
    double groesse;
    // sRGB, painted over the whole picture before any element.
    ui::DesignTokens::KelvoColor hintergrund;
    // Pixels per point.
    double skalierung;
    // The encoded image data of an image element's "src"; none when the image is missing.
    std::function<std::optional<std::string>(const std::string&)> bildLager;
};

// The picture: n × n pixels (n the pixel side truncated), shown at `punktGroesse` points square.
struct KelvoShowBild {
    platform::RGBAImage bitmap;
    double punktGroesse = 0;
};

struct KelvoShowRenderErgebnis {
    std::optional<KelvoShowBild> bild;
    // Each hint once, in ascending order.
    std::vector<std::string> hinweise;
};

} // namespace kelvo::assets
