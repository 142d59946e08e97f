// Tutorial packages and the check of a document against the exercise (one room in four walls with one
// door and one window); what is missing comes back as localisation keys.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Wand.hpp"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

enum class CADLernpaket { zimmerInFuenfMinuten };

template <> struct CADEnumTexte<CADLernpaket> {
    static constexpr std::string_view name = "CADLernpaket";
    static constexpr std::array<std::pair<CADLernpaket, std::string_view>, 1> faelle{{
        {CADLernpaket::zimmerInFuenfMinuten, "zimmerInFuenfMinuten"},
    }};
};

// Fixed figures of a package.
struct CADLernpaketDaten {
    std::string_view id;
    std::string_view beispieldateiName;
    std::string_view schrittPDFName;
    std::string_view titelSchluessel;
    std::string_view beschreibungSchluessel;
    double achseMm = 0;
    double wandDickeMm = 0;
    double lichteBreiteMm = 0;
    double erwarteteFlaecheQm = 0;
};
CADLernpaketDaten daten(CADLernpaket paket);

struct CADLernpaketPruefErgebnis {
    CADLernpaketPruefErgebnis(bool gueltig, std::vector<std::string> gruende)
        : gueltig(gueltig)
        , gruende(std::move(gruende)) {}

    bool gueltig;
    std::vector<std::string> gruende; // localisation keys, in the order of the checks
    static CADLernpaketPruefErgebnis bestanden() { return {true, {}}; }
    bool operator==(const CADLernpaketPruefErgebnis&) const = default;
};

namespace CADLernpaketPruefung {
// Reads walls, openings and rooms of all storeys and layers; changes nothing.
CADLernpaketPruefErgebnis pruefe(const CADDocument& dokument, CADLernpaket paket);
// Every wall end meets another wall end (within 1 mm on x and y) and there are exactly 4 corners.
bool ringIstGeschlossen(std::span<const Wand> waende);
// The host wall (by wandId) exists and both jambs lie on its axis, 1 mm of tolerance at each end.
bool liegtInWand(const Oeffnung& oeffnung, std::span<const Wand> waende);
} // namespace CADLernpaketPruefung

} // namespace kelvo::cad
