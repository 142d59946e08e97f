// The plan commands: plan-exportieren writes the floor plans of a document as one PDF, a sheet per
// storey; and the plan renderer every saving command hands to the store.
#pragma once

#include "Runner.hpp"
#include "store/CADPlanRenderer.hpp"

namespace kelvo::cli {

// Only reads the document; a sheet that would be cut at a fixed scale writes nothing.
Antwort planExportieren(const Runner& runner);

// The renderer of the plan PDF stored with every saved document.
const cad::CADPlanRenderer* planRenderer();

} // namespace kelvo::cli
