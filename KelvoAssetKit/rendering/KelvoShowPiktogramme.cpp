// Device mock-ups, wireframe boxes and safety signs.
#include "rendering/KelvoShowArten.hpp"

namespace kelvo::assets::KelvoShowArten {

void zeichneMockup(const KelvoShowElement&, KelvoShowPunkt, KelvoShowZeichnung&) {}
void zeichneWireframe(const KelvoShowElement&, KelvoShowPunkt, KelvoShowZeichnung&) {}
void zeichneSign(const KelvoShowElement&, KelvoShowPunkt, KelvoShowZeichnung&) {}
void zeichneObject3D(const KelvoShowElement&, const json::JSONObject&, KelvoShowPunkt, KelvoShowZeichnung&) {}

} // namespace kelvo::assets::KelvoShowArten
