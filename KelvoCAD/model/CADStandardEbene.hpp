// The standard layers that records are placed on ("baustellen", "gelaende"), found by exact name or
// created on first use.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <string_view>

namespace kelvo::cad {

struct CADDocument;

namespace CADStandardEbene {

// The id of the first layer whose name is exactly `name` (case-sensitive, untrimmed); otherwise a new
// layer of that name (new id, visible, unlocked, no colour, line type or weight) is appended.
UUID sicher(CADDocument& dokument, std::string_view name);

} // namespace CADStandardEbene

} // namespace kelvo::cad
