// The renderer through EGL without a window system: a lit box in front of the background, the picture
// size limits, and PNG bytes that pngcheck accepts.
#include "KelvoRender/OffscreenRenderer.hpp"
#include "KelvoRender/RenderFehler.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/mesh/CADSzenenGrundkoerper.hpp"
#include "KelvoCAD/scene/CADSzenenTreffer.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::render;

namespace {

CADSzene wuerfelSzene(bool verborgen = false) {
    CADSzene s;
    s.hintergrund = {0, 0, 1};
    CADSzenenKnoten wuerfel;
    auto g = std::make_shared<CADSzenenGeometrie>();
    g->art = CADSzenenGeometrie::Art::quader;
    g->breite = g->hoehe = g->laenge = 1000;
    CADSzenenMaterial rot;
    rot.farbe = {1, 0, 0};
    g->materialien = {std::make_shared<const CADSzenenMaterial>(rot)};
    wuerfel.geometrie = g;
    wuerfel.verborgen = verborgen;
    s.wurzel.kinder.push_back(wuerfel);
    s.lichter.push_back({CADSzenenLicht::Art::umgebung, 1000, {}, {}});
    s.kamera.position = {0, -5000, 0};
    s.kamera.ziel = {0, 0, 0};
    s.kamera.fern = 100000;
    return s;
}

std::array<int, 4> pixel(const RGBABild& b, int x, int y) {
    const auto* p = b.rgba.data() + 4 * (static_cast<std::size_t>(y) * b.breite + x);
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

// Another OpenGL context current on the calling thread, as a window's is in the desktop program, and
// a second renderer made after the first: each renderer draws its own picture, and the caller's
// context stays current throughout.
TEST(OffscreenRenderer, DrawsBesideTheCallersContextAndLeavesItCurrent) {
    const char* erweiterungen = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    ASSERT_TRUE(erweiterungen && std::strstr(erweiterungen, "EGL_MESA_platform_surfaceless"));
    const EGLDisplay anzeige =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    ASSERT_TRUE(anzeige != EGL_NO_DISPLAY && eglInitialize(anzeige, nullptr, nullptr));
    ASSERT_TRUE(eglBindAPI(EGL_OPENGL_API));
    const EGLContext eigener = eglCreateContext(anzeige, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    ASSERT_NE(eigener, EGL_NO_CONTEXT);
    ASSERT_TRUE(eglMakeCurrent(anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, eigener));

    OffscreenRenderer erster;
    EXPECT_EQ(eglGetCurrentContext(), eigener) << "the renderer took the caller's thread";
    const RGBABild rot = erster.zeichne(wuerfelSzene(), 80, 60);
    OffscreenRenderer zweiter;
    auto gruen = wuerfelSzene();
    gruen.hintergrund = {0, 1, 0};
    const RGBABild b = zweiter.zeichne(gruen, 80, 60);
    const RGBABild nochmal = erster.zeichne(wuerfelSzene(), 80, 60);
    EXPECT_EQ(eglGetCurrentContext(), eigener);
    EXPECT_EQ(pixel(rot, 40, 30), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(b, 2, 2), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(nochmal, 40, 30), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(nochmal, 2, 2), (std::array<int, 4>{0, 0, 255, 255}));

    eglMakeCurrent(anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(anzeige, eigener);
}

// Runs without a window server: the test's environment carries neither DISPLAY nor WAYLAND_DISPLAY.
TEST(OffscreenRenderer, DrawsWithoutWindowSystem) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    OffscreenRenderer r;
    EXPECT_GE(r.maximaleSeite(), 4096) << r.treiber();
    const RGBABild b = r.zeichne(wuerfelSzene(), 80, 60);
    ASSERT_EQ(b.breite, 80);
    ASSERT_EQ(b.hoehe, 60);
    EXPECT_EQ(pixel(b, 40, 30), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(b, 1, 1), (std::array<int, 4>{0, 0, 255, 255}));
    // A hidden node is not drawn.
    const RGBABild leer = r.zeichne(wuerfelSzene(true), 80, 60);
    EXPECT_EQ(pixel(leer, 40, 30), (std::array<int, 4>{0, 0, 255, 255}));
    // Sizes are clamped to what the framebuffer takes.
    const RGBABild klein = r.zeichne(wuerfelSzene(), 0, -3);
    EXPECT_EQ(klein.breite, 1);
    EXPECT_EQ(klein.hoehe, 1);
}

// Seen from above with +y up: +x lands on the right, +y at the top (no mirrored axis, rows top first).
TEST(OffscreenRenderer, AxesLandWhereTheCameraSaysSo) {
    CADSzene s;
    s.hintergrund = {0, 0, 0};
    const auto kasten = [](float x, float y, CADFarbe farbe) {
        CADSzenenKnoten k;
        auto g = std::make_shared<CADSzenenGeometrie>();
        g->art = CADSzenenGeometrie::Art::quader;
        g->breite = g->hoehe = g->laenge = 1000;
        CADSzenenMaterial m;
        m.farbe = farbe;
        g->materialien = {std::make_shared<const CADSzenenMaterial>(m)};
        k.geometrie = g;
        k.transform[12] = x;
        k.transform[13] = y;
        return k;
    };
    s.wurzel.kinder = {kasten(3000, 0, {1, 0, 0}), kasten(0, 3000, {0, 1, 0})};
    s.lichter.push_back({CADSzenenLicht::Art::umgebung, 1000, {}, {}});
    s.kamera.position = {0, 0, 10000};
    s.kamera.oben = {0, 1, 0};
    OffscreenRenderer r;
    const RGBABild b = r.zeichne(s, 200, 200);
    // tan 20° · 9500 ≈ 3458 mm from the middle to the edge: 3000 mm is 87 % of the half width.
    EXPECT_EQ(pixel(b, 187, 100), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(b, 100, 13), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(b, 13, 100), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(b, 100, 187), (std::array<int, 4>{0, 0, 0, 255}));
    // Hit testing agrees with the picture: the rays through those pixels meet the boxes drawn there.
    namespace TP = CADSzenenTrefferpruefung;
    const auto rot = TP::treffer(s.wurzel, TP::strahl(s.kamera, 187.5, 100.5, 200, 200));
    ASSERT_TRUE(rot);
    EXPECT_EQ(rot->pfad, std::vector<std::size_t>{0});
    const auto gruen = TP::treffer(s.wurzel, TP::strahl(s.kamera, 100.5, 13.5, 200, 200));
    ASSERT_TRUE(gruen);
    EXPECT_EQ(gruen->pfad, std::vector<std::size_t>{1});
    EXPECT_FALSE(TP::treffer(s.wurzel, TP::strahl(s.kamera, 13.5, 100.5, 200, 200)));
}

TEST(OffscreenRenderer, PNGIsDeterministicAndValid) {
    OffscreenRenderer r;
    const auto a = pngBytes(r.zeichne(wuerfelSzene(), 97, 41));
    const auto b = pngBytes(r.zeichne(wuerfelSzene(), 97, 41));
    EXPECT_EQ(a, b);
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-render");
    const auto pfad = ordner / "kelvo-render-test.png";
    std::ofstream(pfad, std::ios::binary)
        .write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
    if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("pngcheck");
    EXPECT_EQ(std::system(("pngcheck -q " + pfad.string()).c_str()), 0);
    EXPECT_THROW(pngBytes(RGBABild{2, 2, {1, 2, 3}}), RenderFehler);
}

// An opaque box drawn again in the same place changes nothing; one of another size or colour in that
// place, or a see-through one, still shows.
TEST(OffscreenRenderer, BoxesDrawnOverEachOtherShowAsDrawn) {
    OffscreenRenderer r;
    const auto einmal = r.zeichne(wuerfelSzene(), 64, 48);
    auto oft = wuerfelSzene();
    for (int i = 0; i < 50; ++i)
        oft.wurzel.kinder.push_back(oft.wurzel.kinder[0]);
    EXPECT_EQ(r.zeichne(oft, 64, 48).rgba, einmal.rgba);
    const auto mit = [&](double laenge, CADFarbe farbe, double alpha) {
        auto s = oft;
        auto g = std::make_shared<CADSzenenGeometrie>(*s.wurzel.kinder[0].geometrie);
        g->laenge = laenge;
        CADSzenenMaterial m;
        m.farbe = farbe;
        m.alpha = alpha;
        g->materialien = {std::make_shared<const CADSzenenMaterial>(m)};
        s.wurzel.kinder.back().geometrie = g;
        return r.zeichne(s, 64, 48);
    };
    EXPECT_NE(mit(1500, {1, 0, 0}, 1).rgba, einmal.rgba);
    EXPECT_NE(pixel(mit(1000, {0, 1, 0}, 1), 32, 24), pixel(einmal, 32, 24));
    EXPECT_NE(pixel(mit(1010, {0, 0, 1}, 0.5), 32, 24), pixel(einmal, 32, 24));
}

// A material with a picture shows it on the box face, its coordinates the face's own millimetres
// times the material's scale, repeating: the tile lands once per 1000 mm at scale 0.5.
TEST(OffscreenRenderer, MaterialPictureRepeatsOverTheFace) {
    CADSzene s = wuerfelSzene();
    CADSzenenMaterial kachel;
    // 4 × 4 pixels in 2 × 2 blocks, so sampling inside a block never blends with its neighbour.
    std::vector<std::uint8_t> rgba;
    const std::array<std::array<std::uint8_t, 3>, 4> bloecke{
        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto& f = bloecke[(y / 2) * 2 + x / 2];
            rgba.insert(rgba.end(), {f[0], f[1], f[2], 255});
        }
    kachel.bild = CADDruckTextur::ausBild(4, 4, rgba);
    kachel.texturSkalierung = 0.5f;
    kachel.wiederholen = true;
    auto g = std::make_shared<CADSzenenGeometrie>(*s.wurzel.kinder[0].geometrie);
    g->materialien = {std::make_shared<const CADSzenenMaterial>(kachel)};
    s.wurzel.kinder[0].geometrie = g;
    OffscreenRenderer r;
    const RGBABild b = r.zeichne(s, 400, 300);
    const auto nahe = [&](int x, int y, std::array<int, 3> soll) {
        const auto p = pixel(b, x, y);
        for (int k = 0; k < 3; ++k)
            if (std::abs(p[k] - soll[k]) > 3) return false;
        return true;
    };
    // The face towards the camera spans about ±46 px about the centre; +x right, +z up.
    EXPECT_TRUE(nahe(223, 127, {255, 0, 0})); // x > 0, z > 0: first texel of the first row
    EXPECT_TRUE(nahe(177, 127, {0, 255, 0})); // x < 0 wraps to the second column
    EXPECT_TRUE(nahe(223, 173, {0, 0, 255})); // z < 0 wraps to the second row
    EXPECT_TRUE(nahe(177, 173, {255, 255, 255}));
    EXPECT_TRUE(nahe(2, 2, {0, 0, 255})); // background untouched
}

// Emission adds its colour times its strength, and the round primitives are drawn.
TEST(OffscreenRenderer, EmissionStrengthAndRoundPrimitives) {
    CADSzene s = wuerfelSzene();
    s.lichter.clear();
    CADSzenenMaterial leuchtend;
    leuchtend.farbe = {0, 0, 0};
    leuchtend.emission = CADFarbe{1, 0, 0};
    leuchtend.emissionStaerke = 0.5;
    auto kugel = std::make_shared<CADSzenenGeometrie>(
        CADSzenenGrundkoerper::kugel(800, std::make_shared<const CADSzenenMaterial>(leuchtend)));
    s.wurzel.kinder.front().geometrie = kugel;
    OffscreenRenderer r;
    const RGBABild b = r.zeichne(s, 80, 60);
    // Linear 0.5 is 188 in sRGB.
    const auto mitte = pixel(b, 40, 30);
    EXPECT_NEAR(mitte[0], 188, 2);
    EXPECT_EQ(mitte[1], 0);
    EXPECT_EQ(pixel(b, 1, 1), (std::array<int, 4>{0, 0, 255, 255}));
}

// A plan far bigger than one batch of corners: every box is drawn, the plain ones and those with a
// picture alike, the first of the walk as well as the last.
TEST(OffscreenRenderer, EveryBoxOfABigSceneIsDrawn) {
    CADSzene s = wuerfelSzene();
    s.wurzel.kinder.clear();
    CADSzenenMaterial rot;
    rot.farbe = {1, 0, 0};
    CADSzenenMaterial gruen;
    gruen.bild = CADDruckTextur::ausBild(1, 1, {0, 255, 0, 255});
    const std::shared_ptr<const CADSzenenMaterial> materialien[] = {
        std::make_shared<const CADSzenenMaterial>(rot), std::make_shared<const CADSzenenMaterial>(gruen)};
    // 70 × 70 boxes of 30 mm on a 40 mm pitch facing the camera: 88,200 corners of each kind.
    constexpr int n = 70;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            CADSzenenKnoten k;
            auto g = std::make_shared<CADSzenenGeometrie>();
            g->art = CADSzenenGeometrie::Art::quader;
            g->breite = g->hoehe = g->laenge = 30;
            g->materialien = {materialien[(i + j) % 2]};
            k.geometrie = g;
            k.transform[12] = -1380 + 40.0 * i;
            k.transform[14] = 1380 - 40.0 * j;
            s.wurzel.kinder.push_back(std::move(k));
        }
    OffscreenRenderer r;
    const RGBABild b = r.zeichne(s, 600, 600);
    // Box (i, j) lands about 72 + 6.6 i, 72 + 6.6 j pixels from the top left.
    const auto box = [&](int i, int j) {
        const auto p = pixel(b, static_cast<int>(std::lround(71.8 + 456.4 * i / (n - 1))),
                             static_cast<int>(std::lround(71.8 + 456.4 * j / (n - 1))));
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> rotPixel{255, 0, 0}, gruenPixel{0, 255, 0};
    for (const auto& [i, j] : std::vector<std::pair<int, int>>{{0, 0}, {n - 1, n - 1}, {35, 34}, {n - 1, 0}})
        EXPECT_EQ(box(i, j), (i + j) % 2 ? gruenPixel : rotPixel) << i << "," << j;
    EXPECT_EQ(box(1, 0), gruenPixel);
    EXPECT_EQ(box(n - 2, n - 1), gruenPixel);
}

TEST(OffscreenRenderer, ABigSceneDrawnInStepsEndsAsDrawnInOneGo) {
    // Boxes of two materials, one with a picture, each drawn twice in place, under a pane that shows
    // through and over the axes' lines: every kind of batch the steps hold back or hand on.
    CADSzene s = wuerfelSzene();
    CADSzenenMaterial rot;
    rot.farbe = {1, 0, 0};
    CADSzenenMaterial gruen;
    gruen.bild = CADDruckTextur::ausBild(1, 1, {0, 255, 0, 255});
    CADSzenenMaterial glas;
    glas.farbe = {0, 0, 1};
    glas.alpha = 0.5;
    const std::shared_ptr<const CADSzenenMaterial> materialien[] = {
        std::make_shared<const CADSzenenMaterial>(rot), std::make_shared<const CADSzenenMaterial>(gruen)};
    const auto box = [](double x, double z, double seite, std::shared_ptr<const CADSzenenMaterial> m) {
        CADSzenenKnoten k;
        auto g = std::make_shared<CADSzenenGeometrie>();
        g->art = CADSzenenGeometrie::Art::quader;
        g->breite = g->hoehe = g->laenge = seite;
        g->materialien = {std::move(m)};
        k.geometrie = g;
        k.transform[12] = x;
        k.transform[14] = z;
        return k;
    };
    CADSzenenKnoten gruppe;
    constexpr int n = 70;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            for (int mal = 0; mal < 2; ++mal)
                gruppe.kinder.push_back(box(-1380 + 40.0 * i, 1380 - 40.0 * j, 30, materialien[(i + j) % 2]));
    s.wurzel.kinder.push_back(std::move(gruppe));
    s.wurzel.kinder.push_back(box(0, 0, 900, std::make_shared<const CADSzenenMaterial>(glas)));

    OffscreenRenderer r;
    const RGBABild ganz = r.zeichne(s, 400, 400);
    int schritte = 0;
    const RGBABild stufen = r.zeichneInSchritten(s, 400, 400, 1, schritte);
    // 2,450 boxes of each material, 36 corners each: a full batch of each and the rest.
    EXPECT_GE(schritte, 2);
    EXPECT_EQ(stufen.rgba, ganz.rgba);
    // More at a time, fewer steps, the same picture.
    int wenige = 0;
    EXPECT_EQ(r.zeichneInSchritten(s, 400, 400, 1000, wenige).rgba, ganz.rgba);
    EXPECT_EQ(wenige, 1);
    // Each step's time up as it begins: the steps stop within the walk, between batches, and the pass
    // after the walk comes in a step of its own; the same picture.
    int ohneZeit = 0;
    EXPECT_EQ(r.zeichneInSchritten(s, 400, 400, 1000, ohneZeit, true).rgba, ganz.rgba);
    EXPECT_GT(ohneZeit, 100);
}
