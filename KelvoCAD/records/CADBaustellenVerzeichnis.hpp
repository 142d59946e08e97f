// Functions over the building sites of a document: the sorted list, the site layer and status colours.
#pragma once

#include "KelvoCAD/model/CADBaustelle.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace CADBaustellenVerzeichnis {

inline constexpr std::string_view farbeGeplantHex = "#F9A825";
inline constexpr std::string_view farbeLaufendHex = "#D32F2F";
inline constexpr std::string_view farbeAbgeschlossenHex = "#2E7D32";

// The sites (of one storey when given) by start date, absent dates last, then by title (stable).
std::vector<CADBaustelle> baustellen(const CADDocument& dokument, const std::optional<UUID>& geschossId);
// The id of the first layer named exactly "baustellen"; appends one (visible, unlocked, no pen)
// when there is none.
UUID baustellenEbeneSicher(CADDocument& dokument);
std::string_view farbeHex(CADBaustellenStatus status);

} // namespace CADBaustellenVerzeichnis

} // namespace kelvo::cad
