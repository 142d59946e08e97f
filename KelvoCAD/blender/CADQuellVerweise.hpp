// The files a glTF or Blender source names outside itself, checked before Blender reads the source:
// Blender follows a buffer's or image's uri and a linked library's or image's path wherever it leads,
// and what it reads there ends up in the reference or the converted file. Only files in the source's
// own folder may be named. Refusals throw CADBlenderFormate::Fehler.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADQuellVerweise {

// Whether `pfad` (absolute) lies in the folder `ordner` or is the folder itself, once links and ".."
// are resolved: both as the file system resolves them and with ".." taken from the text first, as
// some of Blender's readers normalise a name before they open it. A path that cannot be resolved
// (a loop of links) does not.
bool imOrdner(const std::filesystem::path& ordner, const std::filesystem::path& pfad);

// Whether Blender's glTF reader, given a source in `ordner`, reads this uri of a buffer or image from
// a file outside that folder: a uri that is absolute, has a scheme other than "data:", leaves the
// folder, or whose decoded name is no UTF-8 or holds a zero byte. A "data:" uri with base64 content
// names no file.
bool uriAusserhalb(std::string_view uri, const std::filesystem::path& ordner);

// The first uri of `buffers` and `images` in a glTF document's JSON text that Blender would read
// outside `ordner`; none when all stay inside. A repeated member name counts with each value. Throws
// Fehler(ungueltigeQuelle, `name`) for a text that is no JSON object or members of another type.
std::optional<std::string> gltfVerweisAusserhalb(std::string_view json, const std::filesystem::path& ordner,
                                                 const std::string& name);

// Checks a ".glb" source before Blender reads it. Blender takes a file that does not start like a
// binary glTF file for glTF text, so such a file is checked as text when it could be one; what can be
// neither is left to Blender, which refuses it. Throws Fehler(ungueltigeQuelle) for anything but a
// regular file and for a binary file whose head or JSON chunk is broken, Fehler(verweisAusserhalb)
// for a reference leaving the folder.
void glbPruefen(const std::filesystem::path& quelle);

// A reference of a Blender file as the checking run reports it: its kind ("bibliothek", "bild",
// "datei"), its path as the file holds it and that path made absolute by Blender.
struct BlendVerweis {
    std::string art;
    std::string pfad;
    std::string absolut;
    bool operator==(const BlendVerweis&) const = default;
};

// The checking run's script: opens the file given after "--" and prints, after the mark given as the
// second argument, its linked libraries, its images with a file and every further path Blender knows
// of, packed data left out, as JSON with each path's bytes in hexadecimal.
std::string blendPruefSkript();
// The references from the run's output; Fehler(verweiseUngemeldet, `name`) without a readable line
// after `marke`.
std::vector<BlendVerweis> blendVerweiseAusAusgabe(std::string_view ausgabe, std::string_view marke,
                                                  const std::string& name);
// The first reference that leaves `ordner` (a relative path counts as leaving: Blender would take it
// from its working folder).
std::optional<BlendVerweis> blendVerweisAusserhalb(const std::vector<BlendVerweis>& verweise,
                                                   const std::filesystem::path& ordner);

// Checks a ".blend" source in one headless run of `blender` (embedded scripts off), its script in
// `skriptOrdner`. Throws Blender's failure unchanged (CADBlenderSzenenBau::Fehler), Fehler
// (verweiseUngemeldet) and Fehler(verweisAusserhalb).
void blendPruefen(const std::filesystem::path& quelle, const std::string& blender,
                  const std::filesystem::path& skriptOrdner);

} // namespace kelvo::cad::CADQuellVerweise
