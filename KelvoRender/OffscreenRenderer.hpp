// Draws a scene into an offscreen OpenGL 3.3 core framebuffer through EGL without any window
// system (Mesa's surfaceless platform), with 4× multisampling, and reads the picture back. Works
// with DISPLAY and WAYLAND_DISPLAY unset. One renderer owns one EGL context, current only on a thread
// of the renderer's own: it works beside any OpenGL context the calling thread has current (a window's
// GLX context) and leaves that one current. Calls from several threads take turns.
#pragma once

#include "KelvoCAD/scene/CADSzene.hpp"
#include "KelvoRender/RGBABild.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace kelvo::render {

class OffscreenRenderer {
public:
    // Throws RenderFehler(keinKontext) when no display or no 3.3 core context can be had.
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The largest side a picture may have here (framebuffer and viewport limits).
    int maximaleSeite() const;
    // The GL_RENDERER text, for diagnostics.
    std::string treiber() const;

    // The scene seen through its camera. Sizes are clamped to 1 … maximaleSeite(). Throws
    // RenderFehler(framebuffer) when the driver cannot hold a framebuffer of that size.
    RGBABild zeichne(const cad::CADSzene& szene, int breite, int hoehe);
    // The same picture drawn in steps of at most `stapelJeSchritt` batches of opaque triangles, as a
    // window draws a big scene over several frames; `schritte` receives how many it took. With
    // `ohneZeit` each step's time is up as it begins: it stops at its first look at the clock.
    RGBABild zeichneInSchritten(const cad::CADSzene& szene, int breite, int hoehe,
                                std::size_t stapelJeSchritt, int& schritte, bool ohneZeit = false);

private:
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};

} // namespace kelvo::render
