/*
 * Converts .glb and .blend files to FBX, USD, USDZ or OBJ with a headless Blender, and reads their
 * meshes back as references for a document. Both directions check the source, write a Python
 * script, run Blender on it and judge what came back. A conversion is judged by its target file,
 * which must have the ending or structure of its format. Reading back is judged by one marked line
 * of JSON in Blender's output, which becomes a CADMeshReferenz. A failed Blender run is translated
 * into the Fehler of this namespace, with a kind that tells the two directions apart.
 */
#include "KelvoCAD/blender/CADBlenderFormate.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/blender/CADBlenderTempOrdner.hpp"
#include "KelvoCAD/blender/CADQuellVerweise.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoPlatform/FileSystemSpace.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>

namespace kelvo::cad::CADBlenderFormate {

namespace fs = std::filesystem;

namespace {

// Fixed names for what(), independent of the user's language; the text shown to the user comes
// from schluessel.
std::string_view kindText(Fehler::Kind k) {
    using K = Fehler::Kind;
    switch (k) {
    case K::konvertierungFehlgeschlagen:
        return "konvertierungFehlgeschlagen";
    case K::einlesenFehlgeschlagen:
        return "einlesenFehlgeschlagen";
    case K::keinMeshInhalt:
        return "keinMeshInhalt";
    case K::ungueltigeQuelle:
        return "ungueltigeQuelle";
    case K::ungueltigesZiel:
        return "ungueltigesZiel";
    case K::blenderNichtGefunden:
        return "blenderNichtGefunden";
    case K::zieldateiFehlt:
        return "zieldateiFehlt";
    case K::massstabUngueltig:
        return "massstabUngueltig";
    case K::leserZeileFehlt:
        return "leserZeileFehlt";
    case K::leserAntwortUnlesbar:
        return "leserAntwortUnlesbar";
    case K::referenzNichtImDokument:
        return "referenzNichtImDokument";
    case K::referenzOhneQuelle:
        return "referenzOhneQuelle";
    case K::zieldateiUnvollstaendig:
        return "zieldateiUnvollstaendig";
    case K::verweisAusserhalb:
        return "verweisAusserhalb";
    case K::verweiseUngemeldet:
        return "verweiseUngemeldet";
    case K::ausserhalbDesModells:
        return "ausserhalbDesModells";
    }
    return "konvertierungFehlgeschlagen";
}

// Keys of the translated messages. For the kinds in mitGrund, userText also appends "Grund" to the
// key, so those need two entries: one without a reason and one with it.
std::string_view schluessel(Fehler::Kind k) {
    using K = Fehler::Kind;
    switch (k) {
    case K::konvertierungFehlgeschlagen:
        return "cad.blender.fehler.konvertierung";
    case K::einlesenFehlgeschlagen:
        return "cad.blender.fehler.einlesen";
    case K::keinMeshInhalt:
        return "cad.blender.fehler.keinMesh";
    case K::ungueltigeQuelle:
        return "cad.blender.fehler.quelle";
    case K::ungueltigesZiel:
        return "cad.blender.fehler.ziel";
    case K::blenderNichtGefunden:
        return "cad.blender.fehler.nichtGefunden";
    case K::zieldateiFehlt:
        return "cad.blender.fehler.zieldateiFehlt";
    case K::massstabUngueltig:
        return "cad.blender.fehler.massstab";
    case K::leserZeileFehlt:
        return "cad.blender.fehler.leserZeile";
    case K::leserAntwortUnlesbar:
        return "cad.blender.fehler.leserAntwort";
    case K::referenzNichtImDokument:
        return "cad.blender.fehler.referenzFehlt";
    case K::referenzOhneQuelle:
        return "cad.blender.fehler.referenzOhneQuelle";
    case K::zieldateiUnvollstaendig:
        return "cad.blender.fehler.zieldateiUnvollstaendig";
    case K::verweisAusserhalb:
        return "cad.blender.fehler.verweisAusserhalb";
    case K::verweiseUngemeldet:
        return "cad.blender.fehler.verweiseUngemeldet";
    case K::ausserhalbDesModells:
        return "cad.blender.fehler.ausserhalbDesModells";
    }
    return "cad.blender.fehler.konvertierung";
}

// Kinds whose message takes one inserted value. verweisAusserhalb is not among them because
// userText handles it earlier, with two values.
bool mitText(Fehler::Kind k) {
    using K = Fehler::Kind;
    return k == K::konvertierungFehlgeschlagen || k == K::einlesenFehlgeschlagen || k == K::keinMeshInhalt ||
           k == K::ungueltigeQuelle || k == K::ungueltigesZiel || k == K::verweiseUngemeldet ||
           k == K::ausserhalbDesModells;
}

// The two cases of a target that is missing or cut name the file system's reason when they have one.
bool mitGrund(Fehler::Kind k) {
    return k == Fehler::Kind::zieldateiFehlt || k == Fehler::Kind::zieldateiUnvollstaendig;
}

// Reads eight bytes, lowest first, whatever the byte order of the machine. The loop starts at the
// highest byte and shifts: 58 02 followed by six zeros (hexadecimal) gives 2, then 2 * 256 + 88 =
// 600. The cast keeps bytes from 80 upwards from being extended with their sign. The caller must
// make sure that at + 8 bytes are there.
std::uint64_t le64(std::string_view b, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 8; i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// `n` bytes from `offset`, or none when the file is shorter.
std::optional<std::string> stueck(std::ifstream& f, std::uint64_t offset, std::size_t n) {
    std::string b(n, '\0');
    // A read past the end leaves the stream in a failed state, in which the next seek would fail
    // too; clearing it makes every call independent of the one before.
    f.clear();
    f.seekg(static_cast<std::streamoff>(offset));
    if (!f.read(b.data(), static_cast<std::streamsize>(n))) return std::nullopt;
    return b;
}

// Binary FBX: the header names the version, and the file ends with that version, 120 zero bytes and
// the format's fixed 16 closing bytes.
bool fbxVollstaendig(std::ifstream& f, std::uint64_t groesse) {
    // The length is given because the text contains zero bytes; without it the view would end at
    // the first one.
    constexpr std::string_view kennung("Kaydara FBX Binary  \0\x1a\0", 23);
    constexpr std::string_view schluss("\xf8\x5a\x8c\x6a\xde\xf5\xd9\x7e\xec\xe9\x0c\xe3\x75\x8f\x29\x0b",
                                       16);
    constexpr std::size_t fuss = 4 + 120 + 16;
    // At least 23 + 4 + 140 = 167 bytes. The check must come before the subtraction below, which
    // would wrap around for a file shorter than the footer.
    if (groesse < kennung.size() + 4 + fuss) return false;
    const auto kopfTeil = stueck(f, 0, kennung.size() + 4);
    const auto ende = stueck(f, groesse - fuss, fuss);
    if (!kopfTeil || !ende || !kopfTeil->starts_with(kennung)) return false;
    // The four version bytes behind the header must return at the start of the footer. The first
    // byte after them that is not zero must stand at 140 - 16 = 124, which proves exactly 120
    // zeros in between.
    return ende->substr(0, 4) == kopfTeil->substr(kennung.size()) &&
           ende->find_first_not_of('\0', 4) == fuss - schluss.size() && ende->ends_with(schluss);
}

// USD's binary form: an 88-byte start whose offset names the table of contents, written last; each of
// its sections lies between the start and the table.
bool usdcVollstaendig(std::ifstream& f, std::uint64_t groesse) {
    constexpr std::uint64_t start = 88, abschnitt = 32, hoechstensAbschnitte = 64;
    const auto kopfTeil = stueck(f, 0, start);
    if (!kopfTeil || !kopfTeil->starts_with("PXR-USDC")) return false;
    // The offset comes from the file, so it is held against the file's size before anything is
    // read there. The comparison with groesse stands before the subtraction, which therefore
    // cannot wrap around; eight bytes must remain for the number of sections.
    const std::uint64_t inhalt = le64(*kopfTeil, 16);
    if (inhalt < start || inhalt > groesse || groesse - inhalt < 8) return false;
    const auto anzahlTeil = stueck(f, inhalt, 8);
    const std::uint64_t anzahl = anzahlTeil ? le64(*anzahlTeil, 0) : 0;
    // A count that could not be read is 0 here and refused as well. The division counts whole
    // entries only: 100 bytes behind the count hold 100 / 32 = 3 sections, so a count of 4 is
    // refused. The upper limit also bounds the memory for the table.
    if (anzahl == 0 || anzahl > hoechstensAbschnitte || (groesse - inhalt - 8) / abschnitt < anzahl)
        return false;
    const auto tabelle = stueck(f, inhalt + 8, static_cast<std::size_t>(anzahl * abschnitt));
    if (!tabelle) return false;
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        const std::string_view eintrag = std::string_view(*tabelle).substr(i * abschnitt, abschnitt);
        const std::size_t nameEnde = eintrag.find('\0');
        // The name takes the first 16 bytes of an entry and must end with a zero byte within them.
        // A missing zero gives npos, which the second comparison refuses too.
        if (nameEnde == 0 || nameEnde >= 16) return false;
        const std::uint64_t von = le64(eintrag, 16), laenge = le64(eintrag, 24);
        // The length is compared with the room left instead of adding it to the start, because
        // such a sum could overflow. With the table at 1000 and a section starting at 900, a
        // length of 100 passes and 101 does not.
        if (von < start || von > inhalt || laenge > inhalt - von) return false;
    }
    return true;
}

// For formats made of text lines: a file cut in the middle of a line lacks the final line break.
// An empty file is answered before the size is reduced by one, which would wrap around.
bool endetMitZeilenumbruch(std::ifstream& f, std::uint64_t groesse) {
    const auto letztes = groesse > 0 ? stueck(f, groesse - 1, 1) : std::nullopt;
    return letztes && *letztes == "\n";
}

// A path given by the caller is used or refused, with no fall back to the search: otherwise a
// different Blender would run without the caller noticing.
std::string blenderFuer(const std::optional<std::string>& blender) {
    if (blender) {
        if (!platform::isExecutableFile(*blender)) throw Fehler(Fehler::Kind::blenderNichtGefunden);
        return *blender;
    }
    if (auto p = CADBlenderSzenenBau::blenderPfad()) return *p;
    throw Fehler(Fehler::Kind::blenderNichtGefunden);
}

// First part of each conversion script; it defines `ziel`, which the export lines use. The scene
// is emptied first so that nothing of the start-up scene is exported. Only the scale is applied to
// the meshes, while location and rotation stay with the objects. Applying needs a selection and an
// active object, so it is skipped when there is no mesh.
constexpr std::string_view kopf = R"PY(import bpy
import os
import sys

argumente = sys.argv[sys.argv.index("--") + 1:]
quelle = argumente[0]
ziel = argumente[1]
bpy.ops.wm.read_factory_settings(use_empty=True)
if quelle.lower().endswith(".blend"):
    bpy.ops.wm.open_mainfile(filepath=quelle)
else:
    bpy.ops.import_scene.gltf(filepath=quelle)
netze = [o for o in bpy.context.scene.objects if o.type == "MESH"]
print("KELVOCAD_OBJEKTE %d" % len(netze), flush=True)
bpy.ops.object.select_all(action="SELECT")
bpy.context.view_layer.objects.active = netze[0] if netze else None
if netze:
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
)PY";

// Stands last in the script: an exception in the export ends the script before this line is
// printed.
constexpr std::string_view fuss = R"PY(print("KELVOCAD_FERTIG " + ziel, flush=True)
)PY";

