// A picture in memory: rows top first, 8 bits per channel, straight (not premultiplied) alpha.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvo::render {

struct RGBABild {
    int breite = 0;
    int hoehe = 0;
    std::vector<std::uint8_t> rgba; // 4 × breite × hoehe bytes
    bool operator==(const RGBABild&) const = default;
};

// PNG bytes of the picture (8-bit RGBA, no time or text chunks, so equal pictures give equal bytes).
// Throws RenderFehler(kodierung) for an empty picture or one whose bytes do not match its size.
std::vector<std::uint8_t> pngBytes(const RGBABild& bild);

} // namespace kelvo::render
