// Blender as converter: glTF binary and Blender files to FBX, USD, USDZ and OBJ, and the meshes of
// such files read back as a mesh reference in millimetres. Stateless; each call has its own script.
#pragma once

#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADBlenderFormate {

enum class ExportFormat { fbx, usd, usdz, obj };
inline constexpr std::array<ExportFormat, 4> alleFormate{ExportFormat::fbx, ExportFormat::usd,
                                                         ExportFormat::usdz, ExportFormat::obj};
std::string_view rawValue(ExportFormat f);
// Exactly a raw value, case-sensitive.
std::optional<ExportFormat> formatAus(std::string_view text);
inline std::string_view dateiendung(ExportFormat f) {
    return rawValue(f);
}

class Fehler : public KelvoError {
public:
    enum class Kind {
        konvertierungFehlgeschlagen, // text: Blender's message
        einlesenFehlgeschlagen,      // text: Blender's message
        keinMeshInhalt,              // text: source file name
        ungueltigeQuelle,            // text: source file name
        ungueltigesZiel,             // text: target file name
        blenderNichtGefunden,
        zieldateiFehlt, // text: the file system's reason, when it had no room left
        massstabUngueltig,
        leserZeileFehlt,
        leserAntwortUnlesbar,
        referenzNichtImDokument,
        referenzOhneQuelle,
        zieldateiUnvollstaendig, // text: the file system's reason, when it had no room left
        verweisAusserhalb,       // text: source file name; verweis: the file as the source names it
        verweiseUngemeldet,      // text: source file name
        ausserhalbDesModells,    // text: source file name
    };
    explicit Fehler(Kind kind, std::string text = {}, std::string verweis = {});
    Kind kind;
    std::string text;
    std::string verweis;
    std::string userText() const override;
    bool operator==(const Fehler& o) const {
        return kind == o.kind && text == o.text && verweis == o.verweis;
    }
};

// Converts and returns `ziel`; the source's references are checked first (CADQuellVerweise). Without
// `blender` Blender is found (CADBlenderSzenenBau::blenderPfad); an explicitly given path must be an
// executable file. `ziel` is replaced only by a finished file of a run that succeeded
// (AtomicFile::writeNamed), whole by its format (zieldateiVollstaendig) and written while its file system
// still had room: on any error it stays as it was.
std::filesystem::path konvertieren(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                   ExportFormat format, const std::optional<std::string>& blender);
std::string konvertierenSkript(ExportFormat format);
// Whether a file Blender wrote ends as its format ends, since Blender's exporters fail without a word
// (a full disk cuts the file): fbx its footer; usd a binary file's table of contents, or a text
// file's last line break; usdz a ZIP's central directory with at least one entry; obj its last line
// break. Open for tests.
bool zieldateiVollstaendig(const std::filesystem::path& datei, ExportFormat format);

// The triangles of all mesh objects (except the floor "Boden") as one reference; `massstab` is
// millimetres per Blender unit. The source's references are checked first (CADQuellVerweise).
CADMeshReferenz referenzLesen(const std::filesystem::path& quelle, double massstab,
                              const std::optional<std::string>& name,
                              const std::optional<std::string>& blender);
std::string referenzLeserSkript();
// The reference from the reader's output; used by referenzLesen, open for tests. A corner beyond the
// model's limit refuses the whole reference.
CADMeshReferenz referenzAusAusgabe(std::string_view ausgabe, const std::filesystem::path& quelle,
                                   double massstab, const std::optional<std::string>& name);

// Replaces the first reference with the same `quelle` (keeping its id and place, clearing the embedded
// file and licence) or appends.
std::vector<CADMeshReferenz> einordnen(const CADMeshReferenz& neu, std::vector<CADMeshReferenz> liste);

// The command line that opens the file in Blender's window: the given Blender, else the desktop's
// opener.
std::vector<std::string> guiOeffnenBefehl(const std::filesystem::path& blend,
                                          const std::optional<std::string>& blender);

// Shortest decimal text that reads back as the same number, always with a point or an exponent
// ("1000.0", "25.4").
std::string zahlText(double wert);

} // namespace kelvo::cad::CADBlenderFormate
