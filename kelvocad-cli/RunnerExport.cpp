// ifc-, glb-, obj-, stl- and 3mf-exportieren.
#include "kelvocad-cli/RunnerExport.hpp"

#include "KelvoCAD/exchange/CAD3MFExport.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/exchange/CADIFCExport.hpp"
#include "KelvoCAD/exchange/CADOBJExport.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <functional>
#include <set>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeinfo>
#include <variant>

namespace kelvo::cli {

namespace {

struct Ausfuhr {
    std::string befehl;
    std::string endung;     // "ifc", "glb", …
    std::string formatName; // as the failure text names it
    bool mitGenauigkeit = false;
};

std::string nutzung(const Ausfuhr& a) {
    std::string text = "Dokumentpfad fehlt: " + a.befehl + " <pfad.qvcad> --ziel <pfad." + a.endung + ">";
    if (a.mitGenauigkeit) text += " [--genauigkeit fein|standard|schnell]";
    return text;
}

std::string_view presetWort(cad::CADDruckPreset p) {
    switch (p) {
    case cad::CADDruckPreset::fein:
        return "fein";
    case cad::CADDruckPreset::schnell:
        return "schnell";
    case cad::CADDruckPreset::standard:
        break;
    }
    return "standard";
}

// Text made while it is written: the writer hands its pieces on in file order.
using Strom = std::function<void(const platform::AtomicFile::Put&)>;

// A file written straight into the temporary file's descriptor, for a writer that goes back to what
// it wrote (a ZIP entry's header once its size is known).
using Fuellung = std::function<void(int fd)>;

// The file's bytes as the writer made them: copying a big binary export into text, or joining a big
// text made in pieces, would cost a copy.
using Inhalt = std::variant<std::string, std::vector<std::uint8_t>, Strom, Fuellung>;

void schreibeDatei(const std::filesystem::path& ziel, const Inhalt& inhalt) {
    std::visit(
        [&](const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(b)>, Strom>)
                platform::AtomicFile::writePieces(ziel, b);
            else if constexpr (std::is_same_v<std::decay_t<decltype(b)>, Fuellung>)
                platform::AtomicFile::write(ziel, [&](int fd) {
                    try {
                        b(fd);
                    } catch (const std::system_error& e) {
                        // The descriptor refused the bytes: a failed write of the target, named as
                        // every other export names it.
                        if (typeid(e) != typeid(std::system_error)) throw;
                        const auto datei = platform::AtomicFile::target(ziel).string();
                        throw platform::AtomicFileError(platform::AtomicFileError::Kind::write, e.code(),
                                                        "cannot write " + datei, datei);
                    }
                });
            else
                platform::AtomicFile::write(
                    ziel, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        },
        inhalt);
}

// Writes the target, replaced whole or not at all, also for the binary formats: no half-written
// target remains.
using Ablage = std::function<void(const Inhalt&)>;

// The common frame: path, target, options read before the document, load, write, answer. `schreibe`
// hands the file's bytes to its Ablage and gives the success text; its exceptions become the
// failure answer.
Antwort ausfuehren(const Runner& r, const Ausfuhr& a, const std::function<void()>& vorDemLaden,
                   const std::function<std::string(const cad::CADDocument&, const Ablage&)>& schreibe,
                   const std::function<void(const cad::CADDocument&)>& nachDemLaden = {}) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen(nutzung(a));
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad." + a.endung + "> fehlt");
    if (vorDemLaden) vorDemLaden();
    const auto url = Runner::dateiURL(*pfad);
    const auto zielUrl = Runner::dateiURL(*ziel);
    const cad::CADDocument dokument = r.lade(url, a.befehl);
    // Refusals that need the document come before the writer, outside its failure handling.
    if (nachDemLaden) nachDemLaden(dokument);
    std::string meldung;
    try {
        meldung = schreibe(dokument, [&](const Inhalt& inhalt) { schreibeDatei(zielUrl, inhalt); });
    } catch (const std::exception& e) {
        r.ablehnen(a.formatName + " konnte nicht geschrieben werden: " + Runner::fehlerText(e));
    }
    Antwort antwort{true, a.befehl};
    antwort.meldung = std::move(meldung);
    antwort.dokument = Runner::pfadText(url);
    antwort.datei = Runner::pfadText(zielUrl);
    return antwort;
}

} // namespace

cad::CADDruckPreset druckPreset(const Runner& r) {
    const auto w = r.wert("genauigkeit");
    if (!w || *w == "standard") return cad::CADDruckPreset::standard;
    if (*w == "fein") return cad::CADDruckPreset::fein;
    if (*w == "schnell") return cad::CADDruckPreset::schnell;
    r.ablehnen("--genauigkeit muss fein, standard oder schnell sein, war '" + *w + "'");
}

