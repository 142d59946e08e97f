// The swatch grid's fixed measures, in device-independent pixels.
#pragma once

namespace kelvo::ui::KelvoSwatchMass {

inline constexpr int spalten = 16;
inline constexpr double kachel = 14;
// Between swatches, in both directions.
inline constexpr double abstand = 2;
// How many recent colours the store keeps; the recent row shows fewer.
inline constexpr int zuletztPlaetze = 16;
inline constexpr int zuletztZeile = 10;
// 16 swatches and the 15 gaps between them.
inline constexpr double breite = spalten * kachel + (spalten - 1) * abstand;
static_assert(breite == 254);

} // namespace kelvo::ui::KelvoSwatchMass
