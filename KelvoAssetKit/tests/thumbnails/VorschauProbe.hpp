// Helpers of the preview tests: pixels of a preview, fixture files and the review pictures.
#pragma once

#include "KelvoPlatform/ImageReader.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kelvo::assets::testing {

struct VPixel {
    int r, g, b, a;
    bool operator==(const VPixel&) const = default;
};

inline VPixel vpixel(const platform::RGBAImage& bild, int x, int y) {
    const uint8_t* p = bild.pixels.data() + (static_cast<size_t>(y) * bild.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool vnahe(VPixel p, int r, int g, int b, int toleranz = 8) {
    return std::abs(p.r - r) <= toleranz && std::abs(p.g - g) <= toleranz && std::abs(p.b - b) <= toleranz;
}

// Pixels that differ from the given colour by more than the tolerance.
inline int andersAls(const platform::RGBAImage& bild, int r, int g, int b, int toleranz = 8) {
    int n = 0;
    for (uint32_t y = 0; y < bild.height; ++y)
        for (uint32_t x = 0; x < bild.width; ++x)
            if (!vnahe(vpixel(bild, static_cast<int>(x), static_cast<int>(y)), r, g, b, toleranz)) ++n;
    return n;
}

inline void vschreibe(const std::filesystem::path& p, const std::string& inhalt) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << inhalt;
}

// The preview as a PNG under <build>/vorschau-proben, for a look by eye.
inline void zurAnsicht(const platform::RGBAImage& bild, const std::string& name) {
    const std::filesystem::path ordner = std::filesystem::path(KELVO_BINARY_DIR) / "vorschau-proben";
    std::filesystem::create_directories(ordner);
    std::ofstream(ordner / (name + ".png"), std::ios::binary) << platform::ImageReader::encodePNG(bild);
}

} // namespace kelvo::assets::testing
