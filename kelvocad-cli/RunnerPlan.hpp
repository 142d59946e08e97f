// The plan commands: plan-exportieren writes the floor plans of a document as one PDF, a sheet per
// storey; plan-einstellen and plan-fenster change a storey's stored floor-plan sheet; and the plan
// renderer every saving command hands to the store.
#pragma once

#include "Runner.hpp"
#include "model/CADSchnittAnsicht.hpp"
#include "store/CADPlanRenderer.hpp"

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

// The renderer of the plan PDF stored with every saved document.
const cad::CADPlanRenderer* planRenderer();

} // namespace kelvo::cli
