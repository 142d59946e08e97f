// Parses arbitrary bytes as the path data of an element tree: nothing may be thrown, and a path that comes
// back must be finite, measurable, and unchanged by a move of (0, 0) and back.
#include "KelvoAssetKit/rendering/KelvoShowSVGPathParser.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::assets;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<KelvoShowPath> pfad = KelvoShowSVGPathParser::parse(text);
    if (!pfad) return 0;
    // Numbers and arcs that would leave the range of doubles are refused.
    if (!pfad->endlich()) __builtin_trap();
    const std::optional<KelvoShowRechteck> grenzen = pfad->grenzen();
    if (grenzen.has_value() == pfad->leer()) __builtin_trap();
    if (grenzen && (grenzen->breite < 0 || grenzen->hoehe < 0)) __builtin_trap();
    if (!(pfad->verschoben({0, 0}) == *pfad)) __builtin_trap();
    // The same data parses to the same path: the parser keeps nothing between calls.
    if (!(KelvoShowSVGPathParser::parse(text) == pfad)) __builtin_trap();
    return 0;
}
