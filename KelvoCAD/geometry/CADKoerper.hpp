// Parametric bodies: box, cylinder, extrusion, revolve and sweep, placed freely in the model.
#pragma once

#include "UUID.hpp"
#include "model/CADPoint.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {

struct CADKoerper {
    enum class Art { quader, zylinder, extrusion, revolve, sweep };
    // The six box faces that push/pull moves.
    enum class Flaeche { plusX, minusX, plusY, minusY, plusZ, minusZ };

    UUID id = UUID::generate();
    UUID geschossId = UUID::generate();
    UUID ebeneId = UUID::generate();
    std::string name = "Körper";
    Art art = Art::quader;
    CADPoint3D position;
    double drehungGrad = 0;
    std::optional<double> breite;
    std::optional<double> tiefe;
    std::optional<double> hoehe;
    std::optional<double> durchmesser;
    std::optional<std::vector<CADPoint>> profil;
    std::optional<std::vector<CADPoint3D>> pfad;
    std::optional<UUID> materialId;

    // Plan outline in mm; none for revolve and sweep and for a body lacking its dimensions.
    std::optional<std::vector<CADPoint>> grundrissUmriss() const;

    static CADKoerper vorlage(Art art, UUID geschossId, UUID ebeneId, std::string name, CADPoint3D position);

    bool operator==(const CADKoerper&) const = default;
};

namespace CADKoerperArt {
inline constexpr std::array<CADKoerper::Art, 5> allCases{CADKoerper::Art::quader, CADKoerper::Art::zylinder,
                                                         CADKoerper::Art::extrusion, CADKoerper::Art::revolve,
                                                         CADKoerper::Art::sweep};
std::string_view rawValue(CADKoerper::Art art);
std::optional<CADKoerper::Art> fromRawValue(std::string_view text);
std::vector<CADKoerper::Flaeche> pushPullFlaechen(CADKoerper::Art art);
} // namespace CADKoerperArt

namespace CADKoerperFlaeche {
inline constexpr std::array<CADKoerper::Flaeche, 6> allCases{
    CADKoerper::Flaeche::plusX,  CADKoerper::Flaeche::minusX, CADKoerper::Flaeche::plusY,
    CADKoerper::Flaeche::minusY, CADKoerper::Flaeche::plusZ,  CADKoerper::Flaeche::minusZ};
std::string_view rawValue(CADKoerper::Flaeche flaeche);
std::optional<CADKoerper::Flaeche> fromRawValue(std::string_view text);
// Text key of the face's everyday name.
std::string alltagsSchluessel(CADKoerper::Flaeche flaeche);
} // namespace CADKoerperFlaeche

// How finely curved bodies are divided into facets for meshes.
enum class CADDruckPreset { fein, standard, schnell };

namespace CADDruckPresets {
inline constexpr std::array<CADDruckPreset, 3> allCases{CADDruckPreset::fein, CADDruckPreset::standard,
                                                        CADDruckPreset::schnell};
std::string_view rawValue(CADDruckPreset preset);
std::optional<CADDruckPreset> fromRawValue(std::string_view text);
double winkelSchrittGrad(CADDruckPreset preset);
int kreisSegmente(CADDruckPreset preset);
} // namespace CADDruckPresets

} // namespace kelvo::cad
