// A contact sheet of every element kind for review by eye (written into the build folder as
// review/elementbaum-arten.png); each tile must show more than its background.
#include "KelvoAssetKit/tests/rendering/KelvoShowBildProbe.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;

namespace {

// One tile per entry: a name for the failure message and the tree.
struct Kachel {
    // Printed when the tile fails, as the loop index alone would not tell which kind is affected.
    const char* name;
    // Must be a complete element tree, because it goes through baum, which records a test failure
    // for anything else.
    const char* json;
};

// The order here is the order on the sheet, left to right and then down, so an entry inserted in
// the middle shifts the tiles after it. A new entry needs no other change, as the sheet's height
// follows from the array size. Each tree has to leave more than 100 pixels that differ clearly
// from the background. A white fill does not count towards that, so entries such as the input
// field or the wireframes depend on their stroke, text or inner drawing. The image source
// "schachbrett" must match the name the lookup in the test knows, while "nirgends" must stay
// unknown to it.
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
    {"bubble", R"({"type": "bubble", "id": "callout-tail", "x": 0, "y": 0, "width": 100, "height": 40,
        "fill": "#ffffff", "stroke": "#000000", "strokeWidth": 2, "text": "Hallo!"})"},
    {"flowchart process",
     R"({"type": "flowchart", "x": 0, "y": 0, "width": 100, "height": 50, "fill": "#d0e4ff",
        "stroke": "#000000", "text": "Prozess"})"},
    {"flowchart terminator", R"({"type": "flowchart", "shape": "terminator", "x": 0, "y": 0, "width": 100,
        "height": 40, "fill": "#c8f7c5", "stroke": "#000000", "text": "Start"})"},
    {"flowchart rounded-process", R"({"type": "flowchart", "shape": "rounded-process", "x": 0, "y": 0,
        "width": 100, "height": 50, "fill": "#ffe0b2", "stroke": "#000000", "text": "Schritt"})"},
    {"flowchart decision", R"({"type": "flowchart", "shape": "decision", "x": 0, "y": 0, "width": 100,
        "height": 60, "fill": "#fff59d", "stroke": "#000000", "text": "Ja?"})"},
    {"flowchart io", R"({"type": "flowchart", "shape": "io", "x": 0, "y": 0, "width": 100, "height": 40,
        "fill": "#e1bee7", "stroke": "#000000", "text": "Eingabe"})"},
    {"flowchart database", R"({"type": "flowchart", "shape": "database", "x": 0, "y": 0, "width": 80,
        "height": 60, "fill": "#b2ebf2", "stroke": "#000000", "text": "Daten"})"},
    {"flowchart delay", R"({"type": "flowchart", "shape": "delay", "x": 0, "y": 0, "width": 100, "height": 40,
        "fill": "#ffccbc", "stroke": "#000000", "text": "Warten"})"},
    {"flowchart note", R"({"type": "flowchart", "shape": "note", "x": 0, "y": 0, "width": 80, "height": 60,
        "fill": "#fff9c4", "stroke": "#000000", "text": "Notiz"})"},
    {"flowchart off-page", R"({"type": "flowchart", "shape": "off-page", "x": 0, "y": 0, "width": 60,
        "height": 60, "fill": "#cfd8dc", "stroke": "#000000", "text": "A"})"},
    {"flowchart predefined", R"({"type": "flowchart", "shape": "predefined", "x": 0, "y": 0, "width": 100,
        "height": 50, "fill": "#dcedc8", "stroke": "#33691e", "strokeWidth": 2, "text": "Unter"})"},
    {"flowchart connector", R"({"type": "flowchart", "shape": "connector", "x": 0, "y": 0, "width": 40,
        "height": 40, "cx": 20, "cy": 20, "r": 20, "fill": "#90caf9", "stroke": "#000000"})"},
    {"mindmap", R"({"type": "group", "children": [
        {"type": "mindmap", "id": "mitte", "shape": "central", "x": 30, "y": 40, "width": 80, "height": 30,
         "fill": "#007aff", "text": "Idee", "fontWeight": "bold"},
        {"type": "mindmap", "id": "ast", "shape": "branch", "x": 140, "y": 0, "width": 60, "height": 24,
         "fill": "#ffcc00", "text": "Ast"},
        {"type": "mindmap", "id": "zweig", "shape": "sub-branch", "x": 140, "y": 90, "width": 60, "height": 24,
         "fill": "#34c759", "text": "Zweig"},
        {"type": "connector", "stroke": "#555555", "strokeWidth": 2, "connector": {"startObjectId": "mitte",
         "endObjectId": "ast"}},
        {"type": "connector", "stroke": "#555555", "strokeWidth": 2, "strokeDasharray": "4,3",
         "connector": {"startObjectId": "mitte", "endObjectId": "zweig"}}]})"},
    {"mockup browser", R"({"type": "mockup", "x": 0, "y": 0, "width": 200, "height": 130, "fill": "#ffffff",
        "stroke": "#8e8e93"})"},
    {"mockup laptop", R"({"type": "mockup", "mockup": "laptop", "x": 0, "y": 0, "width": 160, "height": 110,
        "fill": "#1c1c1e", "screenFill": "#5ac8fa", "stroke": "#000000"})"},
    {"mockup phone", R"({"type": "mockup", "mockup": "phone", "x": 0, "y": 0, "width": 70, "height": 140,
        "fill": "#1c1c1e", "screenFill": "#f2f2f7"})"},
    {"wireframe header", R"({"type": "wireframe", "element": "header", "x": 0, "y": 0, "width": 200,
        "height": 40, "fill": "#ffffff", "stroke": "#8e8e93"})"},
    {"wireframe content", R"({"type": "wireframe", "x": 0, "y": 0, "width": 200, "height": 120,
        "fill": "#ffffff", "stroke": "#8e8e93"})"},
    {"sign warning", R"({"type": "sign", "x": 0, "y": 0, "width": 100, "height": 100, "fill": "#ffcc00",
        "stroke": "#000000", "strokeWidth": 3})"},
    {"sign first-aid",
     R"({"type": "sign", "sign": "first-aid", "shape": "square", "x": 0, "y": 0, "width": 100,
        "height": 100, "fill": "#34c759"})"},
    {"sign rescue", R"({"type": "sign", "sign": "rescue", "shape": "rect", "x": 0, "y": 0, "width": 140,
        "height": 90, "fill": "#34c759"})"},
    {"sign prohibition", R"({"type": "sign", "sign": "prohibition", "shape": "circle", "x": 0, "y": 0,
        "width": 100, "height": 100, "fill": "#ff3b30"})"},
    {"sign info", R"({"type": "sign", "sign": "info", "shape": "square", "x": 0, "y": 0, "width": 100,
        "height": 100, "fill": "#007aff"})"},
    {"sign mandatory", R"({"type": "sign", "sign": "mandatory", "shape": "circle", "x": 0, "y": 0,
        "width": 100, "height": 100, "fill": "#007aff"})"},
    {"sign emergency-exit", R"({"type": "sign", "sign": "emergency-exit", "shape": "rect", "x": 0, "y": 0,
        "width": 140, "height": 90, "fill": "#34c759"})"},
    {"sign fire-safety", R"({"type": "sign", "sign": "fire-safety", "shape": "square", "x": 0, "y": 0,
        "width": 100, "height": 100, "fill": "#ff3b30"})"},
    {"sign unbekannt", R"({"type": "sign", "sign": "radioaktiv", "shape": "triangle", "x": 0, "y": 0,
        "width": 100, "height": 100, "fill": "#ff9500"})"},
    {"3D quader", R"({"type": "group", "x": 0, "y": 0, "width": 100, "height": 60, "metadata": {"object3d":
        {"depth": 40, "rotation": {"x": -20, "y": 30}}}})"},
    {"3D perspektive",
     R"({"type": "group", "x": 0, "y": 0, "width": 100, "height": 60, "metadata": {"object3d":
        {"depth": 50, "rotation": {"x": 15, "y": -35}, "perspective": 0.6, "color": "#ff9500"}}})"},
    {"3D prisma", R"({"type": "group", "x": 0, "y": 0, "width": 100, "height": 80, "metadata": {"object3d":
        {"depth": 40, "rotation": {"x": -25, "y": 40}, "color": "#34c759", "profile": [{"x": 0, "y": -40},
        {"x": 50, "y": 40}, {"x": -50, "y": 40}]}}})"},
    {"3D ohne Kante",
     R"({"type": "group", "x": 0, "y": 0, "width": 100, "height": 60, "metadata": {"object3d":
        {"depth": 30, "rotation": {"y": 90}, "outline": false, "color": "#af52de"}}})"},
};

