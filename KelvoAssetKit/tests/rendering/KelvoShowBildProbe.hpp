// Helpers of the renderer tests: trees from JSON text, rendering at a size, reading pixels.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kelvo::assets::testing {

// A tree that does not parse is reported with ADD_FAILURE, which lets the test go on, because the
// fatal ASSERT macros cannot be used in a function that returns a value. The caller then gets an
// element of empty kind without children.
inline KelvoShowElement baum(std::string_view json) {
    const std::optional<KelvoShowElement> e = KelvoShowElement::parse(kelvo::json::JSONValue::parse(json));
    if (!e) {
        ADD_FAILURE() << "no element: " << json;
        return KelvoShowElement("", kelvo::json::JSONObject(), {});
    }
    return *e;
}

// The background is opaque white, which weiss and leer rely on, and no image lookup is set.
inline KelvoShowRenderOptionen optionen(double groesse, double skalierung = 1) {
    return KelvoShowRenderOptionen(groesse, {1, 1, 1, 1}, skalierung, {});
}

struct Pixel {
    int r, g, b, a;
};

// Rows follow each other without padding, four bytes per pixel: at width 10 the pixel (3, 2)
// starts at byte (2 * 10 + 3) * 4 = 92. The point must lie inside the image.
inline Pixel pixel(const platform::RGBAImage& bild, int x, int y) {
    const uint8_t* p = bild.pixels.data() + (static_cast<size_t>(y) * bild.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool weiss(Pixel p) {
    return p.r > 245 && p.g > 245 && p.b > 245;
}
inline bool schwarz(Pixel p) {
    return p.r < 10 && p.g < 10 && p.b < 10;
}
inline bool nahe(Pixel p, int r, int g, int b, int toleranz = 6) {
    return std::abs(p.r - r) <= toleranz && std::abs(p.g - g) <= toleranz && std::abs(p.b - b) <= toleranz;
}

// A tree rendered so that one element unit is four pixels, with the pixel under an element point.
struct Probe {
    platform::RGBAImage bild;
    std::vector<std::string> hinweise;
    // Pixel position of the element point (0, 0); it is negative when the outline starts far
    // enough to the right or below.
    double tx = 0, ty = 0;
    Pixel bei(double u, double v) const {
        return pixel(bild, static_cast<int>(std::floor(tx + 4 * u)),
                     static_cast<int>(std::floor(ty + 4 * v)));
    }
};

// The longer side of the outline takes 88 % of the image and the drawing is centred. An outline 22
// wide at x = 5 gives n = 100 and tx = 6 - 20 = -14, so u = 5 reads pixel column 6.
inline Probe vierfach(const KelvoShowElement& e) {
    const std::optional<KelvoShowRechteck> u = KelvoShowRenderer::umriss(e, {});
    EXPECT_TRUE(u);
    if (!u) return {};
    const double n = 4 * std::max(u->breite, u->hoehe) / 0.88;
    KelvoShowRenderErgebnis r = KelvoShowRenderer::render(e, optionen(n));
    EXPECT_TRUE(r.bild);
    if (!r.bild) return {};
    return {std::move(r.bild->bitmap), std::move(r.hinweise), (n - 4 * u->breite) / 2 - 4 * u->x,
            (n - 4 * u->hoehe) / 2 - 4 * u->y};
}

inline bool leer(const platform::RGBAImage& bild) {
    for (size_t i = 0; i < bild.pixels.size(); i += 4)
        if (bild.pixels[i] < 250 || bild.pixels[i + 1] < 250 || bild.pixels[i + 2] < 250) return false;
    return true;
}

} // namespace kelvo::assets::testing
