// A PAT-filled area of a document: an outline, the name of a built-in PAT pattern, scale and extra angle.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

struct CADPatFuellungEintrag {
    UUID id;
    UUID ebeneId;
    std::vector<CADPoint> kontur; // closed, first point not repeated, mm
    std::string musterName;       // looked up trimmed and case-insensitively
    double skalierung;            // drawing mm per pattern unit; always > 0
    double winkelZusatzGrad;      // added to every family's angle

    // Every field is given; a scale that is not > 0 (NaN included) becomes 1.
    CADPatFuellungEintrag(UUID id, UUID ebeneId, std::vector<CADPoint> kontur, std::string musterName,
                          double skalierung, double winkelZusatzGrad);
    static CADPatFuellungEintrag erstelle(UUID id, UUID ebeneId, std::vector<CADPoint> kontur,
                                          std::string musterName, double skalierung, double winkelZusatzGrad);

    bool operator==(const CADPatFuellungEintrag&) const = default;

private:
    // Only the reader starts from an empty area; it fills every member, missing ones with their defaults.
    CADPatFuellungEintrag() = default;
    friend CADPatFuellungEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                               std::type_identity<CADPatFuellungEintrag>);
};

// Every member optional when reading (new random ids, empty outline and name, scale 1, angle 0); a
// scale <= 0 reads as 1; a member of the wrong type fails. All six are always written.
json::JSONValue kodiereJSON(const CADPatFuellungEintrag& e, const JSONPfad& pfad);
CADPatFuellungEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                    std::type_identity<CADPatFuellungEintrag>);

} // namespace kelvo::cad
