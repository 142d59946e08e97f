// Parametric bodies: box, cylinder, extrusion, revolve and sweep, placed freely in the model.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kelvo::cad {

struct CADKoerper {
    enum class Art { quader, zylinder, extrusion, revolve, sweep };
    // The six box faces that push/pull moves.
    enum class Flaeche { plusX, minusX, plusY, minusY, plusZ, minusZ };

    // All fourteen fields in declaration order.
    CADKoerper(UUID id, UUID geschossId, UUID ebeneId, std::string name, Art art, CADPoint3D position,
               double drehungGrad, std::optional<double> breite, std::optional<double> tiefe,
               std::optional<double> hoehe, std::optional<double> durchmesser,
               std::optional<std::vector<CADPoint>> profil, std::optional<std::vector<CADPoint3D>> pfad,
               std::optional<UUID> materialId);

    UUID id;
    UUID geschossId;
    UUID ebeneId;
    std::string name;
    Art art;
    CADPoint3D position;
    double drehungGrad;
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

template <> struct CADEnumTexte<CADKoerper::Art> {
    static constexpr std::string_view name = "CADKoerper.Art";
    static constexpr std::array<std::pair<CADKoerper::Art, std::string_view>, 5> faelle{{
        {CADKoerper::Art::quader, "quader"},
        {CADKoerper::Art::zylinder, "zylinder"},
        {CADKoerper::Art::extrusion, "extrusion"},
        {CADKoerper::Art::revolve, "revolve"},
        {CADKoerper::Art::sweep, "sweep"},
    }};
};

template <> struct CADEnumTexte<CADKoerper::Flaeche> {
    static constexpr std::string_view name = "CADKoerper.Flaeche";
    static constexpr std::array<std::pair<CADKoerper::Flaeche, std::string_view>, 6> faelle{{
        {CADKoerper::Flaeche::plusX, "plusX"},
        {CADKoerper::Flaeche::minusX, "minusX"},
        {CADKoerper::Flaeche::plusY, "plusY"},
        {CADKoerper::Flaeche::minusY, "minusY"},
        {CADKoerper::Flaeche::plusZ, "plusZ"},
        {CADKoerper::Flaeche::minusZ, "minusZ"},
    }};
};

// Faces that push/pull may move for a kind.
std::vector<CADKoerper::Flaeche> pushPullFlaechen(CADKoerper::Art art);
// Text key of a face's everyday name.
std::string alltagsSchluessel(CADKoerper::Flaeche flaeche);

// How finely curved bodies are divided into facets for meshes.
enum class CADDruckPreset { fein, standard, schnell };

template <> struct CADEnumTexte<CADDruckPreset> {
    static constexpr std::string_view name = "CADDruckPreset";
    static constexpr std::array<std::pair<CADDruckPreset, std::string_view>, 3> faelle{{
        {CADDruckPreset::fein, "fein"},
        {CADDruckPreset::standard, "standard"},
        {CADDruckPreset::schnell, "schnell"},
    }};
};

double winkelSchrittGrad(CADDruckPreset preset);
int kreisSegmente(CADDruckPreset preset);

// Every member may be missing (defaults as a new body); an unknown kind reads as a box.
json::JSONValue kodiereJSON(const CADKoerper& k, const JSONPfad& pfad);
CADKoerper dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADKoerper>);

} // namespace kelvo::cad