// Prints the scene's triangles in world coordinates, from the evaluated objects, so modifiers are
// included. Each corner adds three numbers to both lists, so a triangle adds nine to each, and its
// three corners share the normal of the face. Coordinates are scaled, then rounded to four places:
// 1.23456789 at a scale of 1000 becomes 1234.5679. An object named "Boden" is left out. The JSON
// is printed without line breaks, which referenzAusAusgabe relies on to find its end.
constexpr std::string_view leser = R"PY(import bpy
import json
import sys
from mathutils import Vector

argumente = sys.argv[sys.argv.index("--") + 1:]
quelle = argumente[0]
massstab = float(argumente[1])
bpy.ops.wm.read_factory_settings(use_empty=True)
if quelle.lower().endswith(".blend"):
    bpy.ops.wm.open_mainfile(filepath=quelle)
else:
    bpy.ops.import_scene.gltf(filepath=quelle)
netze = [o for o in bpy.context.scene.objects if o.type == "MESH" and o.name != "Boden"]
print("KELVOCAD_OBJEKTE %d" % len(netze), flush=True)
positionen = []
normalen = []
abhaengig = bpy.context.evaluated_depsgraph_get()
for objekt in netze:
    ausgewertet = objekt.evaluated_get(abhaengig)
    netz = ausgewertet.to_mesh()
    netz.calc_loop_triangles()
    welt = objekt.matrix_world
    drehung = welt.to_3x3()
    for dreieck in netz.loop_triangles:
        n = (drehung @ dreieck.normal).normalized()
        for index in dreieck.vertices:
            p = welt @ netz.vertices[index].co
            positionen.extend([round(p.x * massstab, 4), round(p.y * massstab, 4), round(p.z * massstab, 4)])
            normalen.extend([round(n.x, 4), round(n.y, 4), round(n.z, 4)])
    ausgewertet.to_mesh_clear()
