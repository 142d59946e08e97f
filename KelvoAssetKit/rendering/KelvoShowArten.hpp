// One render's drawing state, handed to every drawing routine, and the routines of the composite kinds
// that plug into the renderer's dispatch.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowElement.hpp"
#include "KelvoAssetKit/rendering/KelvoShowLeinwand.hpp"
#include "KelvoAssetKit/rendering/KelvoShowRenderOptionen.hpp"

#include <set>
#include <string>

namespace kelvo::assets {

struct KelvoShowZeichnung {
    KelvoShowLeinwand& leinwand;
    const KelvoShowRenderOptionen& optionen;
    // Each hint once.
    std::set<std::string>& protokoll;
    // The whole tree, for connectors that look up their ends by id.
    const KelvoShowElement& wurzel;
};

namespace KelvoShowArten {

using Farbe = KelvoShowMalregeln::Farbe;

// Draws one element by its type with the offset its parent hands down.
void zeichne(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z);

void zeichneBubble(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z);
void zeichneFlowchart(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z);
void zeichneVerbinder(const KelvoShowElement& e, KelvoShowZeichnung& z);
void zeichneMockup(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z);
void zeichneWireframe(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z);
void zeichneSign(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z);
void zeichneObject3D(const KelvoShowElement& e, const json::JSONObject& objekt, KelvoShowPunkt offset,
                     KelvoShowZeichnung& z);

} // namespace KelvoShowArten

} // namespace kelvo::assets
