// The inventory of a document: a room's items, the storage items, all items in a fixed order, the
// total value and the CSV export.
#pragma once

#include "KelvoCAD/model/CADInventarEintrag.hpp"
#include "KelvoCAD/records/CADAktenFehler.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace CADInventarVerzeichnis {

// Items in the room (not those merely destined for it), by designation then id text.
std::vector<CADInventarEintrag> eintraege(const CADDocument& dokument, const UUID& raumId);
// Items without a room, by storage place (absent = empty text) then designation (stable).
std::vector<CADInventarEintrag> lager(const CADDocument& dokument);
// Items with a room by the room's label (missing rooms last) then designation, then the storage items.
std::vector<CADInventarEintrag> gesamt(const CADDocument& dokument);
// Σ menge × wertCents. Throws CADAktenFehler(summeUeberlauf) when a product or the sum leaves the
// 64-bit range.
std::int64_t gesamtWertCents(const std::vector<CADInventarEintrag>& eintraege);
// Header, one line per item (the room's, or all in `gesamt` order), closing "Gesamt" line; fields
// joined by ";", lines ended by LF, fields with ; " LF or CR quoted. Throws like gesamtWertCents.
std::string csv(const CADDocument& dokument, const std::optional<UUID>& raumId);

} // namespace CADInventarVerzeichnis

} // namespace kelvo::cad
