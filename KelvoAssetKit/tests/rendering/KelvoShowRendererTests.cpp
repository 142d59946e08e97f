// The element tree renderer: the canvas and its refusal, the fitting rule, extents, the primitive kinds
// by pixel probes, hints and placeholders, and PNG output judged by pngcheck and PIL.
#include "KelvoAssetKit/tests/rendering/KelvoShowBildProbe.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;

namespace {

const char* const kZweiRechtecke = R"({"type": "group", "children": [
    {"type": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#000000"},
    {"type": "rect", "x": 90, "y": 0, "width": 10, "height": 10, "fill": "#000000"}]})";

std::vector<std::string> hinweiseVon(std::string_view json, double groesse = 100) {
    return KelvoShowRenderer::render(baum(json), optionen(groesse)).hinweise;
}

// The bounding box of the pixels that differ from white.
KelvoShowRechteck tintenBox(const platform::RGBAImage& bild) {
    int minX = bild.width, minY = bild.height, maxX = -1, maxY = -1;
    for (int y = 0; y < static_cast<int>(bild.height); ++y)
        for (int x = 0; x < static_cast<int>(bild.width); ++x)
            if (!weiss(pixel(bild, x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

} // namespace

TEST(KelvoShowRenderer, FittingCentresTheExtentWithAMargin) {
    const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(baum(kZweiRechtecke), optionen(100));
    ASSERT_TRUE(e.bild);
    EXPECT_TRUE(e.hinweise.empty());
    const platform::RGBAImage& b = e.bild->bitmap;
    ASSERT_EQ(b.width, 100u);
    ASSERT_EQ(b.height, 100u);
    EXPECT_EQ(e.bild->punktGroesse, 100);
    // Scale 0.88: x 6 to 94, y 45.6 to 54.4; one pixel of tolerance at each edge.
    EXPECT_TRUE(weiss(pixel(b, 4, 50)));
    EXPECT_TRUE(schwarz(pixel(b, 7, 50)));
    EXPECT_TRUE(schwarz(pixel(b, 13, 50)));
    EXPECT_TRUE(weiss(pixel(b, 50, 50)));
    EXPECT_TRUE(schwarz(pixel(b, 92, 50)));
    EXPECT_TRUE(weiss(pixel(b, 95, 50)));
    EXPECT_TRUE(weiss(pixel(b, 50, 44)));
    EXPECT_TRUE(schwarz(pixel(b, 10, 46)));
    EXPECT_TRUE(schwarz(pixel(b, 10, 53)));
    EXPECT_TRUE(weiss(pixel(b, 10, 55)));
    const KelvoShowRechteck tinte = tintenBox(b);
    EXPECT_EQ(tinte.x, 6);
    EXPECT_EQ(tinte.maxX(), 94);
    EXPECT_EQ(tinte.y, 45);
    EXPECT_EQ(tinte.maxY(), 55);
}

TEST(KelvoShowRenderer, PixelSideIsTruncatedWhileTheGeometryKeepsIt) {
    const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(baum(kZweiRechtecke), optionen(100.5));
    ASSERT_TRUE(e.bild);
    EXPECT_EQ(e.bild->bitmap.width, 100u);
    EXPECT_EQ(e.bild->punktGroesse, 100.5);
    // 0.06 × 100.5 = 6.03: the left edge moves by a fraction of a pixel only.
    EXPECT_TRUE(schwarz(pixel(e.bild->bitmap, 7, 50)));

    const KelvoShowRenderErgebnis doppelt = KelvoShowRenderer::render(baum(kZweiRechtecke), optionen(50, 2));
    ASSERT_TRUE(doppelt.bild);
    EXPECT_EQ(doppelt.bild->bitmap.width, 100u);
    EXPECT_EQ(doppelt.bild->punktGroesse, 50);
}

TEST(KelvoShowRenderer, NoCanvasForAnImpossibleSide) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> seiten[] = {{0, 1},   {100, -1},  {-5, 1},    {0.5, 1},      {nan, 1},
                                                {inf, 1}, {16385, 1}, {10000, 2}, {1e300, 1e300}};
    for (const auto& [groesse, skalierung] : seiten) {
        const KelvoShowRenderErgebnis e =
            KelvoShowRenderer::render(baum(kZweiRechtecke), optionen(groesse, skalierung));
        EXPECT_FALSE(e.bild) << groesse << " × " << skalierung;
        EXPECT_EQ(e.hinweise, std::vector<std::string>{"render-kontext-nicht-moeglich"}) << groesse;
        const KelvoShowRenderer::PNGErgebnis p =
            KelvoShowRenderer::png(baum(kZweiRechtecke), optionen(groesse, skalierung));
        EXPECT_FALSE(p.data);
        EXPECT_EQ(p.hinweise, std::vector<std::string>{"render-kontext-nicht-moeglich"});
    }
}

TEST(KelvoShowRenderer, HintsOncePerKindSorted) {
    EXPECT_EQ(hinweiseVon(R"({"type": "group", "children": [
        {"type": "foo", "x": 0, "y": 0, "width": 10, "height": 10},
        {"type": "bar"}, {"type": "foo"},
        {"type": "icon", "size": 5, "icon": "stern"}, {"type": "icon", "size": 5},
        {"type": "path", "d": "M0 0 X", "x": 0, "y": 0, "width": 5, "height": 5},
        {"type": "path", "d": "M0 0 L10 10", "markerEnd": "pfeil"},
        {"type": "image", "x": 0, "y": 0, "width": 5, "height": 5, "src": "fehlt.png"}]})"),
              (std::vector<std::string>{"bild-fehlt", "icon-platzhalter:stern", "icon-platzhalter:unbekannt",
                                        "pfad-marker-vereinfacht", "pfad-nicht-parsbar",
                                        "unbekannter-typ:bar", "unbekannter-typ:foo"}));
    // Known kinds that lack a required property are skipped without a hint; a "d" that is no string too.
    EXPECT_TRUE(hinweiseVon(R"({"type": "group", "children": [{"type": "rect", "x": 0, "y": 0, "width": 9,
        "height": 9}, {"type": "line", "x1": 0}, {"type": "path", "d": 5}, {"type": "text", "text": "a"},
        {"type": "icon"}, {"type": "ellipse", "rx": 3}]})")
                    .empty());
}

