// A layer: visibility, lock and an optional pen (colour, line type, line weight).
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/model/Linientyp.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad {

// Internal names of the standard layers; the shown names come from localisation.
namespace StandardEbenen {
inline constexpr std::string_view grundriss = "grundriss";
inline constexpr std::string_view moeblierung = "moeblierung";
inline constexpr std::string_view elektro = "elektro";
inline constexpr std::string_view baustellen = "baustellen";
inline constexpr std::string_view gelaende = "gelaende";
// The layers of a new document, in this order.
inline constexpr std::array<std::string_view, 3> alle{grundriss, moeblierung, elektro};
inline constexpr std::array<std::string_view, 5> bekannt{grundriss, moeblierung, elektro, baustellen,
                                                         gelaende};
} // namespace StandardEbenen

struct Ebene {
    UUID id;
    std::string name;
    bool sichtbar;
    bool gesperrt;
    std::optional<std::string> farbeHex; // normally "#RRGGBB"
    std::optional<Linientyp> linientyp;  // none counts as solid
    std::optional<double> strichstaerkeMm;

    Ebene(UUID id, std::string name, bool sichtbar, bool gesperrt, std::optional<std::string> farbeHex,
          std::optional<Linientyp> linientyp, std::optional<double> strichstaerkeMm);

    // Localised text of "cad.ebene.std.<name>" for the five known standard names (case-sensitive);
    // the stored name otherwise.
    std::string anzeigeName() const;

    bool operator==(const Ebene& o) const;
};

// Requires "id", "name", "sichtbar"; "gesperrt" defaults to false; the pen members stay unset.
json::JSONValue kodiereJSON(const Ebene& e, const JSONPfad& pfad);
Ebene dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Ebene>);

} // namespace kelvo::cad
