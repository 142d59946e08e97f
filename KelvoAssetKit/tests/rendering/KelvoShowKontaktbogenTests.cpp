// A contact sheet of every element kind for review by eye (written into the build folder as
// review/elementbaum-arten.png); each tile must show more than its background.
#include "KelvoShowBildProbe.hpp"
#include "KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;

namespace {

// One tile per entry: a name for the failure message and the tree.
struct Kachel {
    const char* name;
    const char* json;
};

const Kachel kKacheln[] = {
    {"rect",
     R"({"type": "rect", "x": 0, "y": 0, "width": 100, "height": 60, "fill": "#4a90d9", "stroke": "#1d3f66",
        "strokeWidth": 3, "borderRadius": 10, "text": "Rechteck", "color": "#ffffff"})"},
    {"stickyNote", R"({"type": "stickyNote", "x": 0, "y": 0, "width": 80, "height": 80, "fill": "#ffe066",
        "text": "Notiz"})"},
    {"button", R"({"type": "button", "x": 0, "y": 0, "width": 120, "height": 36, "fill": "#007aff",
        "text": "Senden", "fontWeight": "bold"})"},
    {"input", R"({"type": "input", "x": 0, "y": 0, "width": 160, "height": 32, "fill": "#ffffff",
        "stroke": "#c7c7cc", "placeholder": "E-Mail-Adresse"})"},
    {"ellipse",
     R"({"type": "ellipse", "x": 0, "y": 0, "width": 100, "height": 60, "cx": 50, "cy": 30, "rx": 50,
        "ry": 30, "fill": "#34c759", "stroke": "#000000", "strokeDasharray": "6,3", "text": "Ellipse"})"},
    {"circle", R"({"type": "circle", "x": 0, "y": 0, "width": 60, "height": 60, "cx": 30, "cy": 30, "r": 30,
        "fill": {"type": "linearGradient", "angle": 45, "stops": [{"color": "#ff9500", "offset": 0},
        {"color": "#ff2d55", "offset": 1}]}})"},
    {"triangle", R"({"type": "triangle", "x": 0, "y": 0, "width": 80, "height": 70, "fill": "#af52de",
        "stroke": "#000000", "strokeWidth": 2})"},
    {"line", R"({"type": "line", "x1": 0, "y1": 0, "x2": 100, "y2": 40, "stroke": "#000000", "strokeWidth": 3,
        "strokeDasharray": "8,4"})"},
    {"arrow",
     R"({"type": "arrow", "x1": 0, "y1": 40, "x2": 100, "y2": 0, "stroke": "#ff3b30", "strokeWidth": 3,
        "markerEnd": "arrow", "markerStart": "arrow"})"},
    {"path",
     R"({"type": "path", "d": "M10 80 C40 10 65 10 95 80 S150 150 180 80 Q 200 40 220 80 A30 30 0 0 1 280 80 Z",
        "fill": "#5ac8fa", "stroke": "#004a77", "strokeWidth": 2})"},
    {"polygon", R"({"type": "polygon", "points": "50,0 61,35 98,35 68,57 79,91 50,70 21,91 32,57 2,35 39,35",
        "fill": "#ffcc00", "stroke": "#8a6d00"})"},
    {"polyline", R"({"type": "polyline", "points": "0,40 20,0 40,40 60,0 80,40 100,0", "stroke": "#5856d6",
        "strokeWidth": 3})"},
    {"text",
     R"({"type": "group", "children": [{"type": "text", "text": "Grüße", "fontSize": 24, "x": 0, "y": 24,
        "fill": "#000000"}, {"type": "text", "text": "fett, mittig", "fontSize": 14, "fontWeight": "bold", "x": 30,
        "y": 50, "textAnchor": "middle", "fill": "#ff3b30"}]})"},
    {"icon", R"({"type": "icon", "icon": "stern", "size": 64})"},
    {"image", R"({"type": "image", "x": 0, "y": 0, "width": 90, "height": 60, "src": "schachbrett"})"},
    {"image fehlt", R"({"type": "image", "x": 0, "y": 0, "width": 90, "height": 60, "src": "nirgends"})"},
    {"unbekannt", R"({"type": "wolke", "x": 0, "y": 0, "width": 90, "height": 60})"},
    {"group", R"({"type": "group", "children": [{"type": "rect", "x": 0, "y": 0, "width": 40, "height": 40,
        "fill": "#ff9500"}, {"type": "group", "x": 50, "y": 20, "children": [{"type": "circle", "x": 0, "y": 0,
        "width": 40, "height": 40, "r": 20, "cx": 20, "cy": 20, "fill": "#007aff"}]}]})"},
};

// A 4 × 4 checkerboard of red and white, to see that images stand upright and stretch.
std::string schachbrett() {
    platform::RGBAImage bild{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool rot = (x + y) % 2 == 0 || (x == 0 && y == 1);
            bild.pixels.insert(bild.pixels.end(), {255, uint8_t(rot ? 0 : 255), uint8_t(rot ? 0 : 255), 255});
        }
    return platform::ImageReader::encodePNG(bild);
}

} // namespace

TEST(KelvoShowKontaktbogen, EveryKindDrawsSomething) {
    constexpr int kSeite = 160, kSpalten = 6;
    const int zeilen = (std::size(kKacheln) + kSpalten - 1) / kSpalten;
    platform::RGBAImage bogen{kSeite * kSpalten, uint32_t(kSeite * zeilen), {}};
    bogen.pixels.assign(size_t(bogen.width) * bogen.height * 4, 255);
    const std::string brett = schachbrett();
    KelvoShowRenderOptionen o = optionen(kSeite);
    o.hintergrund = {0.98, 0.98, 0.98, 1};
    o.bildLager = [&](const std::string& src) -> std::optional<std::string> {
        if (src == "schachbrett") return brett;
        return std::nullopt;
    };
    for (size_t i = 0; i < std::size(kKacheln); ++i) {
        const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(baum(kKacheln[i].json), o);
        ASSERT_TRUE(e.bild) << kKacheln[i].name;
        const platform::RGBAImage& b = e.bild->bitmap;
        int gezeichnet = 0;
        for (size_t p = 0; p < b.pixels.size(); p += 4)
            gezeichnet += std::abs(b.pixels[p] - 250) > 8 || std::abs(b.pixels[p + 2] - 250) > 8;
        EXPECT_GT(gezeichnet, 100) << kKacheln[i].name;
        const size_t spalte = i % kSpalten, zeile = i / kSpalten;
        for (int y = 0; y < kSeite; ++y)
            std::copy_n(b.pixels.begin() + size_t(y) * kSeite * 4, kSeite * 4,
                        bogen.pixels.begin() + ((zeile * kSeite + y) * bogen.width + spalte * kSeite) * 4);
    }
    const std::filesystem::path ordner = std::filesystem::path(KELVO_BINARY_DIR) / "review";
    std::filesystem::create_directories(ordner);
    std::ofstream(ordner / "elementbaum-arten.png", std::ios::binary)
        << platform::ImageReader::encodePNG(bogen);
}
