// A room: its clear outline on a storey with cut-outs, height, usage and area method.
// Areas in m², lengths in mm unless a name says otherwise.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kelvo::cad {

enum class FlaechenErmittlung { licht, din277, din277bgf, woflv };

template <> struct CADEnumTexte<FlaechenErmittlung> {
    static constexpr std::string_view name = "FlaechenErmittlung";
    static constexpr std::array<std::pair<FlaechenErmittlung, std::string_view>, 4> faelle{{
        {FlaechenErmittlung::licht, "licht"},
        {FlaechenErmittlung::din277, "din277"},
        {FlaechenErmittlung::din277bgf, "din277bgf"},
        {FlaechenErmittlung::woflv, "woflv"},
    }};
};

// Floor slope: a unit direction pointing uphill and the total rise.
struct CADGefaelle {
    CADPoint richtung;
    double differenzMm;

    // Normalises: the direction to unit length ((1, 0) when shorter than 1e-9 or not finite), a rise
    // ≤ 0 or not finite to 0.
    CADGefaelle(CADPoint richtung, double differenzMm);

    bool operator==(const CADGefaelle& o) const;
};

struct Raum {
    UUID id;
    UUID geschossId;
    UUID ebeneId;
    std::vector<CADPoint> umriss; // clear outline, implicitly closed
    std::string name;
    std::string nummer;
    double lichteHoehe;
    std::vector<UUID> quellWandIds;
    std::optional<std::string> massHinweis;
    std::optional<UUID> musterId;
    std::optional<UUID> materialId;
    FlaechenErmittlung flaechenErmittlung;
    std::string nutzung;
    std::string bodenbelag;
    std::vector<std::vector<CADPoint>> loecher;
    double fussbodenVersatz;
    std::optional<CADGefaelle> gefaelle;
    std::optional<std::string> patMusterName;

    // Every field given, in the stored order except that patMusterName comes before gefaelle.
    Raum(UUID id, UUID geschossId, UUID ebeneId, std::vector<CADPoint> umriss, std::string name,
         std::string nummer, double lichteHoehe, std::vector<UUID> quellWandIds,
         std::optional<std::string> massHinweis, std::optional<UUID> musterId, std::optional<UUID> materialId,
         FlaechenErmittlung flaechenErmittlung, std::string nutzung, std::string bodenbelag,
         std::vector<std::vector<CADPoint>> loecher, double fussbodenVersatz,
         std::optional<std::string> patMusterName, std::optional<CADGefaelle> gefaelle);

    // Shoelace area of the outline less the cut-outs of at least 3 points; negative when the cut-outs
    // take more than the outline.
    double flaecheQuadratmeter() const;
    // Net floor area by DIN 277: the clear area.
    double flaecheDin277Quadratmeter() const { return flaecheQuadratmeter(); }
    // Clear area × height factor (1 from 2000 mm clear height, 0.5 from 1000 mm, else 0).
    double flaecheWoflvQuadratmeter() const;
    // Closed perimeter of the outline and of every cut-out of at least 2 points, m.
    double umfangMeter() const;
    // lichteHoehe less half the slope's rise.
    double mittlereLichteHoeheMm() const;
    double volumenKubikmeter() const;
    // Rise of the sloped floor at a plan point, not clamped to the outline; 0 without a slope.
    double bodenHoeheMm(const CADPoint& an) const;
    // 1, 0.5 or 0 by the clear height.
    static double hoehenFaktor(double lichteHoehe);

    bool operator==(const Raum& o) const;

private:
    // Only the reader starts empty, to fill in every member from the table.
    Raum() = default;
    friend Raum dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Raum>);
};

// Missing "richtung" reads as (1, 0), missing "differenzMm" as 0; normalised after reading.
json::JSONValue kodiereJSON(const CADGefaelle& g, const JSONPfad& pfad);
CADGefaelle dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADGefaelle>);
// "id", "geschossId", "ebeneId", "umriss" required; "loecher" written only when not empty,
// "fussbodenVersatz" only when not 0.
json::JSONValue kodiereJSON(const Raum& r, const JSONPfad& pfad);
Raum dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Raum>);

} // namespace kelvo::cad
