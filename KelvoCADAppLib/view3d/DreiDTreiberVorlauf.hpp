// A software OpenGL driver translates a shader for each state it is drawn in at the first draw in that
// state, which for the 3D pane's scene shader holds the main thread for a tenth of a second and more,
// and keeps what it translated in its disk cache. One drawing of a small scene through the pane's
// scene painter, in the pane's framebuffer format, on a thread and in a context of their own, fills that
// cache before the pane draws: the pane's first frames then find their shaders there.
#pragma once

namespace kelvo::app {

class DreiDTreiberVorlauf {
public:
    // Once per process, from the main thread: starts the drawing (on X11 and Wayland only).
    static void starten();
    // Drawings still running.
    static int laufende();
};

} // namespace kelvo::app
