// Plan colours from colour texts.
#include "KelvoCAD/plan/PlanFarbe.hpp"

#include "KelvoFoundation/Leerraum.hpp"

#include <cstdint>

namespace kelvo::cad {

namespace {

// Gives 0 to 15 for a digit in either case and -1 for any other character, which markenfarbe takes
// as the sign to fall back to schwarz.
int hexZiffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

PlanFarbe PlanFarbe::markenfarbe(std::optional<std::string_view> hex) {
    if (!hex) return schwarz();
    std::string_view s = ohneLeerraum(*hex, Leerraum::mitZeilenumbruch);
    // Strips repeated signs too: "##FF8000" is read like "FF8000". Blanks after the sign stay in
    // the text and so lead to schwarz.
    while (!s.empty() && s.front() == '#')
        s.remove_prefix(1);
    if (s.size() != 6) return schwarz();
    std::uint32_t v = 0;
    for (const char c : s) {
        const int z = hexZiffer(c);
        if (z < 0) return schwarz();
        v = v * 16 + static_cast<std::uint32_t>(z);
    }
    // Six digits fill exactly 24 bits, one byte per channel: "FF8000" gives 255, 128 and 0, so
    // about 1, 0.502 and 0.
    return rgb(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
}

// Leaves deckkraft out, so a caller that needs opacity must read it separately.
std::array<double, 3> PlanFarbe::kanaele() const {
    switch (art) {
    case Art::rgb:
        return {rot, gruen, blau};
    case Art::schwarz:
        return {0, 0, 0};
    case Art::dunkelgrau:
        return {0.25, 0.25, 0.25};
    case Art::grau:
        return {0.5, 0.5, 0.5};
    case Art::weiss:
        return {1, 1, 1};
    }
    return {0, 0, 0};
}

} // namespace kelvo::cad
