// Area report of a document and its CSV and PDF forms; reads the document, never changes it.
#pragma once

#include "KelvoCAD/plan/FlaechenBericht.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace Flaechenberechnung {

// One entry per room in document order; usage from the usage text, else from the room name.
FlaechenBericht bericht(const CADDocument& dokument, double balkonAnteil);
// The share is clamped to 0.25–0.5. Storeys: the given order, then names only rooms carry, in the
// order of their first room; a name given twice is summed twice.
FlaechenBericht auswerten(const std::vector<FlaechenRaum>& raeume,
                          const std::vector<std::string>& geschossReihenfolge, double balkonAnteil);
// Semicolon-separated, one row per room, storey and the building; "\n" line ends, no byte-order mark.
std::string csv(const FlaechenBericht& bericht, bool dezimalKomma);
// A4 listing. Throws PlanAusgabeFehler when cairo cannot produce it.
std::string pdf(const FlaechenBericht& bericht, const std::string& titel);

} // namespace Flaechenberechnung

} // namespace kelvo::cad
