/*
 * Builds the scene of a document, draws it offscreen with a renderer made for this one call and
 * encodes the picture as PNG, turning exceptions from drawing into an empty result with a reason.
 */
#include "KelvoRender/CADSceneBildPNG.hpp"

#include "KelvoRender/OffscreenRenderer.hpp"

#include <algorithm>

namespace kelvo::cad::CADSceneBild {

std::optional<std::vector<std::uint8_t>> png(const CADDocument& dokument,
                                             const std::set<UUID>& ausgeblendeteGeschosse, int breite,
                                             int hoehe, Kamera kamera, bool deckenAusblenden,
                                             std::string* grund) {
    // A height of 0 or less divides by 1 instead.
    const double seitenverhaeltnis = static_cast<double>(breite) / std::max(1, hoehe);
    const CADSzene s =
        szene(dokument, ausgeblendeteGeschosse, kamera, seitenverhaeltnis, deckenAusblenden, {});
    // Building the scene lies outside the try, so what szene() throws reaches the caller.
    try {
        render::OffscreenRenderer renderer;
        return render::pngBytes(renderer.zeichne(s, breite, hoehe));
    } catch (const std::exception& e) {
        if (grund) *grund = errorText(e);
        return std::nullopt;
    }
}

} // namespace kelvo::cad::CADSceneBild
