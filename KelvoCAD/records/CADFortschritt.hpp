// Renovation progress over a document: states by date, a component's state in effect at a date, and
// setting a component's state on a date (mirrored into the component's own field).
#pragma once

#include "KelvoCAD/model/CADFortschrittsStand.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace CADFortschritt {

inline constexpr std::string_view farbeAbbruchHex = "#D32F2F";
inline constexpr std::string_view farbeNeuHex = "#1976D2";

// Oldest first: by date, then id text (stable).
std::vector<CADFortschrittsStand> staende(const CADDocument& dokument);
// The first state in that order dated exactly `datum`.
std::optional<CADFortschrittsStand> stand(const CADDocument& dokument, std::string_view datum);
// The component's state in the newest state dated on or before the reference state's date that
// mentions it (its last entry there); bestand when none does. Only the reference's date is used.
CADBauteilZustand zustand(const UUID& bauteilId, const CADFortschrittsStand& bezug,
                          const CADDocument& dokument);
// Records the component's state in the (first, else new) state of the date, replacing its earlier
// entry there and adding the photo once; the first wall, else opening, else placed symbol with the
// id takes the state as its own. Returns the state as stored.
CADFortschrittsStand setzen(CADDocument& dokument, const std::string& datum, const UUID& bauteilId,
                            CADBauteilZustand zustand, const std::optional<UUID>& fotoPunktId);

} // namespace CADFortschritt

} // namespace kelvo::cad