TEST(KelvoShowRenderer, RootWithoutExtentShowsOnePlaceholder) {
    // A lone connector has no extent: the background and one placeholder over the whole picture.
    const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(
        baum(R"({"type": "connector", "connector": {"startObjectId": "a", "endObjectId": "b"}})"),
        optionen(100));
    ASSERT_TRUE(e.bild);
    EXPECT_TRUE(e.hinweise.empty());
    const platform::RGBAImage& b = e.bild->bitmap;
    EXPECT_TRUE(weiss(pixel(b, 3, 3)));
    // The box of grey 0.96 inset by 8, its dashed outline of grey 0.55 on the inset edge.
    EXPECT_TRUE(nahe(pixel(b, 20, 80), 245, 245, 245, 2));
    const KelvoShowRechteck tinte = tintenBox(b);
    EXPECT_NEAR(tinte.x, 7, 1);
    EXPECT_NEAR(tinte.maxX(), 93, 1);
}

TEST(KelvoShowRenderer, ImageThatDoesNotDecodeGivesItsPlaceholder) {
    KelvoShowRenderOptionen o = optionen(100);
    o.bildLager = [](const std::string& src) -> std::optional<std::string> {
        if (src == "wirft") throw std::runtime_error("lager kaputt");
        return std::string("kein bild");
    };
    for (const char* src : {"kaputt.png", "wirft"}) {
        const std::string json =
            std::string(R"({"type": "image", "x": 0, "y": 0, "width": 100, "height": 40, "src": ")") + src +
            "\"}";
        const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(baum(json), o);
        ASSERT_TRUE(e.bild);
        EXPECT_EQ(e.hinweise, std::vector<std::string>{"bild-fehlt"});
        // The frame fills 88 px of width at y 50 ± 17.6: the placeholder's grey lies inside it.
        EXPECT_TRUE(nahe(pixel(e.bild->bitmap, 20, 42), 245, 245, 245, 2));
    }
}

