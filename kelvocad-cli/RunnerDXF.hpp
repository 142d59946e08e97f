// The DXF commands: dxf-exportieren writes a document as DXF text, dxf-importieren turns a DXF
// drawing into a new document file.
#pragma once

#include "kelvocad-cli/Runner.hpp"

namespace kelvo::cli {

// Both end every refusal through the runner (exit status 1); the source file is never changed.
Antwort dxfExportieren(const Runner& runner);
Antwort dxfImportieren(const Runner& runner);

} // namespace kelvo::cli
