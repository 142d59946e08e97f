// Builds a Blender scene from a document and renders it: the model as glTF, a material manifest
// with texture tiles and a generated scene script go into a folder, Blender runs headless once, and
// a still comes from the frame render service or the turntable pictures from the script. Also the
// one runner every Blender child process goes through, and finding Blender.
#pragma once

#include "KelvoCAD/blender/BlenderRenderService.hpp"
#include "KelvoCAD/blender/CADBlenderAbbruch.hpp"
#include "KelvoCAD/blender/CADBlenderRenderOptionen.hpp"
#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::CADBlenderSzenenBau {

class Fehler : public KelvoError {
public:
    enum class Kind {
        szenenBauFehlgeschlagen, // Blender ended with a status other than 0; `meldung` is its output
        turntableUnvollstaendig, // `gefunden` of `erwartet` turntable pictures; `meldung`: the disk's reason
        blenderNichtGefunden,
        abgebrochen,
        blendDateiFehlt, // Blender ended well but saved no scene file; `meldung`: the disk's reason
    };
    explicit Fehler(Kind kind, std::string meldung = {}, std::int64_t gefunden = 0,
                    std::int64_t erwartet = 0);
    static Fehler szenenBauFehlgeschlagen(std::string meldung) {
        return Fehler(Kind::szenenBauFehlgeschlagen, std::move(meldung));
    }
    static Fehler turntableUnvollstaendig(std::int64_t gefunden, std::int64_t erwartet) {
        return Fehler(Kind::turntableUnvollstaendig, {}, gefunden, erwartet);
    }
    Kind kind;
    std::string meldung;
    std::int64_t gefunden = 0;
    std::int64_t erwartet = 0;
    std::string userText() const override;
    bool operator==(const Fehler& o) const {
        return kind == o.kind && meldung == o.meldung && gefunden == o.gefunden && erwartet == o.erwartet;
    }
};

struct Ergebnis {
    std::filesystem::path blend;
    std::filesystem::path glb;
    std::vector<std::filesystem::path> bilder;
};

using Fortschritt = std::function<void(const CADBlenderRenderFortschritt&)>;
using Prozess = std::function<void(std::int32_t)>;

// The standard location, tried after the variable and before the search path.
inline constexpr std::string_view standardBlenderPfad = BlenderRenderService::defaultBlenderPath;

// KELVOCAD_BLENDER_PFAD alone decides when it is set (empty or not executable: none); else the
// standard location; else `which blender`.
std::optional<std::string> blenderPfad();

// Runs Blender with exactly these arguments and environment and returns its standard output when
// it exits with 0. Progress lines reach `fortschritt` on the calling thread while the child runs.
// Throws Fehler(abgebrochen) after a requested cancellation whatever the status (and when the
// process's end stopped the child, CADBlenderProzessEnde), Fehler
// (szenenBauFehlgeschlagen) with output and error output joined by a line feed and trimmed, and the
// platform's start error unchanged. Of each output stream the last `maxAusgabe` bytes are kept; below
// that bound the returned text and the failure text hold all the child wrote. Files the child wrote
// stay, whatever the end of the run.
std::string fahreProzessAus(const std::string& blender, const std::vector<std::string>& argumente,
                            const std::map<std::string, std::string>& umgebung,
                            const CADBlenderAbbruch* abruch, const Fortschritt& fortschritt,
                            const Prozess& prozess, std::size_t maxAusgabe = std::size_t{16} << 20);

// A "KELVOCAD_FORTSCHRITT " line: of the space-separated pieces after the word, the whole decimal
// numbers; exactly two give a report.
std::optional<CADBlenderRenderFortschritt> fortschrittAusZeile(std::string_view zeile);

// Opening lines of every generated script: Blender builds that bring an older glTF importer fail on a
// newer numpy, which dropped the aliases that importer still uses.
std::string_view pythonVorspann();

// The scene script for these options.
std::string szenenSkript(const CADBlenderRenderOptionen& optionen);

// The text of a "cad.blender." key with its arguments, from the CAD module's tables, in the language
// of answers: the command line answers in German, the desktop in its interface language.
template <typename... Args> std::string text(std::string_view key, Args&&... args);

// A document title as one file-name component that cannot leave its folder.
std::string dateiName(std::string_view titel);

// The model's meshes for the glTF file, named by element id (upper-case UUID).
std::vector<CADMesh> modellMeshes(const CADDocument& dokument);

// Renders into `ordner` (created through `fileManager` when missing). Without `blender` Blender is
// found as above; the still comes from `renderService`. Progress, the process id and `abruch` concern
// the scene build run; the process's end stops the still as well, with Fehler(abgebrochen).
Ergebnis render(const CADDocument& dokument, const std::filesystem::path& ordner,
                const CADBlenderRenderOptionen& optionen, std::optional<std::string> blender,
                const BlenderRenderService& renderService,
                const BlenderRenderService::FileManager& fileManager,
                const CADBlenderAbbruch* abruch = nullptr, const Fortschritt& fortschritt = {},
                const Prozess& prozess = {});

// The same with a service over the Blender that builds the scene, so a Blender given by path renders
// its still too.
Ergebnis render(const CADDocument& dokument, const std::filesystem::path& ordner,
                const CADBlenderRenderOptionen& optionen, std::optional<std::string> blender,
                const CADBlenderAbbruch* abruch = nullptr, const Fortschritt& fortschritt = {},
                const Prozess& prozess = {});

} // namespace kelvo::cad::CADBlenderSzenenBau

#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoUI/localisation/L10n.hpp"

template <typename... Args>
std::string kelvo::cad::CADBlenderSzenenBau::text(std::string_view key, Args&&... args) {
    const std::string vorlage = CADModellTexte::meldung(key);
    if constexpr (sizeof...(Args) == 0) {
        return vorlage;
    } else {
        const std::array<ui::FormatArgument, sizeof...(Args)> werte{
            ui::makeFormatArgument(std::forward<Args>(args))...};
        return ui::formatString(vorlage, werte, ui::L10n::messageLocale());
    }
}
