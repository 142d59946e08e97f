// Square texture tiles of materials, computed per pixel from the colour and a noise seeded with the
// material's id: one material always gives the same bytes, two of one colour still differ in grain.
#pragma once

#include "KelvoCAD/materials/CADMaterial.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelvo::cad {

// n × n pixels, 4 bytes each (R, G, B, A = 255), rows of 4·n bytes, row 0 on top.
struct CADMaterialKachel {
    int breite = 0;
    int hoehe = 0;
    std::vector<std::uint8_t> rgba;
    bool operator==(const CADMaterialKachel&) const = default;
};

namespace CADMaterialTextur {

// The largest side a bitmap can have here (cairo's largest image); beyond it no tile can be made, and
// n × n × 4 stays far inside the buffer's size type. Callers use 64 to 128.
inline constexpr int groessteKachelPx = 32767;

// Noise in [0, 1) with five decimals for an index (taken as its 64-bit pattern) and the id's bytes.
double kachelRauschen(std::int64_t index, const UUID& id);
// 0 for v <= 0, else min(v, 1) · 255 rounded half away from zero.
std::uint8_t kanalByte(double v);

// The tile of the material, n = max(8, groessePx); none beyond groessteKachelPx.
std::optional<CADMaterialKachel> kachelBytes(const CADMaterial& material, int groessePx);

} // namespace CADMaterialTextur
} // namespace kelvo::cad
