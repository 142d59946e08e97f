// dxf-exportieren and dxf-importieren.
#include "kelvocad-cli/RunnerDXF.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include "KelvoCAD/exchange/CADXFExport.hpp"
#include "KelvoCAD/exchange/CADXFImport.hpp"
#include "KelvoFoundation/FreigabeNebenher.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <filesystem>
#include <future>
#include <system_error>

namespace kelvo::cli {

namespace {

std::string verlustText(const std::map<std::string, long long>& verluste) {
    std::string text;
    for (const auto& [typ, anzahl] : verluste) {
        if (!text.empty()) text += ", ";
        text += typ + "×" + std::to_string(anzahl);
    }
    return text;
}

std::map<std::string, int64_t> alsAntwort(const std::map<std::string, long long>& m) {
    return {m.begin(), m.end()};
}

} // namespace

Antwort dxfExportieren(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: dxf-exportieren <pfad.qvcad> --ziel <pfad.dxf>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.dxf> fehlt");
    cad::CADXFVersion version = cad::CADXFVersion::r12;
    if (const auto v = r.wert("version")) {
        if (*v == "2000" || *v == "acad2000")
            version = cad::CADXFVersion::acad2000;
        else if (*v != "r12" && *v != "R12")
            r.ablehnen("--version muss r12 oder 2000 sein, war '" + *v + "'");
    }
    const auto url = Runner::dateiURL(*pfad);
    const auto zielUrl = Runner::dateiURL(*ziel);
    const cad::CADDocument dokument = r.lade(url, "dxf-exportieren");
    try {
        platform::AtomicFile::write(zielUrl, cad::CADXFExport::dxf(dokument, version));
    } catch (const std::exception& e) {
        r.ablehnen("DXF konnte nicht geschrieben werden: " + Runner::fehlerText(e));
    }
    Antwort a{true, "dxf-exportieren"};
    a.meldung = "DXF " + std::string(cad::acadver(version)) + " exportiert";
    a.dokument = Runner::pfadText(url);
    a.datei = Runner::pfadText(zielUrl);
    return a;
}

Antwort dxfImportieren(const Runner& r) {
    const auto quelle = r.stellung();
    if (!quelle) r.ablehnen("DXF-Pfad fehlt: dxf-importieren <pfad.dxf> --ziel <pfad.qvcad>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.qvcad> fehlt");
    const auto url = Runner::dateiURL(*quelle);
    const auto zielUrl = Runner::dateiURL(*ziel);
    // The save draws the plan at once: its libraries and fonts load while the drawing is read.
    std::future<void> planVorbereitet;
    if (const auto* plan = r.anschluesse.planRenderer) {
        try {
            planVorbereitet = std::async(std::launch::async, [plan] { plan->vorbereiten(); });
        } catch (const std::system_error&) {
            // No thread to spare: the plan loads them itself.
        }
    }
    cad::CADXFZeichnung zeichnung({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    try {
        zeichnung = cad::CADXFImport::lesen(url);
    } catch (const std::exception&) {
        std::error_code ec;
        // A file that is not there is named as missing, not as a drawing that cannot be read.
        if (!std::filesystem::exists(url, ec) && !ec) r.ablehnen("DXF-Datei nicht gefunden: " + *quelle);
        r.ablehnen("Keine lesbare DXF (Gerüst oder Text unlesbar): " + *quelle);
    }
    const std::string titel = url.stem().string();
    cad::CADDocument dokument = zeichnung.alsDokument(titel);
    // The answer needs only counts of the drawing: its elements go beside the start of the save,
    // before it encodes the document, which then costs the most, and not on the way to the plan.
    const auto typen = cad::CADXFImport::zaehlung(zeichnung);
    const std::size_t ebenen = zeichnung.ebenen.size(), bloecke = zeichnung.bloecke.size();
    const auto verluste = std::move(zeichnung.verluste);
    freigebenNebenher(std::move(zeichnung));
    // The warm-up's thread ends before the plan's starts.
    if (planVorbereitet.valid()) planVorbereitet = {};
    // Handed over, not copied: the save draws the plan from it at once.
    auto sitzung = DokumentSitzung::neu(r, zielUrl, std::move(dokument),
                                        Sitzungstexte::beide("Zieldatei konnte nicht geschrieben werden: "));
    sitzung.sichern();
    long long summe = 0;
    for (const auto& [typ, anzahl] : typen)
        summe += anzahl;
    std::string meldung = "DXF gelesen: " + std::to_string(ebenen) + " Ebene(n), " + std::to_string(bloecke) +
                          " Block/Blöcke, " + std::to_string(summe) + " Entität(en) — keine Wand-Erkennung";
    if (!verluste.empty()) meldung += " — nicht abbildbar gezählt: " + verlustText(verluste);

    Antwort a{true, "dxf-importieren"};
    a.meldung = std::move(meldung);
    a.dokument = Runner::pfadText(zielUrl);
    a.titel = titel;
    a.zaehlung = Zaehlung::von(sitzung.dokument());
    a.typen = alsAntwort(typen);
    a.verluste = alsAntwort(verluste);
    if (r.anschluesse.prozessEndetDanach) haltenBisProzessende(std::move(sitzung.geoeffnet()));
    return a;
}

} // namespace kelvo::cli
