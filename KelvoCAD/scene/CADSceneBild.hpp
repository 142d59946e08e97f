// A document as a complete scene: the model tree, a background, three lights, a camera placed by
// one of three presets so that the visible model fills the view, and the orientation aids. Lengths
// are model millimetres, z up. The pictures themselves are drawn by the renderer library.
#pragma once

#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/scene/CADSzene.hpp"

#include <optional>
#include <set>
#include <string_view>

namespace kelvo::cad::CADSceneBild {

enum class Kamera { iso, vogel, frontal };

// "iso", "vogel", "frontal".
std::string_view text(Kamera k);
// Exactly the three texts (case-sensitive); none for anything else.
std::optional<Kamera> kameraAusText(std::string_view text);
// From the view centre towards the camera, normalised.
CADPoint3D richtung(Kamera k);
CADPoint3D oben(Kamera k);

inline constexpr CADFarbe hintergrund{0.95, 0.96, 0.98};
inline constexpr double sichtfeldGrad = 40;
inline constexpr double tanHalbeSicht = 0.36397023426620234; // tan 20°
inline constexpr double minDistanz = 1000;
inline constexpr CADPoint3D standardZentrum{0, 0, 1400};
inline constexpr double standardDistanz = 9000;

struct Betrachtung {
    CADPoint3D zentrum;
    double distanz;

    Betrachtung(CADPoint3D zentrum, double distanz)
        : zentrum(zentrum)
        , distanz(distanz) {}
};

CADSzene szene(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse, Kamera kamera,
               double seitenverhaeltnis, bool deckenAusblenden,
               const CADSceneGraph::SymbolGeometrien& symbolGeometrien);

// Re-aims the camera at the scene's model (the root's first child); nothing when the root has no
// children or the aspect ratio is not above 0. Field of view and near plane stay.
void kameraEinpassen(CADSzenenKamera& kamera, const CADSzene& szene, Kamera preset, double seitenverhaeltnis);

} // namespace kelvo::cad::CADSceneBild
