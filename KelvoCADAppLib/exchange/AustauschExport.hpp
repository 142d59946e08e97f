// Writing one document value into an exchange format: DXF (two versions), GLB, OBJ and IFC by the
// system's own writers, FBX, USD and USDZ through a GLB that a headless Blender converts. Stateless.
#pragma once

#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::app {

enum class AustauschExportFormat { dxfR12, dxf2000, glb, obj, ifc, fbx, usd, usdz };

namespace AustauschExport {

using Format = AustauschExportFormat;

// In the order of the sheet's picker.
inline constexpr std::array<Format, 8> alleFormate{Format::dxfR12, Format::dxf2000, Format::glb,
                                                   Format::obj,    Format::ifc,     Format::fbx,
                                                   Format::usd,    Format::usdz};
// What the log records as the format.
std::string_view rawValue(Format format);
// Both DXF versions share "dxf"; every other format's extension is its raw value.
std::string_view endung(Format format);
// "cad.export.format." followed by the raw value.
std::string anzeigeSchluessel(Format format);
// The Blender conversion target, for the formats Blender writes.
std::optional<cad::CADBlenderFormate::ExportFormat> blenderFormat(Format format);

class Fehler : public KelvoError {
public:
    enum class Kind { arbeitsordner };
    Fehler(Kind kind, std::string text);
    Kind kind;
};

// A private scratch folder "kelvocad-export-<UUID>" in the temporary directory (0700, never an
// existing one), removed with its content when the holder ends.
class Arbeitsordner {
public:
    Arbeitsordner();
    ~Arbeitsordner();
    Arbeitsordner(const Arbeitsordner&) = delete;
    Arbeitsordner& operator=(const Arbeitsordner&) = delete;
    const std::filesystem::path& pfad() const { return pfad_; }

private:
    std::filesystem::path pfad_;
};

// Writes the document to `ziel`, replacing the file whole or not at all; the Blender formats block
// while Blender runs. Throws the writers', the file system's or the converter's error.
void schreibe(Format format, const cad::CADDocument& dokument, const std::filesystem::path& ziel);

} // namespace AustauschExport

} // namespace kelvo::app