TEST(KelvoShowRenderer, ImageIsDrawnUprightAndStretched) {
    // 2 × 1 pixels: red left, blue right.
    platform::RGBAImage quelle{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    const std::string kodiert = platform::ImageReader::encodePNG(quelle);
    KelvoShowRenderOptionen o = optionen(100);
    o.bildLager = [&](const std::string&) -> std::optional<std::string> { return kodiert; };
    const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(
        baum(R"({"type": "image", "x": 0, "y": 0, "width": 50, "height": 50, "src": "a"})"), o);
    ASSERT_TRUE(e.bild);
    EXPECT_TRUE(e.hinweise.empty());
    EXPECT_TRUE(nahe(pixel(e.bild->bitmap, 10, 50), 255, 0, 0));
    EXPECT_TRUE(nahe(pixel(e.bild->bitmap, 90, 50), 0, 0, 255));
    EXPECT_TRUE(nahe(pixel(e.bild->bitmap, 10, 10), 255, 0, 0));
}

TEST(KelvoShowRenderer, ArrowWithoutStrokeShowsBlackHeadsAndNoShaft) {
    const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(
        baum(R"({"type": "group", "children": [{"type": "rect", "x": 0, "y": -20, "width": 100, "height": 40},
            {"type": "arrow", "x1": 0, "y1": 0, "x2": 100, "y2": 0, "strokeWidth": 4, "markerEnd": "",
             "markerStart": "x"}]})"),
        optionen(100));
    ASSERT_TRUE(e.bild);
    const platform::RGBAImage& b = e.bild->bitmap;
    // The arrow's extent grows by 24 on each side: scale 88 / 148, the line from x 20.3 to 79.7 at y 50.
    // Heads 20 long (11.9 px) at both ends, nothing in between.
    EXPECT_TRUE(schwarz(pixel(b, 77, 50)));
    EXPECT_TRUE(schwarz(pixel(b, 23, 50)));
    EXPECT_TRUE(weiss(pixel(b, 50, 50)));
    EXPECT_TRUE(weiss(pixel(b, 82, 50)));

    const KelvoShowRenderErgebnis mitLinie = KelvoShowRenderer::render(
        baum(R"({"type": "group", "children": [{"type": "rect", "x": 0, "y": -20, "width": 100, "height": 40},
            {"type": "arrow", "x1": 0, "y1": 0, "x2": 100, "y2": 0, "strokeWidth": 4, "stroke": "#ff0000"}]})"),
        optionen(100));
    EXPECT_TRUE(nahe(pixel(mitLinie.bild->bitmap, 50, 50), 255, 0, 0));
    // No marker: a plain line without heads.
    EXPECT_TRUE(weiss(pixel(mitLinie.bild->bitmap, 77, 47)));
}

