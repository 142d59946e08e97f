#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"

#include "KelvoCAD/blender/BlenderRenderService.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/materials/CADMaterialTextur.hpp"
#include "KelvoCAD/mesh/CADSzeneMaterialAufloeser.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoPlatform/FileSystemSpace.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <png.h>

namespace kelvo::cad::CADBlenderSzenenBau {

namespace fs = std::filesystem;

namespace {

std::string kindText(Fehler::Kind k) {
    switch (k) {
    case Fehler::Kind::szenenBauFehlgeschlagen:
        return "szenenBauFehlgeschlagen";
    case Fehler::Kind::turntableUnvollstaendig:
        return "turntableUnvollstaendig";
    case Fehler::Kind::blenderNichtGefunden:
        return "blenderNichtGefunden";
    case Fehler::Kind::abgebrochen:
        return "abgebrochen";
    case Fehler::Kind::blendDateiFehlt:
        return "blendDateiFehlt";
    }
    return "szenenBauFehlgeschlagen";
}

bool ganzeZahl(std::string_view t, int& wert) {
    std::string_view z = t;
    bool negativ = false;
    if (!z.empty() && (z.front() == '+' || z.front() == '-')) {
        negativ = z.front() == '-';
        z.remove_prefix(1);
    }
    if (z.empty() || z.size() > 9) return false;
    long long w = 0;
    for (char c : z) {
        if (c < '0' || c > '9') return false;
        w = w * 10 + (c - '0');
    }
    wert = static_cast<int>(negativ ? -w : w);
    return true;
}

constexpr std::string_view fortschrittWort = "KELVOCAD_FORTSCHRITT ";

// Blender ends well when it could not save for want of room: a file it should have written names the
// disk's reason then, not only that it is missing.
std::string platzGrund(const fs::path& ordner) {
    return platform::FileSystemSpace::full(ordner) ? interop::KelvoInteropLocalization::systemGrund(ENOSPC)
                                                   : std::string();
}

// Why the scene file is missing: the system's answer the scene script got for a file of its size
// ("KELVOCAD_SPEICHERFEHLER <errno>"; Blender frees what it wrote, so the disk may look roomy again),
// else a full disk's; empty when neither says anything.
std::string speicherGrund(std::string_view ausgabe, const fs::path& ordner) {
    constexpr std::string_view wort = "KELVOCAD_SPEICHERFEHLER ";
    for (std::size_t p = ausgabe.find(wort); p != std::string_view::npos; p = ausgabe.find(wort, p + 1)) {
        if (p != 0 && ausgabe[p - 1] != '\n') continue;
        std::string_view rest = ausgabe.substr(p + wort.size());
        rest = ohneLeerraum(rest.substr(0, rest.find('\n')), asciiMitZeilenumbruch);
        int code = 0;
        if (ganzeZahl(rest, code) && code > 0) return interop::KelvoInteropLocalization::systemGrund(code);
    }
    return platzGrund(ordner);
}

// The material manifest beside the glTF file: per component that names a material found in the
// document or the catalogue the key of that material, per material its look for Blender's principled
// shader and, for patterned materials, a texture tile. A component without one keeps the material the
// glTF file gives it.

using json::JSONValue;

constexpr int kachelPx = 128;

// The material's own pattern tile, the one its previews show, as an 8-bit RGBA PNG in device RGB
// (every pixel opaque, so straight and premultiplied alpha agree).
std::optional<std::vector<std::uint8_t>> kachelPNG(const CADMaterial& material) {
    const auto kachel = CADMaterialTextur::kachelBytes(material, kachelPx);
    if (!kachel) return std::nullopt;
    const auto& rgba = kachel->rgba;
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    bild.width = static_cast<png_uint_32>(kachel->breite);
    bild.height = static_cast<png_uint_32>(kachel->hoehe);
    bild.format = PNG_FORMAT_RGBA;
    png_alloc_size_t groesse = 0;
    if (!png_image_write_to_memory(&bild, nullptr, &groesse, 0, rgba.data(), 0, nullptr)) return std::nullopt;
    std::vector<std::uint8_t> png(groesse);
    if (!png_image_write_to_memory(&bild, png.data(), &groesse, 0, rgba.data(), 0, nullptr))
        return std::nullopt;
    png.resize(groesse);
    return png;
}

std::string materialName(const CADDocument& dokument, const UUID& id) {
    if (const auto m = CADMaterialKatalog::material(id, dokument)) return m->name;
    return id.uuidString();
}

JSONValue alsObjekt(const std::map<std::string, JSONValue>& eintraege) {
    json::JSONObject o;
    for (const auto& [k, v] : eintraege)
        o.set(k, v);
    return JSONValue(std::move(o));
}

// Writes the texture tiles and "kelvocad-materialien.json" into the existing folder; the manifest's
// path.
fs::path materialManifest(const CADDocument& dokument, const fs::path& ordner) {
    std::map<std::string, JSONValue> materialien;
    std::map<std::string, JSONValue> bauteile;
    const auto finder = CADSzeneMaterialAufloeser::katalogFinder(dokument);
    const auto eigenschaften = [](const std::string& name, CADFarbe farbe, const std::string& musterArt) {
        const auto e = CADBlenderRenderOptionen::blenderEigenschaften(musterArt);
        std::map<std::string, JSONValue> m;
        m["name"] = JSONValue(name);
        m["farbe"] = JSONValue(json::JSONArray{JSONValue::number(farbe.r), JSONValue::number(farbe.g),
                                               JSONValue::number(farbe.b)});
        m["rauheit"] = JSONValue::number(e.rauheit);
        m["metall"] = JSONValue::number(e.metall);
        return m;
    };
    const auto eintragen = [&](const UUID& element, const std::optional<UUID>& materialId) {
        if (!materialId) return;
        const auto quelle = finder(*materialId);
        if (!quelle) return;
        const std::string schluessel = materialId->uuidString();
        if (!materialien.contains(schluessel)) {
            auto m = eigenschaften(materialName(dokument, *materialId), quelle->farbe, quelle->musterArt);
            const auto material = CADMaterialKatalog::material(*materialId, dokument);
            if (quelle->musterArt != "ohne" && material) {
                if (const auto png = kachelPNG(*material)) {
                    const fs::path kachel = ordner / ("kelvocad-textur-" + schluessel.substr(0, 8) + ".png");
                    platform::AtomicFile::write(kachel, std::string(png->begin(), png->end()));
                    m["textur"] = JSONValue(fs::absolute(kachel).string());
                }
            }
            materialien[schluessel] = alsObjekt(m);
        }
        bauteile[element.uuidString()] = JSONValue(schluessel);
    };
    using Art = CADAuswahl::Art;
    CADElementArten::fuerJedes<Art::wand, Art::raum, Art::koerper>(
        dokument, [&]<typename T>(const T& e) { eintragen(e.id, e.materialId); });
    const fs::path pfad = ordner / "kelvocad-materialien.json";
    const JSONValue wurzel =
        alsObjekt({{"bauteile", alsObjekt(bauteile)}, {"materialien", alsObjekt(materialien)}});
    platform::AtomicFile::write(pfad, wurzel.serialized(false));
    return fs::absolute(pfad);
}

} // namespace

Fehler::Fehler(Kind k, std::string m, std::int64_t g, std::int64_t e)
    : KelvoError("CADBlenderSzenenBau", k, kindText(k) + (m.empty() ? "" : ": " + m))
    , kind(k)
    , meldung(std::move(m))
    , gefunden(g)
    , erwartet(e) {}

std::string Fehler::userText() const {
    switch (kind) {
    case Kind::szenenBauFehlgeschlagen:
        return text("cad.blender.fehler.szenenbau", meldung);
    case Kind::turntableUnvollstaendig:
        if (!meldung.empty()) return text("cad.blender.fehler.turntableGrund", gefunden, erwartet, meldung);
        return text("cad.blender.fehler.turntable", gefunden, erwartet);
    case Kind::blenderNichtGefunden:
        return text("cad.blender.fehler.nichtGefunden");
    case Kind::abgebrochen:
        return text("cad.blender.fehler.abgebrochen");
    case Kind::blendDateiFehlt:
        if (!meldung.empty()) return text("cad.blender.fehler.blendFehltGrund", meldung);
        return text("cad.blender.fehler.blendFehlt");
    }
    return what();
}

std::optional<std::string> blenderPfad() {
    if (const char* env = std::getenv("KELVOCAD_BLENDER_PFAD")) {
        const std::string pfad(env);
        if (!pfad.empty() && platform::isExecutableFile(pfad)) return pfad;
        return std::nullopt;
    }
    if (platform::isExecutableFile(std::string(standardBlenderPfad))) return std::string(standardBlenderPfad);
    platform::ChildProcessOptions o;
    o.program = "/usr/bin/which";
    o.arguments = {"blender"};
    try {
        const auto r = platform::runChildProcess(o);
        if (!r.succeeded()) return std::nullopt;
        const std::string pfad = std::string(ohneLeerraum(r.standardOutput, asciiMitZeilenumbruch));
        if (!pfad.empty() && platform::isExecutableFile(pfad)) return pfad;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<CADBlenderRenderFortschritt> fortschrittAusZeile(std::string_view zeile) {
    if (!zeile.starts_with(fortschrittWort)) return std::nullopt;
    std::vector<std::int64_t> zahlen;
    std::size_t i = 0;
    while (i < zeile.size()) {
        const std::size_t anfang = i;
        while (i < zeile.size() && zeile[i] != ' ')
            ++i;
        // Any whole number of 64 bits counts, so a third one of many digits still spoils the line.
        std::string_view stueck = zeile.substr(anfang, i - anfang);
        if (stueck.starts_with('+') && stueck.size() > 1 && stueck[1] != '-') stueck.remove_prefix(1);
        std::int64_t wert = 0;
        const auto [ende, fehler] = std::from_chars(stueck.data(), stueck.data() + stueck.size(), wert);
        if (!stueck.empty() && fehler == std::errc() && ende == stueck.data() + stueck.size())
            zahlen.push_back(wert);
        ++i;
    }
    if (zahlen.size() != 2) return std::nullopt;
    return CADBlenderRenderFortschritt{zahlen[0], zahlen[1]};
}

std::string fahreProzessAus(const std::string& blender, const std::vector<std::string>& argumente,
                            const std::map<std::string, std::string>& umgebung,
                            const CADBlenderAbbruch* abruch, const Fortschritt& fortschritt,
                            const Prozess& prozess, std::size_t maxAusgabe) {
    platform::ChildProcessOptions o;
    o.program = blender;
    o.arguments = argumente;
    o.environment = umgebung;
    o.maxOutputBytes = maxAusgabe;
    if (fortschritt) {
        o.onStdoutLine = [&](std::string_view zeile) {
            if (const auto f = fortschrittAusZeile(zeile)) fortschritt(*f);
        };
    }
    if (prozess) o.onStart = [&](pid_t pid) { prozess(static_cast<std::int32_t>(pid)); };
    o.cancelRequested = [abruch] {
        return (abruch && abruch->angefordert()) || CADBlenderProzessEnde::angefordert();
    };
    const auto r = platform::runChildProcess(o);
    if ((abruch && abruch->angefordert()) || (r.cancelled && CADBlenderProzessEnde::angefordert()))
        throw Fehler(Fehler::Kind::abgebrochen);
    if (r.succeeded()) return r.standardOutput;
    throw Fehler::szenenBauFehlgeschlagen(
        std::string(ohneLeerraum(r.standardOutput + "\n" + r.standardError, asciiMitZeilenumbruch)));
}

std::string dateiName(std::string_view titel) {
    std::string name;
    for (unsigned char c : titel)
        name += (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) ? '_' : static_cast<char>(c);
    // Names that mean a folder, hide the file or start like an option.
    if (name.empty() || name == "." || name == "..") name = "Modell";
    if (name.front() == '.' || name.front() == '-') name.insert(0, "_");
    // Room for the extension within the usual 255-byte name limit, without cutting a UTF-8 sequence.
    if (name.size() > 200) {
        std::size_t n = 200;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
            --n;
        name.resize(n);
    }
    return name;
}

Ergebnis render(const CADDocument& dokument, const fs::path& ordner, const CADBlenderRenderOptionen& optionen,
                std::optional<std::string> blender, const CADBlenderAbbruch* abruch,
                const Fortschritt& fortschritt, const Prozess& prozess) {
    if (!blender) blender = blenderPfad();
    if (!blender) throw Fehler(Fehler::Kind::blenderNichtGefunden);
    const auto dateien = BlenderRenderService::FileManager::standard();
    const BlenderRenderService dienst(*blender, dateien);
    return render(dokument, ordner, optionen, blender, dienst, *dateien, abruch, fortschritt, prozess);
}

Ergebnis render(const CADDocument& dokument, const fs::path& ordner, const CADBlenderRenderOptionen& optionen,
                std::optional<std::string> blender, const BlenderRenderService& renderService,
                const BlenderRenderService::FileManager& fileManager, const CADBlenderAbbruch* abruch,
                const Fortschritt& fortschritt, const Prozess& prozess) {
    if (!blender) blender = blenderPfad();
    if (!blender) throw Fehler(Fehler::Kind::blenderNichtGefunden);
    fileManager.createDirectory(ordner);
    const fs::path absolut = fs::absolute(ordner);
    const std::string name = dateiName(dokument.titel);
    const fs::path glb = absolut / (name + ".glb");
    const fs::path blend = absolut / (name + ".blend");
    const auto daten = CADGLTFExport::glb(modellMeshes(dokument));
    platform::AtomicFile::write(glb, std::string(daten.begin(), daten.end()));
    const fs::path manifest = materialManifest(dokument, absolut);
    const fs::path skript = absolut / "kelvocad-szene.py";
    platform::AtomicFile::write(skript, szenenSkript(optionen));

    auto umgebung = platform::currentEnvironment();
    umgebung["KELVOCAD_PRESET"] = std::string(CADBlenderRenderOptionen::rawValue(optionen.preset));
    umgebung["KELVOCAD_KAMERA"] = std::string(CADBlenderRenderOptionen::rawValue(optionen.kamera));
    umgebung["KELVOCAD_TURNTABLE"] = std::to_string(optionen.turntable.value_or(0));
    umgebung["KELVOCAD_AUSGABE"] = absolut.string();
    umgebung["KELVOCAD_ENGINE"] = std::string(CADRenderEngineArten::rawValue(optionen.engine));
    if (optionen.blenderSkript) umgebung["KELVOCAD_ZUSATZ_SKRIPT"] = *optionen.blenderSkript;

    // A scene file of an earlier run must not pass for this run's.
    std::error_code ec;
    const auto blendVorher = fs::last_write_time(blend, ec);
    const bool hatteBlend = !ec;
    const auto turntableVorher = fs::file_time_type::clock::now();
    std::string ausgabe;
    try {
        ausgabe = fahreProzessAus(
            *blender,
            {"-b", "--python", skript.string(), "--", glb.string(), blend.string(), manifest.string()},
            umgebung, abruch, fortschritt, prozess);
    } catch (const Fehler& f) {
        if (f.kind == Fehler::Kind::abgebrochen)
            diagnostics::KelvoLog::shared().action("cad_blender_render_abgebrochen");
        throw;
    }
    const auto blendNachher = fs::last_write_time(blend, ec);
    if (ec || (hatteBlend && blendNachher == blendVorher)) {
        diagnostics::KelvoLog::shared().error("cad_blender_szenenbau_fehlt");
        throw Fehler(Fehler::Kind::blendDateiFehlt, speicherGrund(ausgabe, absolut));
    }
    if (!optionen.mitTurntable()) {
        try {
            const auto r = renderService.render(blend, absolut, 1, 1, "kelvocad-");
            // The texture tiles share the prefix; only pictures named by a frame number are renders.
            std::vector<fs::path> bilder;
            for (const fs::path& bild : r.renderedFrames) {
                const std::string nummer = bild.stem().string().substr(std::string_view("kelvocad-").size());
                if (!nummer.empty() && std::all_of(nummer.begin(), nummer.end(),
                                                   [](unsigned char c) { return c >= '0' && c <= '9'; }))
                    bilder.push_back(bild);
            }
            return {blend, glb, bilder};
        } catch (const BlenderRenderError&) {
            // The still cannot be cancelled; only the process's end stops it.
            if (!CADBlenderProzessEnde::angefordert()) throw;
            diagnostics::KelvoLog::shared().action("cad_blender_render_abgebrochen");
            throw Fehler(Fehler::Kind::abgebrochen);
        }
    }
    // Exactly this run's pictures: turntable-001.png … turntable-n.png, each written by it.
    const std::int64_t n = *optionen.turntable;
    std::vector<fs::path> bilder;
    for (std::int64_t i = 1; i <= n; ++i) {
        char datei[48];
        std::snprintf(datei, sizeof datei, "turntable-%03lld.png", static_cast<long long>(i));
        const fs::path p = absolut / datei;
        const auto t = fs::last_write_time(p, ec);
        if (!ec && t >= turntableVorher - std::chrono::seconds(1)) bilder.push_back(p);
    }
    if (static_cast<std::int64_t>(bilder.size()) != n) {
        diagnostics::KelvoLog::shared().error(
            "cad_blender_turntable_unvollstaendig",
            {{"erwartet", std::to_string(n)}, {"gefunden", std::to_string(bilder.size())}});
        throw Fehler(Fehler::Kind::turntableUnvollstaendig, platzGrund(absolut),
                     static_cast<std::int64_t>(bilder.size()), n);
    }
    return {blend, glb, bilder};
}

} // namespace kelvo::cad::CADBlenderSzenenBau
