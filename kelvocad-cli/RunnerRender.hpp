// The Blender commands: rendern renders a document into a folder, konvertieren turns a glTF binary,
// Blender file or document into FBX, USD, USDZ or OBJ, referenz-importieren reads a glTF binary or
// Blender file back as a mesh reference of a document.
#pragma once

#include "KelvoCAD/blender/CADBlenderRenderOptionen.hpp"
#include "kelvocad-cli/Runner.hpp"

namespace kelvo::cli {

// Every one answers ok false with exit status 1 when no Blender is found. While Blender runs, an
// interrupt or termination of the program ends Blender too and answers the cancellation.
Antwort rendern(const Runner& runner);
Antwort konvertieren(const Runner& runner);
Antwort referenzImportieren(const Runner& runner);

// The render options of the command line; refuses the first unreadable option through the runner.
cad::CADBlenderRenderOptionen renderOptionen(const Runner& runner);

} // namespace kelvo::cli
