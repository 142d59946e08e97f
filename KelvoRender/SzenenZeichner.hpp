// Draws a scene into whatever framebuffer is bound in the current OpenGL 3.3 core context: the
// offscreen renderer's EGL context or a window's. Made and used while that context is current, and
// destroyed while it still is (it owns a shader program of that context).
#pragma once

#include "KelvoCAD/scene/CADSzene.hpp"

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

private:
    unsigned programm_ = 0;
};

} // namespace kelvo::render
