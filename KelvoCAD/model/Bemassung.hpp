// Dimensions: a chain of measured points, each optionally following a wall end or an opening centre.
#pragma once

#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

// What one dimension point follows.
struct BemassungsAnker {
    struct Punkt {
        CADPoint punkt; // fixed
        bool operator==(const Punkt&) const = default;
    };
    struct WandEndpunkt {
        WandEndpunkt(UUID wandId, WandAnkerEnde ende)
            : wandId(wandId)
            , ende(ende) {}
        UUID wandId;
        WandAnkerEnde ende;
        bool operator==(const WandEndpunkt&) const = default;
    };
    struct OeffnungMitte {
        UUID oeffnungId;
        bool operator==(const OeffnungMitte&) const = default;
    };

    std::variant<Punkt, WandEndpunkt, OeffnungMitte> fall;

    static BemassungsAnker punkt(CADPoint p) { return {Punkt{p}}; }
    static BemassungsAnker wandEndpunkt(UUID wandId, WandAnkerEnde ende) {
        return {WandEndpunkt{wandId, ende}};
    }
    static BemassungsAnker oeffnungMitte(UUID oeffnungId) { return {OeffnungMitte{oeffnungId}}; }

    bool operator==(const BemassungsAnker&) const = default;
};

struct Bemassung {
    UUID id;
    UUID ebeneId;
    BemassungsArt art;
    std::vector<CADPoint> punkte;
    double versatz;
    std::vector<BemassungsAnker> anker; // entry i belongs to punkte[i]; lengths may differ
    CADVorlagenWerte::Bemassungsstil stil;
    std::optional<CADPoint> textVersatz;
    std::optional<Pfeilform> pfeilform;
    std::optional<double> texthoeheMm;
    std::optional<double> koteM;

    // Every field given; the anchor list is stored as it is.
    Bemassung(UUID id, UUID ebeneId, BemassungsArt art, std::vector<CADPoint> punkte, double versatz,
              std::vector<BemassungsAnker> anker, CADVorlagenWerte::Bemassungsstil stil,
              std::optional<CADPoint> textVersatz, std::optional<Pfeilform> pfeilform,
              std::optional<double> texthoeheMm, std::optional<double> koteM);
    // Without anchors: every point gets a fixed anchor at itself.
    Bemassung(UUID id, UUID ebeneId, BemassungsArt art, std::vector<CADPoint> punkte, double versatz,
              CADVorlagenWerte::Bemassungsstil stil, std::optional<CADPoint> textVersatz,
              std::optional<Pfeilform> pfeilform, std::optional<double> texthoeheMm,
              std::optional<double> koteM);

    // Sum of the distances between consecutive stored points; 0 below two points.
    double gesamtlaenge() const;
    // One point per stored point, anchors resolved against the document; never fails.
    std::vector<CADPoint> aktuellePunkte(const CADDocument& in) const;
    double gesamtlaengeAufgeloest(const CADDocument& in) const;
    // The shown text: a level for kote, "R "/"Ø " and whole millimetres for radius and diameter (with
    // two points), else the resolved length in the unit of the document's drawing template.
    std::string massText(const CADDocument& in) const;

    bool operator==(const Bemassung& o) const;

private:
    // Only the reader starts empty, to fill in every member from the table.
    Bemassung() = default;
    friend Bemassung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                   std::type_identity<Bemassung>);
};

// An anchor is {"<case>": {payload}} with exactly one case member.
json::JSONValue kodiereJSON(const BemassungsAnker& a, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, BemassungsAnker& a);
// "id" and "ebeneId" required; without anchors every point gets a fixed anchor.
json::JSONValue kodiereJSON(const Bemassung& b, const JSONPfad& pfad);
Bemassung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Bemassung>);

} // namespace kelvo::cad
