// A named colour of a palette: what the picker, the well and the swatch grid pass around.
#pragma once

#include <string>
#include <utility>

#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"

namespace kelvo::ui {

struct KelvoPaletteColor {
    UUID id;
    std::string name;
    DesignTokens::KelvoColor color;

    // All three given: the caller makes the identity.
    KelvoPaletteColor(UUID id, std::string name, DesignTokens::KelvoColor color)
        : id(id)
        , name(std::move(name))
        , color(color) {}

    // Identity, name and the four components, exactly.
    bool operator==(const KelvoPaletteColor&) const = default;
};

} // namespace kelvo::ui
