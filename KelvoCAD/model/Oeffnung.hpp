// Openings: doors, windows and passages in a wall, or roof windows placed on a roof face.
#pragma once

#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>

namespace kelvo::cad {

// Placement of a roof window in the roof's own coordinates (mm from the roof's centre).
struct DachOeffnungsBezug {
    DachOeffnungsBezug(UUID dachId, double u, double w)
        : dachId(dachId)
        , u(u)
        , w(w) {}

    UUID dachId;
    double u; // along the roof's length direction
    double w; // across it

    bool operator==(const DachOeffnungsBezug& o) const;
};

struct Oeffnung {
    UUID id;
    std::optional<UUID> wandId; // absent for a roof window
    UUID ebeneId;
    double abstandAufAchse; // from the host wall's achseStart to the opening's centre, mm
    double breite;
    double hoehe;
    double bruestung; // sill height above the storey's floor
    OeffnungsArt art;
    AnschlagSeite anschlag;
    bool oeffnetNachInnen;
    std::optional<CADBauteilZustand> zustand;
    std::optional<DachOeffnungsBezug> dachOeffnung; // present only for roof windows

    Oeffnung(UUID id, std::optional<UUID> wandId, UUID ebeneId, double abstandAufAchse, double breite,
             double hoehe, double bruestung, OeffnungsArt art, AnschlagSeite anschlag, bool oeffnetNachInnen,
             std::optional<CADBauteilZustand> zustand, std::optional<DachOeffnungsBezug> dachOeffnung)
        : id(id)
        , wandId(wandId)
        , ebeneId(ebeneId)
        , abstandAufAchse(abstandAufAchse)
        , breite(breite)
        , hoehe(hoehe)
        , bruestung(bruestung)
        , art(art)
        , anschlag(anschlag)
        , oeffnetNachInnen(oeffnetNachInnen)
        , zustand(zustand)
        , dachOeffnung(dachOeffnung) {}

    // min(breite, wall length) × min(hoehe, wall height), mm².
    double flaechenAbzug(double wandLaenge, double wandHoehe) const;

    bool operator==(const Oeffnung& o) const;
};

json::JSONValue kodiereJSON(const DachOeffnungsBezug& d, const JSONPfad& pfad);
DachOeffnungsBezug dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<DachOeffnungsBezug>);
// Nine measure and kind members required; "wandId", "zustand", "dachOeffnung" optional.
json::JSONValue kodiereJSON(const Oeffnung& o, const JSONPfad& pfad);
Oeffnung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Oeffnung>);

} // namespace kelvo::cad