print("KELVOCAD_MESCH " + json.dumps({"objekte": len(netze), "positionen": positionen, "normalen": normalen}),
      flush=True)
)PY";

} // namespace

// These texts are also the file extensions: konvertieren compares the target's extension with
// them, so changing one changes which targets are accepted.
std::string_view rawValue(ExportFormat f) {
    switch (f) {
    case ExportFormat::fbx:
        return "fbx";
    case ExportFormat::usd:
        return "usd";
    case ExportFormat::usdz:
        return "usdz";
    case ExportFormat::obj:
        return "obj";
    }
    return "fbx";
}

// The reverse of rawValue, and exact: "FBX" in capitals gives no format. A format has to be listed
// in alleFormate to be found.
std::optional<ExportFormat> formatAus(std::string_view text) {
    for (const auto f : alleFormate)
        if (rawValue(f) == text) return f;
    return std::nullopt;
}

// The text for what() is put together before t and v are moved into the fields. Kind, text and
// reference give for example "verweisAusserhalb(haus.glb, holz.png)"; the reference appears only
// if there is a text as well.
Fehler::Fehler(Kind k, std::string t, std::string v)
    : KelvoError("CADBlenderFormate", k,
                 std::string(kindText(k)) + (t.empty() ? "" : "(" + t + (v.empty() ? "" : ", " + v) + ")"), t)
    , kind(k)
    , text(std::move(t))
    , verweis(std::move(v)) {}

