// Tint of a room on plan sheets from the state of its record entries.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad {

struct CADDocument;

namespace CADAktePlanFarbe {

inline constexpr std::string_view rotHex = "#FFCDD2";   // an open finding
inline constexpr std::string_view gelbHex = "#FFF9C4";  // an open task, no open finding
inline constexpr std::string_view gruenHex = "#DCEDC8"; // entries, none open

// None for a room without entries and for one whose open entries are only decisions or notes.
std::optional<std::string> farbeHex(const UUID& raumId, const CADDocument& dokument);

} // namespace CADAktePlanFarbe

} // namespace kelvo::cad
