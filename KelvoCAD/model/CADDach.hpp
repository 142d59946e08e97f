// A roof: a rectangle roof in one of four forms or a roof over a plan outline, its JSON form, its
// coordinate frame and the document's roof lookups.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

struct CADDach {
    enum class Form { satteldach, pultdach, walmdach, krueppelwalm };

    // Every field given, stored as given (no clamping or normalisation).
    CADDach(UUID id, UUID geschossId, UUID ebeneId, std::string name, Form form, CADPoint mitte,
            double laenge, double breite, double richtungGrad, double neigungGrad, double traufhoeheMm,
            double ueberstandMm, std::optional<std::vector<CADPoint>> polygonUmriss,
            std::optional<double> krueppelEinzugMm);

    UUID id;
    UUID geschossId;
    UUID ebeneId;
    std::string name;
    Form form;
    CADPoint mitte;
    double laenge;
    double breite;
    double richtungGrad;
    double neigungGrad;
    double traufhoeheMm;
    double ueberstandMm;
    std::optional<std::vector<CADPoint>> polygonUmriss;
    std::optional<double> krueppelEinzugMm;

    // Field by field; absent optionals differ from present ones (absent einzug ≠ 0).
    bool operator==(const CADDach& o) const;
};

// The roof's own coordinate frame, which the dormer and gable records build on; every other roof
// algorithm is in geometry/CADDachGeometrie.hpp.
namespace CADDachKoordinaten {
// Effective length, width and ridge direction (degrees): hip roofs run their ridge along the longer side.
struct Wirksam {
    double l = 0;
    double b = 0;
    double richtung = 0;
    bool operator==(const Wirksam&) const = default;
};
Wirksam wirksam(const CADDach& dach);
// mitte + u·U + w·V with U along the effective ridge direction.
CADPoint punkt(const CADDach& dach, double u, double w);
// The pitch clamped to 0.1 … 89.9 degrees, in radians.
double wirksameNeigungRad(const CADDach& dach);
// Rise per millimetre of horizontal distance at the clamped pitch.
double steigung(const CADDach& dach);
} // namespace CADDachKoordinaten

template <> struct CADEnumTexte<CADDach::Form> {
    static constexpr std::string_view name = "CADDach.Form";
    static constexpr std::array<std::pair<CADDach::Form, std::string_view>, 4> faelle{{
        {CADDach::Form::satteldach, "satteldach"},
        {CADDach::Form::pultdach, "pultdach"},
        {CADDach::Form::walmdach, "walmdach"},
        {CADDach::Form::krueppelwalm, "krueppelwalm"},
    }};
};

// Twelve required members; "polygonUmriss" and "krueppelEinzugMm" written only when present, missing
// or null read as absent. Nothing is defaulted or clamped.
json::JSONValue kodiereJSON(const CADDach& d, const JSONPfad& pfad);
CADDach dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADDach>);

// The document's roofs, typed. While the document still holds them as raw JSON, an entry that does not
// decode is skipped here (decoding the document is where such an entry is refused).
std::vector<CADDach> alleDaecher(const CADDocument& dokument);
// The first roof with that id; none when there is none or the list is absent.
std::optional<CADDach> dach(const CADDocument& dokument, const UUID& id);
// Roofs standing on the storey, in document order.
std::vector<CADDach> daecherAuf(const CADDocument& dokument, const UUID& geschossId);

} // namespace kelvo::cad