// The order of the cases matters. A missing target with a reason uses
// "cad.blender.fehler.zieldateiFehltGrund"; without one it falls through to the plain key, so the
// user gets no sentence with a gap in it.
std::string Fehler::userText() const {
    if (kind == Kind::verweisAusserhalb) return CADBlenderSzenenBau::text(schluessel(kind), text, verweis);
    if (mitGrund(kind) && !text.empty())
        return CADBlenderSzenenBau::text(std::string(schluessel(kind)) + "Grund", text);
    return mitText(kind) ? CADBlenderSzenenBau::text(schluessel(kind), text)
                         : CADBlenderSzenenBau::text(schluessel(kind));
}

// Looks for signs of a cut file and does not check the model itself: a file may pass and still
// hold an empty scene. Whatever cannot be opened or read counts as incomplete, not as an error of
// its own.
bool zieldateiVollstaendig(const fs::path& datei, ExportFormat format) {
    std::error_code ec;
    if (!fs::is_regular_file(datei, ec)) return false;
    const std::uint64_t groesse = fs::file_size(datei, ec);
    if (ec || groesse == 0) return false;
    // A USDZ file is a ZIP archive, whose directory stands at its end; a cut file has lost it and
    // the reader throws. This is done before the stream is opened, because the reader opens the
    // file by itself.
    if (format == ExportFormat::usdz) {
        try {
            return !archive::ZIPArchiveReader::fromFile(datei).entries().empty();
        } catch (const std::exception&) {
            return false;
        }
    }
    std::ifstream f(datei, std::ios::binary);
    if (!f) return false;
    switch (format) {
    case ExportFormat::fbx:
        return fbxVollstaendig(f, groesse);
    case ExportFormat::usd: {
        // The extension .usd stands for the text form and the binary form, so the first bytes
        // decide. The smaller of size and 8 is read because stueck gives nothing when the file is
        // shorter than asked.
        const auto anfang = stueck(f, 0, std::min<std::uint64_t>(groesse, 8));
        // The text form has no end of its own beyond its last line.
        if (anfang && anfang->starts_with("#usda")) return endetMitZeilenumbruch(f, groesse);
        return usdcVollstaendig(f, groesse);
    }
    case ExportFormat::obj:
        return endetMitZeilenumbruch(f, groesse);
    case ExportFormat::usdz:
        break;
    }
    return false;
}