// A 4 × 4 checkerboard of red and white, to see that images stand upright and stretch.
std::string schachbrett() {
    // The pixel list starts empty and is filled by appending, so the loops must run row by row
    // with x innermost to give the 64 bytes in image order.
    platform::RGBAImage bild{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The extra red pixel at (0, 1) breaks the symmetry of the pattern. The left column
            // reads red, red, red, white from the top; an image drawn upside down would show white
            // first, and one turned by half a circle would no longer look the same.
            const bool rot = (x + y) % 2 == 0 || (x == 0 && y == 1);
            // The casts are needed because a braced list of bytes does not accept an int chosen at
            // run time.
            bild.pixels.insert(bild.pixels.end(), {255, uint8_t(rot ? 0 : 255), uint8_t(rot ? 0 : 255), 255});
        }
    // The lookup hands out encoded file content and not raw pixels, so the board has to be a PNG.
    return platform::ImageReader::encodePNG(bild);
}

} // namespace

// Renders each entry on its own, counts the pixels that stand out from the background, copies the
// tile into the sheet and writes the sheet at the end. The count only catches tiles that are empty
// or nearly so; whether a shape looks right is left to the person viewing the sheet.
TEST(KelvoShowKontaktbogen, EveryKindDrawsSomething) {
    constexpr int kSeite = 160, kSpalten = 6;
    // Rounds up so that a partly filled last row still gets its space: 49 entries give (49 + 5) /
    // 6 = 9 rows, where 48 would give 8.
    const int zeilen = (std::size(kKacheln) + kSpalten - 1) / kSpalten;
    platform::RGBAImage bogen{kSeite * kSpalten, uint32_t(kSeite * zeilen), {}};
    // The sheet starts as opaque white, and places in the last row without an entry keep that
    // colour. The cast comes first so that the whole product is computed in size_t.
    bogen.pixels.assign(size_t(bogen.width) * bogen.height * 4, 255);
    // Encoded once for all tiles. The lookup captures it by reference, so it has to live as long
    // as the options are used.
    const std::string brett = schachbrett();
    KelvoShowRenderOptionen o = optionen(kSeite);
    // 0.98 * 255 is 249.9, which is the 250 the pixel count below compares with; changing one
    // means changing the other. The slight grey also sets the tiles apart from the white of the
    // sheet.
    o.hintergrund = {0.98, 0.98, 0.98, 1};
    o.bildLager = [&](const std::string& src) -> std::optional<std::string> {
        if (src == "schachbrett") return brett;
        // Any other name has no image. This is how the "image fehlt" tile gets its missing
        // picture, and it too must draw something visible.
        return std::nullopt;
    };
    for (size_t i = 0; i < std::size(kKacheln); ++i) {
        const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(baum(kKacheln[i].json), o);
        // Ends the test at once, since the bitmap is read right after; in that case no sheet is
        // written.
        ASSERT_TRUE(e.bild) << kKacheln[i].name;
        const platform::RGBAImage& b = e.bild->bitmap;
        int gezeichnet = 0;
        // Adds one for each pixel whose red or blue is more than 8 away from 250. Pure white is
        // only 5 away and does not count, while a yellow such as #ffcc00 counts through its blue
        // of 0. Green is not looked at, so a colour that differs from the background in green
        // alone would be missed.
        for (size_t p = 0; p < b.pixels.size(); p += 4)
            gezeichnet += std::abs(b.pixels[p] - 250) > 8 || std::abs(b.pixels[p + 2] - 250) > 8;
        // Does not stop the loop, so a tile that drew too little still lands on the sheet, where
        // it can be looked at. The limit is 100 of the 25600 pixels of a tile.
        EXPECT_GT(gezeichnet, 100) << kKacheln[i].name;
        // Entry 14 gets column 2 and row 2, so its top left corner is at pixel (320, 320) of the
        // sheet.
        const size_t spalte = i % kSpalten, zeile = i / kSpalten;
        // Copies line by line because the sheet is wider than a tile: 640 bytes are taken from
        // each tile line, but sheet lines are 3840 bytes apart. For entry 14 and y = 5 the target
        // starts at ((320 + 5) * 960 + 320) * 4 = 1249280. This needs tiles of exactly kSeite by
        // kSeite pixels, hence the scale of 1 from optionen.
        for (int y = 0; y < kSeite; ++y)
            std::copy_n(b.pixels.begin() + size_t(y) * kSeite * 4, kSeite * 4,
                        bogen.pixels.begin() + ((zeile * kSeite + y) * bogen.width + spalte * kSeite) * 4);
    }
    const std::filesystem::path ordner = std::filesystem::path(KELVO_BINARY_DIR) / "review";
    // An output stream does not create folders, so the folder has to exist before the file is
    // opened; one left from an earlier run is no error.
    std::filesystem::create_directories(ordner);
    // Binary mode keeps bytes of the PNG that look like line ends unchanged on every platform. The
    // stream is a temporary, so the file is flushed and closed when the statement ends, and a
    // sheet from an earlier run is replaced.
    std::ofstream(ordner / "elementbaum-arten.png", std::ios::binary)
        << platform::ImageReader::encodePNG(bogen);
}
