/*
 * Hands kind and text to the base and keeps the kind.
 */
#include "KelvoRender/RenderFehler.hpp"

namespace kelvo::render {

RenderFehler::RenderFehler(Kind k, const std::string& text)
    : KelvoError("KelvoRender", k, text)
    , kind(k) {}

} // namespace kelvo::render