// Puts the script together from the common preamble, the import, one export for the format and the
// closing line. The paths are not written into it: they arrive as arguments, so no path needs
// quoting for Python.
std::string konvertierenSkript(ExportFormat format) {
    std::string s = std::string(CADBlenderSzenenBau::pythonVorspann()) + std::string(kopf);
    switch (format) {
    case ExportFormat::fbx:
        s += "bpy.ops.export_scene.fbx(filepath=ziel)\n";
        break;
    case ExportFormat::usd:
        s += "bpy.ops.wm.usd_export(filepath=ziel)\n";
        break;
    // Exported first as .usdc beside the target, then packed and removed. Its name follows the
    // target's: "haus.usdz" gives "haus.usdc" in the same folder.
    case ExportFormat::usdz:
        // The USD package only where it is needed: Blender builds without it still convert the rest.
        s += "from pxr import UsdUtils\n"
             "usdc = os.path.splitext(ziel)[0] + \".usdc\"\n"
             "bpy.ops.wm.usd_export(filepath=usdc)\n"
             "UsdUtils.CreateNewUsdzPackage(usdc, ziel)\n"
             "os.remove(usdc)\n";
        break;
    case ExportFormat::obj:
        s += "bpy.ops.wm.obj_export(filepath=ziel)\n";
        break;
    }
    s += fuss;
    return s;
}

std::string referenzLeserSkript() {
    return std::string(CADBlenderSzenenBau::pythonVorspann()) + std::string(leser);
}

// Writes the shortest digits that read back as the same number, with a point whatever the locale.
// 1000 becomes "1000.0"; 100000 comes out as "1e+05" and stays so, because it has an exponent. The
// "n" leaves "inf" and "nan" without an appended ".0".
std::string zahlText(double wert) {
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
    std::string t(puffer, r.ptr);
    if (t.find_first_of(".eEn") == std::string::npos) t += ".0";
    return t;
}

// Checks names and existence first, then the references of the source, and only then starts the
// conversion. The returned path is the target as the caller gave it, not its absolute form.
fs::path konvertieren(const fs::path& quelle, const fs::path& ziel, ExportFormat format,
                      const std::optional<std::string>& blender) {
    const std::string q = kleineEndung(quelle);
    if (q != "glb" && q != "blend") throw Fehler(Fehler::Kind::ungueltigeQuelle, quelle.filename().string());
    if (kleineEndung(ziel) != rawValue(format))
        throw Fehler(Fehler::Kind::ungueltigesZiel, ziel.filename().string());
    std::error_code ec;
    if (!fs::exists(quelle, ec)) throw Fehler(Fehler::Kind::ungueltigeQuelle, quelle.filename().string());
    if (q == "glb") CADQuellVerweise::glbPruefen(quelle);
    // Needed before the check of a .blend file, which runs with this program; a .glb file was
    // checked above without one.
    const std::string programm = blenderFuer(blender);
    if (q == "blend") {
        try {
            const CADBlenderTempOrdner pruefOrdner("verweise");
            CADQuellVerweise::blendPruefen(quelle, programm, pruefOrdner.pfad);
        } catch (const CADBlenderSzenenBau::Fehler& f) {
            // Only a failed Blender run gets the kind of this namespace, with its message; any
            // other kind goes on to the caller unchanged.
            if (f.kind == CADBlenderSzenenBau::Fehler::Kind::szenenBauFehlgeschlagen)
                throw Fehler(Fehler::Kind::konvertierungFehlgeschlagen, f.meldung);
            throw;
        }
    }
    const fs::path zielAbs = fs::absolute(ziel);
    // Script and output are both written beside the target, so its folder must exist before
    // either.
    fs::create_directories(zielAbs.parent_path());
    // A name of its own per run, so that conversions into one folder at the same time never share it;
    // it stays beside the target, whatever the run's end.
    const fs::path skript = zielAbs.parent_path() /
                            ("kelvocad-konvertieren-" + UUID::generate().uuidString().substr(0, 8) + ".py");
    platform::AtomicFile::write(skript, konvertierenSkript(format));
    // Blender writes beside the target and the file replaces it only once the run succeeded: a failed
    // or killed run leaves an earlier file as it was, and an earlier file never passes for this run's.
    try {
        platform::AtomicFile::writeNamed(zielAbs, [&](const fs::path& datei) {
            // The source may come from elsewhere: its embedded scripts do not run.
            CADBlenderSzenenBau::fahreProzessAus(programm,
                                                 {"-b", "--disable-autoexec", "--python", skript.string(),
                                                  "--", fs::absolute(quelle).string(), datei.string()},
                                                 platform::currentEnvironment(), nullptr, {}, {});
            // Blender's exporters end well on a full disk and leave a cut file or none: the file must be
            // whole by its format, and written while its disk still had room.
            const std::string grund = platform::FileSystemSpace::full(datei.parent_path())
                                          ? interop::KelvoInteropLocalization::systemGrund(ENOSPC)
                                          : std::string();
            const std::map<std::string, std::string> details{{"format", std::string(rawValue(format))}};
            // A missing file is reported before an incomplete one. Both errors carry the full disk
            // as their reason, or an empty text when there was room.
            if (!fs::is_regular_file(datei, ec)) {
                diagnostics::KelvoLog::shared().error("cad_blender_konvertierung_fehlt", details);
                throw Fehler(Fehler::Kind::zieldateiFehlt, grund);
            }
            // With a full disk even a file that looks whole is refused. Throwing in here keeps the
            // earlier target in place.
            if (!grund.empty() || !zieldateiVollstaendig(datei, format)) {
                diagnostics::KelvoLog::shared().error("cad_blender_konvertierung_unvollstaendig", details);
                throw Fehler(Fehler::Kind::zieldateiUnvollstaendig, grund);
            }
        });
    } catch (const CADBlenderSzenenBau::Fehler& f) {
        // Catches the errors of the process run alone; the two thrown above are of another type
        // and pass by.
        if (f.kind == CADBlenderSzenenBau::Fehler::Kind::szenenBauFehlgeschlagen)
            throw Fehler(Fehler::Kind::konvertierungFehlgeschlagen, f.meldung);
        throw;
    }
    return ziel;
}

