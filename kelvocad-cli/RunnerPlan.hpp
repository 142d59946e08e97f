// The plan commands: plan-exportieren writes the floor plans of a document as one PDF, a sheet per
// storey; plan-einstellen and plan-fenster change a storey's stored floor-plan sheet.
#pragma once

#include "KelvoCAD/model/CADSchnittAnsicht.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <optional>
#include <string_view>

namespace kelvo::cli {

// Only reads the document; a sheet that would be cut at a fixed scale writes nothing.
Antwort planExportieren(const Runner& runner);

// Creates the storey's floor-plan entry when it has none and sets north angle, scale, plan kind and
// view direction; saves once after every option has been checked.
Antwort planEinstellen(const Runner& runner);

// Adds one viewport to the storey's floor-plan entry or clears them; never creates the entry.
Antwort planFenster(const Runner& runner);

// "n", "nord", "s", "sued", "süd", … after trimming and lower-casing; none for anything else.
std::optional<cad::Himmelsrichtung> richtungWert(std::string_view text);

} // namespace kelvo::cli
