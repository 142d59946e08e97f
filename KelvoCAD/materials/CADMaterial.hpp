// How a surface looks: base colour and a procedural pattern with its scale and direction. Walls, room
// floors, bodies and wall-type layers refer to a material by id.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADFarbe.hpp"
#include "KelvoCAD/model/CADJSON.hpp"

#include <string>

namespace kelvo::cad {

struct CADMaterial {
    enum class MusterArt { ohne, holz, putz, beton, metall };

    static constexpr double vorgabeSkalierungMm = 500;

    UUID id;
    std::string name;
    CADFarbe farbe;
    MusterArt musterArt;
    double skalierung;   // mm, > 0
    double richtungGrad; // neither clamped nor normalised

    // Every field is given; a scale that is not > 0 (NaN included) becomes 500.
    CADMaterial(UUID id, std::string name, CADFarbe farbe, MusterArt musterArt, double skalierung,
                double richtungGrad);
    static CADMaterial erstelle(UUID id, std::string name, CADFarbe farbe, MusterArt musterArt,
                                double skalierung, double richtungGrad);

    bool operator==(const CADMaterial&) const = default;

private:
    // Only the reader starts from an empty material; it fills every member, missing ones with their
    // defaults.
    CADMaterial() = default;
    friend CADMaterial dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                     std::type_identity<CADMaterial>);
};

template <> struct CADEnumTexte<CADMaterial::MusterArt> {
    static constexpr std::string_view name = "CADMaterial.MusterArt";
    static constexpr std::array<std::pair<CADMaterial::MusterArt, std::string_view>, 5> faelle{{
        {CADMaterial::MusterArt::ohne, "ohne"},
        {CADMaterial::MusterArt::holz, "holz"},
        {CADMaterial::MusterArt::putz, "putz"},
        {CADMaterial::MusterArt::beton, "beton"},
        {CADMaterial::MusterArt::metall, "metall"},
    }};
};

// "id" required; the other five members fall back to defaults when missing, an unknown pattern text
// reads as "ohne", a scale <= 0 as 500. A present but malformed value fails. All six are written.
json::JSONValue kodiereJSON(const CADMaterial& m, const JSONPfad& pfad);
CADMaterial dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADMaterial>);

} // namespace kelvo::cad