// The reader hands the whole mesh over as one line of its output: room for the largest mesh a
// reference takes.
constexpr std::size_t maxMeshAusgabe = std::size_t{1} << 30;

CADMeshReferenz referenzAusAusgabe(std::string_view ausgabe, const fs::path& quelle, double massstab,
                                   const std::optional<std::string>& name) {
    constexpr std::string_view marke = "KELVOCAD_MESCH ";
    const auto p = ausgabe.find(marke);
    // Blender prints lines of its own too, so the answer is found by its mark. Everything up to
    // the next line break is the JSON; if there is none, the rest of the output is taken.
    if (p == std::string_view::npos) throw Fehler(Fehler::Kind::leserZeileFehlt);
    std::string_view nutz = ausgabe.substr(p + marke.size());
    nutz = nutz.substr(0, nutz.find('\n'));
    const json::JSONValue wert = json::JSONValue::parse(nutz);
    const auto* o = wert.asObject();
    if (!o) throw Fehler(Fehler::Kind::leserAntwortUnlesbar);
    const auto* objekte = o->get("objekte");
    const auto anzahl = objekte ? objekte->intValue() : std::nullopt;
    // Reads one list of numbers. A missing list, or a single entry that is not a number, refuses
    // the whole answer, since a skipped entry would shift all coordinates behind it.
    const auto zahlen = [&](std::string_view k) {
        const auto* v = o->get(k);
        const auto* a = v ? v->asArray() : nullptr;
        if (!a) throw Fehler(Fehler::Kind::leserAntwortUnlesbar);
        std::vector<double> liste;
        liste.reserve(a->size());
        for (const auto& e : *a) {
            const auto* n = e.asNumber();
            if (!n) throw Fehler(Fehler::Kind::leserAntwortUnlesbar);
            liste.push_back(n->doubleValue());
        }
        return liste;
    };
    if (!anzahl) throw Fehler(Fehler::Kind::leserAntwortUnlesbar);
    auto positionen = zahlen("positionen");
    auto normalen = zahlen("normalen");
    // The number of objects alone is not enough: a mesh object without faces is counted but adds
    // no triangle, so the positions are checked as well.
    if (*anzahl <= 0 || positionen.empty())
        throw Fehler(Fehler::Kind::keinMeshInhalt, quelle.filename().string());
    // Refused whole: a mesh with some corners left out would be another shape.
    for (const double p : positionen)
        if (!CADModellGrenze::imModell(p))
            throw Fehler(Fehler::Kind::ausserhalbDesModells, quelle.filename().string());
    // Without a given name the file's stem is used: "stuhl.glb" gives "stuhl". The lists are
    // moved, so they must not be read after this.
    CADMeshReferenz r(UUID::generate(), name ? *name : quelle.stem().string(), quelle.filename().string(),
                      std::move(positionen), std::move(normalen), massstab, fs::absolute(quelle).string(),
                      std::nullopt, std::nullopt);
    return r;
}