TEST(KelvoShowRenderer, ExtentsByKind) {
    struct Fall {
        const char* json;
        std::optional<KelvoShowRechteck> umriss;
    };
    const Fall faelle[] = {
        {R"({"type": "rect", "x": 1, "y": 2, "width": 3, "height": 4})", KelvoShowRechteck{1, 2, 3, 4}},
        {R"({"type": "rect", "x": 1, "y": 2, "width": 3})", std::nullopt},
        {R"({"type": "ellipse", "cx": 10, "cy": 10, "rx": 5, "ry": 2, "x": 100})",
         KelvoShowRechteck{5, 8, 10, 4}},
        {R"({"type": "ellipse", "x": 0, "y": 0, "width": 5, "height": 5})", std::nullopt},
        {R"({"type": "circle", "r": 5})", KelvoShowRechteck{-5, -5, 10, 10}},
        {R"({"type": "line", "x1": 0, "y1": 0, "x2": 10, "y2": 0})", KelvoShowRechteck{-6, -6, 22, 12}},
        {R"({"type": "arrow", "x1": 0, "y1": 0, "x2": 10, "y2": 0, "strokeWidth": 0.5})",
         KelvoShowRechteck{-3, -3, 16, 6}},
        {R"({"type": "polygon", "points": "0,0 10,5", "x": 50})", KelvoShowRechteck{0, 0, 10, 5}},
        {R"({"type": "polyline", "points": "3,4"})", KelvoShowRechteck{3, 4, 0, 0}},
        {R"({"type": "path", "d": "M0 0 L10 10", "x": 50})", KelvoShowRechteck{0, 0, 10, 10}},
        {R"({"type": "path", "d": "M0 0 L10 0"})", std::nullopt},
        {R"({"type": "text", "text": "abcd", "fontSize": 10, "x": 5, "y": 20})",
         KelvoShowRechteck{5, 11.5, 24.8, 13}},
        {R"({"type": "text", "text": "ab", "fontSize": 10, "x": 5, "y": 20, "textAnchor": "middle"})",
         KelvoShowRechteck{-1.2, 11.5, 12.4, 13}},
        // Graphemes, not bytes: an accented letter and a flag are two characters.
        {R"({"type": "text", "text": "e\u0301\ud83c\udde9\ud83c\uddea", "fontSize": 10})",
         KelvoShowRechteck{0, -8.5, 12.4, 13}},
        {R"({"type": "icon", "size": 8, "x": 1})", KelvoShowRechteck{1, 0, 8, 8}},
        {R"({"type": "group", "x": 10, "width": 100, "height": 50, "metadata": {"object3d": 1}})",
         KelvoShowRechteck{-10, -17.5, 150, 85}},
        {R"({"type": "group", "x": 10, "children": [{"type": "rect", "x": 0, "y": 0, "width": 5, "height": 5},
            {"type": "group", "y": 10, "children": [{"type": "circle", "r": 1}]}]})",
         KelvoShowRechteck{9, 0, 6, 11}},
        {R"({"type": "rect", "x": 0, "y": 0, "width": 9, "height": 9, "children": [{"type": "rect", "x": 50,
            "y": 50, "width": 9, "height": 9}]})",
         KelvoShowRechteck{0, 0, 9, 9}},
        {R"({"type": "group"})", std::nullopt},
        {R"({"type": "connector"})", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const std::optional<KelvoShowRechteck> u = KelvoShowRenderer::umriss(baum(f.json), {});
        ASSERT_EQ(u.has_value(), f.umriss.has_value()) << f.json;
        if (!u) continue;
        EXPECT_NEAR(u->x, f.umriss->x, 1e-9) << f.json;
        EXPECT_NEAR(u->y, f.umriss->y, 1e-9) << f.json;
        EXPECT_NEAR(u->breite, f.umriss->breite, 1e-9) << f.json;
        EXPECT_NEAR(u->hoehe, f.umriss->hoehe, 1e-9) << f.json;
    }
    // The offset handed in moves every extent.
    EXPECT_EQ(KelvoShowRenderer::umriss(baum(R"({"type": "circle", "r": 1})"), {5, 5}),
              (KelvoShowRechteck{4, 4, 2, 2}));
}

TEST(KelvoShowRenderer, PolygonIsDrawnMovedByItsOwnX) {
    // Measured without its "x", drawn 50 to the right: with a rect fixing the extent to (0, 0)–(100, 10).
    const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(
        baum(R"({"type": "group", "children": [{"type": "rect", "x": 0, "y": 0, "width": 100, "height": 10},
            {"type": "polygon", "points": "0,0 10,0 10,10 0,10", "x": 50, "fill": "#000000"}]})"),
        optionen(100));
    ASSERT_TRUE(e.bild);
    const KelvoShowRechteck tinte = tintenBox(e.bild->bitmap);
    EXPECT_NEAR(tinte.x, 6 + 50 * 0.88, 1);
    EXPECT_NEAR(tinte.breite, 8.8, 1);
}

