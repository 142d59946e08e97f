// Queries over the record entries of a document; they never change it.
#pragma once

#include "KelvoCAD/model/CADAktenEintrag.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace CADAktenVerzeichnis {

// Today as "yyyy-MM-dd" (Gregorian, fixed digits) in the machine's current time zone.
std::string heute();

// The room's entries, oldest first: by date, then text, then id text (stable).
std::vector<CADAktenEintrag> eintraege(const CADDocument& dokument, const UUID& raumId);
// All entries, optionally of one room and/or one status, by date then id text (text plays no part).
std::vector<CADAktenEintrag> alle(const CADDocument& dokument, const std::optional<UUID>& raumId,
                                  const std::optional<CADAktenStatus>& status);
// Number of the room's open entries of the type.
std::int64_t offene(const CADDocument& dokument, const UUID& raumId, CADAktenTyp typ);
// Capture date of the room's most recent photo point (any storey); empty without one.
std::string letztesFoto(const CADDocument& dokument, const UUID& raumId);

} // namespace CADAktenVerzeichnis

} // namespace kelvo::cad