namespace {

using Paare = cad::CADModellMeshes::CADWandUeberlappungen;

std::string hinweisText(const Paare& paare) {
    if (paare.anzahl == 0) return {};
    std::string text = " — Hinweis: " + std::to_string(paare.anzahl) + " Wandpaar(e) durchdringen sich (";
    for (std::size_t i = 0; i < paare.erste.size() && i < 3; ++i) {
        if (i > 0) text += ", ";
        text += paare.erste[i].first.substr(0, 8) + "↔" + paare.erste[i].second.substr(0, 8);
    }
    if (paare.anzahl > 3) text += ", …";
    return text + "); das Netz kann offene Kanten haben, Wände zusammenfassen oder kürzen";
}

} // namespace

Antwort ifcExportieren(const Runner& r) {
    return ausfuehren(
        r, {"ifc-exportieren", "ifc", "IFC"}, {}, [](const cad::CADDocument& d, const Ablage& ablegen) {
            using Art = cad::CADAuswahl::Art;
            const auto n = [&](Art art) { return std::to_string(cad::CADElementArten::anzahl(d, art)); };
            ablegen(cad::CADIFCExport::ifc(d));
            return "IFC4 exportiert: " + n(Art::wand) + " Wände, " + n(Art::oeffnung) + " Öffnungen, " +
                   n(Art::raum) + " Räume, " + std::to_string(d.geschosse.size()) + " Geschosse";
        });
}

Antwort glbExportieren(const Runner& r) {
    std::set<UUID> ausgeblendet;
    return ausfuehren(
        r, {"glb-exportieren", "glb", "glb"}, {},
        [&](const cad::CADDocument& d, const Ablage& ablegen) {
            // The hint always looks at the whole document, hidden storeys included.
            Paare paare;
            const auto meshes =
                cad::CADModellMeshes::meshFolge(d, cad::CADDruckPreset::standard, ausgeblendet, &paare);
            if (meshes.empty()) throw cad::CAD3DExportFehler(cad::CAD3DExportFehler::Kind::keinInhalt);
            // Checked before the target is touched; the vertex data go to the file as they are made.
            const auto glb = cad::CADGLTFExport::glbVorbereitet(meshes);
            const std::string text = "glTF 2.0 (Binary) exportiert" + hinweisText(paare);
            ablegen(Strom(glb));
            return text;
        },
        [&](const cad::CADDocument& d) {
            if (const auto g = r.geschossWahl(d)) {
                for (const auto& x : d.geschosse)
                    if (x.id != g->id) ausgeblendet.insert(x.id);
            }
        });
}

Antwort objExportieren(const Runner& r) {
    return ausfuehren(
        r, {"obj-exportieren", "obj", "OBJ"}, {}, [](const cad::CADDocument& d, const Ablage& ablegen) {
            Paare paare;
            const auto meshes = cad::CADModellMeshes::meshFolge(d, cad::CADDruckPreset::standard, {}, &paare);
            if (meshes.empty()) throw cad::CAD3DExportFehler(cad::CAD3DExportFehler::Kind::keinInhalt);
            const std::string text = "OBJ exportiert" + hinweisText(paare);
            // The text goes to the file as it is made.
            ablegen(Strom(
                [&](const platform::AtomicFile::Put& put) { cad::CADOBJExport::objSchreiben(meshes, put); }));
            return text;
        });
}

Antwort stlExportieren(const Runner& r) {
    cad::CADDruckPreset preset{};
    return ausfuehren(
        r, {"stl-exportieren", "stl", "STL", true}, [&] { preset = druckPreset(r); },
        [&](const cad::CADDocument& d, const Ablage& ablegen) {
            Paare paare;
            const auto meshes = cad::CADModellMeshes::meshFolge(d, preset, {}, &paare);
            if (meshes.empty()) throw cad::CAD3DExportFehler(cad::CAD3DExportFehler::Kind::keinInhalt);
            // Checked before the target is touched; the triangles go to the file as they are made.
            const auto stl = cad::CADSTLExport::stlVorbereitet(meshes, cad::CADSTLExport::solidName(preset));
            const std::string text =
                "STL (binär, Preset " + std::string(presetWort(preset)) + ") exportiert" + hinweisText(paare);
            ablegen(Strom(stl));
            return text;
        });
}

Antwort dreimfExportieren(const Runner& r) {
    cad::CADDruckPreset preset{};
    return ausfuehren(
        r, {"3mf-exportieren", "3mf", "3MF", true}, [&] { preset = druckPreset(r); },
        [&](const cad::CADDocument& d, const Ablage& ablegen) {
            Paare paare;
            const auto meshes = cad::CADModellMeshes::meshFolge(d, preset, {}, &paare);
            if (meshes.empty()) throw cad::CAD3DExportFehler(cad::CAD3DExportFehler::Kind::keinInhalt);
            // The package goes to the file as its model part is made.
            const auto dreimf = cad::CAD3MFExport::dreimfVorbereitet(meshes);
            const std::string text =
                "3MF (Preset " + std::string(presetWort(preset)) + ") exportiert" + hinweisText(paare);
            ablegen(Fuellung(dreimf));
            return text;
        });
}

} // namespace kelvo::cli
