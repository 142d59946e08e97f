// The model exports of the command line: IFC4 text, glTF binary, OBJ, binary STL and 3MF, each
// through one writer of the CAD library; the mesh exports append the wall-overlap hint.
#pragma once

#include "KelvoCAD/model/CADKoerper.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <string>

namespace kelvo::cli {

// Each ends every refusal through the runner (exit status 1); the source file is never changed and
// nothing is written when the writer fails.
Antwort ifcExportieren(const Runner& runner);
Antwort glbExportieren(const Runner& runner);
Antwort objExportieren(const Runner& runner);
Antwort stlExportieren(const Runner& runner);
Antwort dreimfExportieren(const Runner& runner);

// --genauigkeit fein|standard|schnell, standard when absent; refuses any other word.
cad::CADDruckPreset druckPreset(const Runner& runner);

} // namespace kelvo::cli
