// The window state's road for foreign files: floor plans (DXF, vindrel-light JSON, Sweet Home 3D, Live
// Home 3D) become a new document with a report of what was not carried over; meshes become a reference
// in the active document, GLB and Blender files after the scale question and a headless Blender read.
#pragma once

#include "KelvoCADAppLib/state/CADAppState.hpp"

#include <filesystem>
#include <map>
#include <string>

namespace kelvo::app::CADFremdformatImport {

// Opens one file by its extension; a file of no foreign kind goes the native road. Reports its own
// failures through the state's questions.
void oeffnen(CADAppState& ablage, const std::filesystem::path& url);

// Closes the question and reads the file with Blender on a worker thread; the reference goes into the
// session that asked, or nowhere (logged) when that tab has closed meanwhile.
void massstabBestaetigt(CADAppState& ablage, const CADMassstabAnfrage& anfrage, double massstab);

// "<label> ×<n>" joined by ", ", sorted by the raw names' code points.
std::string verlustText(const std::map<std::string, long long>& verluste);

} // namespace kelvo::app::CADFremdformatImport
