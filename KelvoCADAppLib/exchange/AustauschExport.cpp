/*
 * Builds one exchange format from a document value and puts the result at a target path. Five
 * formats are complete in memory before the file write starts; the three Blender ones go through a
 * GLB in a scratch folder, which the converter reads. The format's raw value also feeds the file
 * extension and the key of the display text, so changing one changes those and the log as well.
 */
#include "KelvoCADAppLib/exchange/AustauschExport.hpp"

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/exchange/CADIFCExport.hpp"
#include "KelvoCAD/exchange/CADOBJExport.hpp"
#include "KelvoCAD/exchange/CADXFExport.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>

namespace kelvo::app::AustauschExport {

namespace fs = std::filesystem;

std::string_view rawValue(Format format) {
    switch (format) {
    case Format::dxfR12:
        return "dxfR12";
    case Format::dxf2000:
        return "dxf2000";
    case Format::glb:
        return "glb";
    case Format::obj:
        return "obj";
    case Format::ifc:
        return "ifc";
    case Format::fbx:
        return "fbx";
    case Format::usd:
        return "usd";
    case Format::usdz:
        return "usdz";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
    // default, so a compiler can warn when a new format lacks its case.
    return "dxf2000";
}

std::string_view endung(Format format) {
    // The view points at a string literal and stays valid: dxfR12 gives "dxf", glb gives "glb".
    return format == Format::dxfR12 || format == Format::dxf2000 ? "dxf" : rawValue(format);
}

std::string anzeigeSchluessel(Format format) {
    return "cad.export.format." + std::string(rawValue(format));
}

std::optional<cad::CADBlenderFormate::ExportFormat> blenderFormat(Format format) {
    using B = cad::CADBlenderFormate::ExportFormat;
    switch (format) {
    case Format::fbx:
        return B::fbx;
    case Format::usd:
        return B::usd;
    case Format::usdz:
        return B::usdz;
    // An empty result also tells the export sheet that it can write without a worker thread.
    default:
        return std::nullopt;
    }
}

Fehler::Fehler(Kind k, std::string text)
    : KelvoError("AustauschExport", k, text)
    , kind(k) {}

Arbeitsordner::Arbeitsordner() {
    // If mkdir fails, the constructor throws and the destructor never runs, so a folder that was
    // already there keeps its content.
    pfad_ = fs::temp_directory_path() / ("kelvocad-export-" + UUID::generate().uuidString());
    // mkdir refuses a name that exists, so nobody can hand us a folder they prepared.
    if (::mkdir(pfad_.c_str(), 0700) != 0)
        throw Fehler(Fehler::Kind::arbeitsordner, pfad_.string() + ": " + std::strerror(errno));
}

Arbeitsordner::~Arbeitsordner() {
    std::error_code ec;
    // With the error_code overload a failed removal is not thrown, which during unwinding from a
    // failed conversion would end the program.
    fs::remove_all(pfad_, ec);
}

namespace {

void schreibeBytes(const fs::path& ziel, const std::vector<std::uint8_t>& bytes) {
    platform::AtomicFile::write(ziel,
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

void schreibe(Format format, const cad::CADDocument& dokument, const fs::path& ziel) {
    const std::set<UUID> alleGeschosse;
    switch (format) {
    case Format::dxfR12:
        platform::AtomicFile::write(ziel, cad::CADXFExport::dxf(dokument, cad::CADXFVersion::r12));
        return;
    case Format::dxf2000:
        platform::AtomicFile::write(ziel, cad::CADXFExport::dxf(dokument, cad::CADXFVersion::acad2000));
        return;
    case Format::glb:
        schreibeBytes(ziel, cad::CADGLTFExport::glb(dokument, alleGeschosse));
        return;
    case Format::obj:
        platform::AtomicFile::write(ziel, cad::CADOBJExport::obj(dokument, alleGeschosse));
        return;
    case Format::ifc:
        platform::AtomicFile::write(ziel, cad::CADIFCExport::ifc(dokument));
        return;
    case Format::fbx:
    case Format::usd:
    case Format::usdz: {
        // The model is checked for content before Blender starts.
        const auto glb = cad::CADGLTFExport::glb(dokument, alleGeschosse);
        // Created after the GLB, so a document the writer rejects leaves no folder behind. It must
        // live until the converter has returned, because its destructor deletes the source file.
        const Arbeitsordner ordner;
        const fs::path quelle =
            ordner.pfad() / (cad::CADBlenderSzenenBau::dateiName(dokument.titel) + ".glb");
        schreibeBytes(quelle, glb);
        // Dereferencing is valid because blenderFormat has a value for exactly the three cases
        // that lead here.
        cad::CADBlenderFormate::konvertieren(quelle, ziel, *blenderFormat(format), std::nullopt);
        return;
    }
    }
}

} // namespace kelvo::app::AustauschExport
