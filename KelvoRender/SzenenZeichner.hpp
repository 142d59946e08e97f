// Draws a scene into whatever framebuffer is bound in the current OpenGL 3.3 core context: the
// offscreen renderer's EGL context or a window's. Made and used while that context is current, and
// destroyed while it still is (it owns a shader program of that context).
#pragma once

#include "KelvoCAD/scene/CADSzene.hpp"

#include <chrono>
#include <cstddef>
#include <memory>

namespace kelvo::render {

class SzenenZeichner {
public:
    // Throws RenderFehler(shader) when the driver refuses the shaders.
    SzenenZeichner();
    ~SzenenZeichner();
    SzenenZeichner(const SzenenZeichner&) = delete;
    SzenenZeichner& operator=(const SzenenZeichner&) = delete;

    // Clears the viewport (0, 0, breite, hoehe) to the scene's background and draws the scene seen
    // through `kamera`. `umgekehrteTiefe` maps depth from 1 (near) to 0 (far): only for a float depth
    // buffer in a context with ARB_clip_control.
    void zeichne(const cad::CADSzene& szene, const cad::CADSzenenKamera& kamera, int breite, int hoehe,
                 bool umgekehrteTiefe = false);

    // The same drawing in steps, into a framebuffer that keeps its pixels between them, so a big scene
    // need not hold the thread for all of its triangles at once: beginne() only takes the scene (which
    // must stay unchanged and alive until the last step) and the camera; each weiter() draws into the
    // viewport, the first one clearing it, up to `stapel` full batches of opaque triangles (65,536
    // corners each; the geometry under way is finished) and says whether the picture is complete. What
    // shows through comes with the last step, so the finished picture is the one zeichne() draws.
    void beginne(const cad::CADSzene& szene, const cad::CADSzenenKamera& kamera, int breite, int hoehe,
                 bool umgekehrteTiefe = false);
    bool weiter(std::size_t stapel);
    // As above, stopping too once the steady clock reaches `bis` (looked at after each batch and every
    // few nodes of the walk): when a step stops changes which step draws what, never what is drawn.
    bool weiter(std::size_t stapel, std::chrono::steady_clock::time_point bis);
    // No drawing begun and unfinished.
    bool fertig() const;

private:
    struct Lauf;
    static void verwerfe(std::unique_ptr<Lauf> lauf);
    unsigned programm_ = 0;
    std::unique_ptr<Lauf> lauf_;
};

} // namespace kelvo::render
