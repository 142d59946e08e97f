// Speech bubbles, flowchart and mind-map nodes, and connectors between elements.
#include "rendering/KelvoShowArten.hpp"

namespace kelvo::assets::KelvoShowArten {

void zeichneBubble(const KelvoShowElement&, KelvoShowPunkt, KelvoShowZeichnung&) {}
void zeichneFlowchart(const KelvoShowElement&, KelvoShowPunkt, KelvoShowZeichnung&) {}
void zeichneVerbinder(const KelvoShowElement&, KelvoShowZeichnung&) {}

} // namespace kelvo::assets::KelvoShowArten
