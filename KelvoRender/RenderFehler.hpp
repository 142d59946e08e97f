// The one error class of the renderer: no OpenGL context to be had, a shader or framebuffer the
// driver refuses, or a picture that cannot be encoded.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::render {

class RenderFehler : public KelvoError {
public:
    enum class Kind {
        keinKontext, // no EGL display or no OpenGL 3.3 core context
        shader,      // a shader did not compile or link
        framebuffer, // the offscreen framebuffer is incomplete (size, memory)
        kodierung,   // PNG encoding failed
    };
    RenderFehler(Kind kind, const std::string& text);
    Kind kind;
};

} // namespace kelvo::render
