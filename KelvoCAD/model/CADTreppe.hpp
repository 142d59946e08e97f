// A straight one-flight stair on a storey. The record keeps the placement; rise, treads, warnings and the
// flight's plan geometry are derived in geometry/CADTreppenGeometrie.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;
struct Geschoss;

struct CADTreppe {
    UUID id;
    UUID geschossId; // the storey the flight starts on
    UUID ebeneId;
    std::string name;
    CADPoint antritt;    // middle of the first nosing line, mm
    double richtungGrad; // run direction, counter-clockwise from plan x
    double laufbreite;   // mm, centred on the walking line
    std::int64_t steigungen;
    std::optional<double> hoeheMm;    // total rise; absent: from the storeys
    std::optional<double> auftrittMm; // tread; absent: from the step rule

    // Two risers plus one tread (mm); CADTreppenGeometrie::schrittmass gives a stair's own sum.
    static constexpr double schrittmassRegel = 630;
    static constexpr double wunschSteigung = 175;
    // Riser counts read from a file are capped here, and no more nosing lines are ever drawn, so a
    // crafted file cannot make drawing hang.
    static constexpr std::int64_t maxSteigungen = 1000;

    // One finding of the comfort check, carrying the offending value in mm.
    struct Din18065Warnung {
        enum class Art { steigung, auftritt, kopfhoehe };
        Din18065Warnung(Art art, double wertMm)
            : art(art)
            , wertMm(wertMm) {}
        Art art;
        double wertMm;
        // Same case and numerically equal value (NaN never equal).
        bool operator==(const Din18065Warnung& o) const { return art == o.art && wertMm == o.wertMm; }
    };

    // Every field given, stored as given.
    CADTreppe(UUID id, UUID geschossId, UUID ebeneId, std::string name, CADPoint antritt, double richtungGrad,
              double laufbreite, std::int64_t steigungen, std::optional<double> hoeheMm,
              std::optional<double> auftrittMm);

    bool operator==(const CADTreppe& o) const;

private:
    // Only the reader starts empty, to fill in every member from the table.
    CADTreppe() = default;
    friend CADTreppe dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                   std::type_identity<CADTreppe>);
};

// The first eight members required; "hoeheMm" and "auftrittMm" optional; steigungen capped at
// maxSteigungen when read.
json::JSONValue kodiereJSON(const CADTreppe& t, const JSONPfad& pfad);
CADTreppe dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADTreppe>);

} // namespace kelvo::cad