CADMeshReferenz referenzLesen(const fs::path& quelle, double massstab, const std::optional<std::string>& name,
                              const std::optional<std::string>& blender) {
    const std::string q = kleineEndung(quelle);
    if (q != "glb" && q != "blend") throw Fehler(Fehler::Kind::ungueltigeQuelle, quelle.filename().string());
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negative values; infinity needs the second test.
    if (!(massstab > 0) || !std::isfinite(massstab)) throw Fehler(Fehler::Kind::massstabUngueltig);
    std::error_code ec;
    if (!fs::exists(quelle, ec)) throw Fehler(Fehler::Kind::ungueltigeQuelle, quelle.filename().string());
    if (q == "glb") CADQuellVerweise::glbPruefen(quelle);
    const std::string programm = blenderFuer(blender);
    // Removed after a run that succeeded; a failed or unstarted Blender leaves it (with the reader
    // script) to be looked at, and a later run's sweep removes it: kept for ever, every failed read-back
    // would leave a folder in the temporary folder that nothing ever removes.
    CADBlenderTempOrdner ordner("rueckweg");
    const fs::path skript = ordner.pfad / "leser.py";
    platform::AtomicFile::write(skript, referenzLeserSkript());
    std::string ausgabe;
    try {
        // Inside the try block, so that a failed check of the references keeps the folder as a
        // failed reading does.
        if (q == "blend") CADQuellVerweise::blendPruefen(quelle, programm, ordner.pfad);
        ausgabe = CADBlenderSzenenBau::fahreProzessAus(
            programm,
            {"-b", "--disable-autoexec", "--python", skript.string(), "--", fs::absolute(quelle).string(),
             zahlText(massstab)},
            platform::currentEnvironment(), nullptr, {}, {}, maxMeshAusgabe);
    } catch (const CADBlenderSzenenBau::Fehler& f) {
        ordner.behalten();
        if (f.kind == CADBlenderSzenenBau::Fehler::Kind::szenenBauFehlgeschlagen)
            throw Fehler(Fehler::Kind::einlesenFehlgeschlagen, f.meldung);
        throw;
    } catch (...) {
        // Errors of other types, such as those of the reference check, also keep the folder and go
        // on unchanged.
        ordner.behalten();
        throw;
    }
    // Outside the try block: Blender has succeeded by now, so an answer that is refused here does
    // not keep the folder.
    return referenzAusAusgabe(ausgabe, quelle, massstab, name);
}

// Puts a mesh read again in the place of the one with the same source. The list is a copy, so the
// caller's own changes only when the result is assigned to it.
std::vector<CADMeshReferenz> einordnen(const CADMeshReferenz& neu, std::vector<CADMeshReferenz> liste) {
    for (auto& r : liste) {
        if (r.quelle != neu.quelle) continue;
        CADMeshReferenz ersatz = neu;
        // Keeps the earlier id, so whatever names the reference by it still finds it. If entry B
        // came from "tisch.glb" and the new one is C, B stays in its place with C's mesh. The two
        // fields below are emptied whatever the new reference holds.
        ersatz.id = r.id;
        ersatz.fremddatei.reset();
        ersatz.lizenz.reset();
        r = std::move(ersatz);
        // Ends at the first match; a further entry with the same source would stay as it is.
        return liste;
    }
    liste.push_back(neu);
    return liste;
}

// An empty path counts as none, and the desktop then picks the program for the file. Program and
// path are separate entries, so a path with spaces remains one argument.
std::vector<std::string> guiOeffnenBefehl(const fs::path& blend, const std::optional<std::string>& blender) {
    if (blender && !blender->empty()) return {*blender, blend.string()};
    return {"xdg-open", blend.string()};
}

} // namespace kelvo::cad::CADBlenderFormate