TEST(KelvoShowRenderer, PaintRulesOnTheCanvas) {
    const char* const vorlage =
        R"({"type": "group", "children": [{"type": "rect", "x": 0, "y": 0, "width": 100,
        "height": 100, %s}]})";
    const auto male = [&](const std::string& eigenschaften) {
        std::string json = vorlage;
        json.replace(json.find("%s"), 2, eigenschaften);
        return KelvoShowRenderer::render(baum(json), optionen(100)).bild->bitmap;
    };
    // A gradient of angle 90 runs downward; the stop that does not parse is left out.
    const platform::RGBAImage verlauf = male(R"("fill": {"type": "linearGradient", "angle": 90, "stops": [
        {"color": "#ffffff", "offset": 0}, {"color": "nix", "offset": 0.5}, {"color": "#000000", "offset": 1}]})");
    const Pixel oben = pixel(verlauf, 50, 8), unten = pixel(verlauf, 50, 92);
    EXPECT_GT(oben.r, unten.r + 60);
    EXPECT_EQ(pixel(verlauf, 10, 50).r, pixel(verlauf, 90, 50).r);
    // Angle 0 on a 100 × 50 shape: from 100 left of the centre to 100 right of it, so only the middle half
    // of the colours shows (3/4 white at the left edge, 1/4 at the right).
    const KelvoShowRenderErgebnis quer = KelvoShowRenderer::render(
        baum(
            R"({"type": "rect", "x": 0, "y": 0, "width": 100, "height": 50, "fill": {"type": "linearGradient",
            "stops": [{"color": "#ffffff", "offset": 0}, {"color": "#000000", "offset": 1}]}})"),
        optionen(100));
    EXPECT_NEAR(pixel(quer.bild->bitmap, 6, 50).r, 191, 4);
    EXPECT_NEAR(pixel(quer.bild->bitmap, 93, 50).r, 64, 4);
    EXPECT_NEAR(pixel(quer.bild->bitmap, 50, 50).r, 128, 4);
    // With one parseable stop: unfilled, still stroked.
    const platform::RGBAImage einStopp = male(R"("stroke": "#ff0000", "strokeWidth": 4, "fill": {"type":
        "linearGradient", "stops": [{"color": "#000000"}, {"color": "nix"}]})");
    EXPECT_TRUE(weiss(pixel(einStopp, 50, 50)));
    EXPECT_TRUE(nahe(pixel(einStopp, 6, 50), 255, 0, 0, 60));
    // A rounded rectangle leaves its corner free; a label is drawn in "color".
    const platform::RGBAImage rund = male(R"("fill": "#0000ff", "borderRadius": 30, "text": "Hallo",
        "color": "#ff0000", "fontSize": 30)");
    EXPECT_TRUE(weiss(pixel(rund, 7, 7)));
    EXPECT_TRUE(nahe(pixel(rund, 50, 10), 0, 0, 255));
    int rot = 0;
    for (int x = 20; x < 80; ++x)
        for (int y = 40; y < 60; ++y)
            rot += nahe(pixel(rund, x, y), 255, 0, 0, 40);
    EXPECT_GT(rot, 20);
}

TEST(KelvoShowRenderer, TextStandsOnItsBaseline) {
    // A text alone: its extent is fitted, so its ink lies around the middle of the picture.
    const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(
        baum(R"({"type": "text", "text": "HHHH", "fontSize": 20, "x": 0, "y": 0, "fill": "#000000"})"),
        optionen(200));
    ASSERT_TRUE(e.bild);
    const KelvoShowRechteck tinte = tintenBox(e.bild->bitmap);
    ASSERT_GT(tinte.breite, 0);
    // The extent 49.6 × 26 (baseline 17 below its top) is scaled by 176 / 49.6.
    const double s = 176 / 49.6;
    const double grundlinie = (200 - 26 * s) / 2 + 17 * s;
    EXPECT_NEAR(tinte.maxY(), grundlinie, 2);
    EXPECT_NEAR(tinte.x, 12, 4);
    // Capitals of a sans face reach about 0.73 of the size above the baseline.
    EXPECT_NEAR(tinte.hoehe, 0.73 * 20 * s, 0.08 * 20 * s);
}

TEST(KelvoShowRenderer, HugeAndBrokenValuesDrawWhatTheyCan) {
    // Coordinates whose extent overflows, an image frame of width zero, a text too big for the layout:
    // none of them may stop the rest of the picture.
    const KelvoShowRenderErgebnis ueberlauf = KelvoShowRenderer::render(
        baum(R"({"type": "group", "children": [{"type": "rect", "x": -1e308, "y": 0, "width": 1, "height": 1},
            {"type": "rect", "x": 1e308, "y": 0, "width": 1, "height": 1}]})"),
        optionen(50));
    ASSERT_TRUE(ueberlauf.bild);
    EXPECT_TRUE(ueberlauf.hinweise.empty());

    platform::RGBAImage quelle{1, 1, {0, 0, 0, 255}};
    const std::string kodiert = platform::ImageReader::encodePNG(quelle);
    KelvoShowRenderOptionen o = optionen(100);
    o.bildLager = [&](const std::string&) -> std::optional<std::string> { return kodiert; };
    const KelvoShowRenderErgebnis e = KelvoShowRenderer::render(baum(R"({"type": "group", "children": [
            {"type": "image", "x": 0, "y": 0, "width": 0, "height": 10, "src": "a"},
            {"type": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "stroke": "#000000", "strokeWidth": 1e300},
            {"type": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "fill": "#00ff00"}]})"),
                                                                o);
    ASSERT_TRUE(e.bild);
    EXPECT_TRUE(nahe(pixel(e.bild->bitmap, 50, 50), 0, 255, 0));
    // A size beyond what the text layout can measure draws no text, but the picture.
    EXPECT_TRUE(
        KelvoShowRenderer::render(baum(R"({"type": "text", "text": "x", "fontSize": 1e200})"), optionen(50))
            .bild);
}

