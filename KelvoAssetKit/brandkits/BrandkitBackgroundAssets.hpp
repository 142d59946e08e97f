// The twelve ready-made backgrounds: SVG documents of 1920 × 1080 units drawn from gradients and simple
// shapes only, without external references.
#pragma once

#include <string_view>

namespace kelvo::assets::BrandkitBackgroundAssets {

extern const std::string_view kelvo_aurora;
extern const std::string_view kelvo_circles;
extern const std::string_view kelvo_curves;
extern const std::string_view kelvo_diagonal_stripes;
extern const std::string_view kelvo_dots;
extern const std::string_view kelvo_grid;
extern const std::string_view kelvo_hexagons;
extern const std::string_view kelvo_horizon;
extern const std::string_view kelvo_mesh;
extern const std::string_view kelvo_radial_glow;
extern const std::string_view kelvo_soft_spotlight;
extern const std::string_view kelvo_waves;

} // namespace kelvo::assets::BrandkitBackgroundAssets
