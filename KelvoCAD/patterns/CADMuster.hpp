// A cell hatch pattern: one square cell of strokes that a fill repeats over a grid anchored at the
// plan origin.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <variant>
#include <vector>

namespace kelvo::cad {

struct CADMuster {
    // Each case is made with its whole payload.
    struct Linie {
        CADPoint von;
        CADPoint bis;
        Linie(CADPoint von, CADPoint bis)
            : von(von)
            , bis(bis) {}
        bool operator==(const Linie&) const = default;
    };
    // Counter-clockwise from start to end, degrees from +x; equal angles (mod 360) are a full turn.
    struct Bogen {
        CADPoint zentrum;
        double radius;
        double startWinkelGrad;
        double endWinkelGrad;
        Bogen(CADPoint zentrum, double radius, double startWinkelGrad, double endWinkelGrad)
            : zentrum(zentrum)
            , radius(radius)
            , startWinkelGrad(startWinkelGrad)
            , endWinkelGrad(endWinkelGrad) {}
        bool operator==(const Bogen&) const = default;
    };
    struct Kreis {
        CADPoint zentrum;
        double radius;
        Kreis(CADPoint zentrum, double radius)
            : zentrum(zentrum)
            , radius(radius) {}
        bool operator==(const Kreis&) const = default;
    };
    using Element = std::variant<Linie, Bogen, Kreis>;

    static constexpr double vorgabeZelleMm = 100;

    UUID id;
    std::string name;
    double zellenGroesseMm; // > 0; cell coordinates run 0…zellenGroesseMm, y up
    std::vector<Element> elemente;

    // Every field is given; a cell size that is not > 0 (NaN included) becomes 100.
    CADMuster(UUID id, std::string name, double zellenGroesseMm, std::vector<Element> elemente);
    static CADMuster erstelle(UUID id, std::string name, double zellenGroesseMm,
                              std::vector<Element> elemente);

    bool operator==(const CADMuster&) const = default;

private:
    // Only the reader starts from an empty pattern; it fills every member, missing ones with their
    // defaults.
    CADMuster() = default;
    friend CADMuster dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                   std::type_identity<CADMuster>);
};

// "art" is "linie", "bogen" or "kreis"; it and every member of its case are required.
json::JSONValue kodiereJSON(const CADMuster::Element& e, const JSONPfad& pfad);
CADMuster::Element dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<CADMuster::Element>);
// "id" required; "name" defaults to "Muster", "zellenGroesseMm" to 100 (also for values <= 0),
// "elemente" to none. All four members are always written.
json::JSONValue kodiereJSON(const CADMuster& m, const JSONPfad& pfad);
CADMuster dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADMuster>);

} // namespace kelvo::cad
