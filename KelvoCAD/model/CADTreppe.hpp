// A straight one-flight stair on a storey. The record keeps the placement; rise, treads, warnings and the
// flight's plan geometry are derived against the document because the rise follows the storeys.
#pragma once

#include "model/CADJSON.hpp"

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
    CADPoint antritt;        // middle of the first nosing line, mm
    double richtungGrad = 0; // run direction, counter-clockwise from plan x
    double laufbreite = 0;   // mm, centred on the walking line
    std::int64_t steigungen = 0;
    std::optional<double> hoeheMm;    // total rise; absent: from the storeys
    std::optional<double> auftrittMm; // tread; absent: from the step rule

    // Two risers plus one tread (mm); the operation schrittmass() gives a stair's own sum.
    static constexpr double schrittmassRegel = 630;
    static constexpr double wunschSteigung = 175;
    // Riser counts read from a file are capped here, and no more nosing lines are ever drawn, so a
    // crafted file cannot make drawing hang.
    static constexpr std::int64_t maxSteigungen = 1000;

    // One finding of the comfort check, carrying the offending value in mm.
    struct Din18065Warnung {
        enum class Art { steigung, auftritt, kopfhoehe };
        Art art = Art::steigung;
        double wertMm = 0;
        // Same case and numerically equal value (NaN never equal).
        bool operator==(const Din18065Warnung& o) const { return art == o.art && wertMm == o.wertMm; }
    };

    // hoeheMm when set; else the level difference to the storey above, else the own storey's height;
    // 2800 without the own storey.
    double hoehe(const CADDocument& in) const;
    // The lowest storey more than 1 mm above the own one (the first in list order among equal levels).
    const Geschoss* oberesGeschoss(const CADDocument& in) const;
    // hoehe / steigungen, one riser when steigungen < 2.
    double steigung(const CADDocument& in) const;
    // auftrittMm, else 630 - 2 × riser but never below 0.
    double auftritt(const CADDocument& in) const;
    // steigungen - 1, 0 below two risers.
    std::int64_t auftritte() const;
    double lauflaenge(const CADDocument& in) const;
    double schrittmass(const CADDocument& in) const;
    double oeffnungsflaecheQuadratmeter(const CADDocument& in) const;
    // geschosshoehe of the own storey; 2800 without it.
    double kopfhoehe(const CADDocument& in) const;
    // steigung, auftritt, kopfhoehe in that order, each when outside 140-200, 230-370, >= 2000.
    std::vector<Din18065Warnung> din18065Warnungen(const CADDocument& in) const;
    // Distance along the run where the plan cut 1000 mm above the foot meets the flight.
    double schnittLaufposition(const CADDocument& in) const;

    // antritt + lauf along the run + quer to its left.
    CADPoint punkt(double lauf, double quer) const;
    CADPoint lauflinienPunkt(double s) const;
    // Foot right, head right, head left, foot left (counter-clockwise for a positive width).
    std::vector<CADPoint> laufUmriss(const CADDocument& in) const;
    // One line per riser (at most maxSteigungen), the first at the foot.
    std::vector<std::pair<CADPoint, CADPoint>> stufenKanten(const CADDocument& in) const;

    // Rise / 175 rounded half away from zero, at least 2; none for a rise that is not finite or whose
    // quotient does not fit a 64-bit integer.
    static std::optional<std::int64_t> vorschlagSteigungen(double hoeheMm);

    bool operator==(const CADTreppe& o) const;
};

// The first eight members required; "hoeheMm" and "auftrittMm" optional; steigungen capped at
// maxSteigungen when read.
json::JSONValue kodiereJSON(const CADTreppe& t, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADTreppe& t);

} // namespace kelvo::cad