TEST(KelvoShowRenderer, PNGIsAcceptedByPngcheckAndPIL) {
    const KelvoShowRenderer::PNGErgebnis p = KelvoShowRenderer::png(baum(kZweiRechtecke), optionen(100.5));
    ASSERT_TRUE(p.data);
    EXPECT_TRUE(p.hinweise.empty());
    // A transparent background stays transparent.
    KelvoShowRenderOptionen klar = optionen(40);
    klar.hintergrund = {0, 0, 0, 0};
    const std::optional<std::string> durchsichtig = KelvoShowRenderer::png(baum(kZweiRechtecke), klar).data;
    ASSERT_TRUE(durchsichtig);
    EXPECT_EQ(pixel(platform::ImageReader::decode(*durchsichtig), 1, 1).a, 0);
    // Read back by our own decoder: the same pixels as the bitmap.
    const platform::RGBAImage gelesen = platform::ImageReader::decode(*p.data);
    EXPECT_EQ(gelesen, KelvoShowRenderer::render(baum(kZweiRechtecke), optionen(100.5)).bild->bitmap);

    testwerkzeuge::TempOrdner ordner("kelvo-show-png");
    const std::filesystem::path datei = ordner / "bild.png";
    std::ofstream(datei, std::ios::binary) << *p.data;
    if (!testwerkzeuge::programmVorhanden("pngcheck")) KELVO_WERKZEUG_FEHLT("pngcheck is not installed");
    EXPECT_EQ(std::system(("pngcheck -q '" + datei.string() + "' >/dev/null").c_str()), 0);
    if (!testwerkzeuge::programmVorhanden("/usr/bin/python3"))
        KELVO_WERKZEUG_FEHLT("/usr/bin/python3 is missing");
    const std::string pil = testwerkzeuge::befehlsAusgabe(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load(); "
        "rgba = im.convert('RGBA'); print(im.size[0], im.size[1], rgba.getpixel((50, 50)), "
        "rgba.getpixel((10, 50)))\" '" +
        datei.string() + "' 2>&1");
    // An opaque picture is written without its alpha channel.
    EXPECT_EQ(pil, "100 100 (255, 255, 255, 255) (0, 0, 0, 255)\n");
}

TEST(KelvoShowRenderer, CallsOnSeveralThreadsGiveTheSamePicture) {
    // Text goes through each thread's own font map; shapes share nothing.
    const KelvoShowElement b = baum(R"({"type": "group", "children": [
        {"type": "rect", "x": 0, "y": 0, "width": 120, "height": 40, "fill": "#4a90d9", "text": "Grüße 123",
         "fontWeight": "bold"},
        {"type": "text", "x": 0, "y": 70, "text": "Zeile auf der Grundlinie", "fontSize": 12},
        {"type": "path", "d": "M0 80 A20 20 0 0 1 40 80 Z", "fill": "#ff0000"}]})");
    const platform::RGBAImage allein = KelvoShowRenderer::render(b, optionen(160)).bild->bitmap;
    std::vector<platform::RGBAImage> bilder(4);
    std::vector<std::thread> faeden;
    for (size_t i = 0; i < bilder.size(); ++i)
        faeden.emplace_back([&, i] {
            for (int k = 0; k < 5; ++k)
                bilder[i] = KelvoShowRenderer::render(b, optionen(160)).bild->bitmap;
        });
    for (std::thread& f : faeden)
        f.join();
    for (const platform::RGBAImage& bild : bilder)
        EXPECT_EQ(bild, allein);
}
