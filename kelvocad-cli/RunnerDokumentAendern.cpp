// dokument-aendern.
#include "RunnerDokumentAendern.hpp"
#include "RunnerPlan.hpp"

#include "store/CADDocumentStore.hpp"

#include <filesystem>

namespace kelvo::cli {

namespace {
constexpr std::string_view befehl = "dokument-aendern";
} // namespace

Antwort dokumentAendern(const Runner& r) {
    const std::string alsBefehl(befehl);
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen("Dokumentpfad fehlt: dokument-aendern <pfad.qvcad> [--nordwinkel grad] [--titel t]",
                   alsBefehl);
    const auto url = Runner::dateiURL(*pfad);
    std::error_code fehler;
    if (!std::filesystem::exists(url, fehler))
        r.ablehnen("Dokument nicht gefunden: " + Runner::pfadText(url), alsBefehl);
    std::optional<cad::CADGeoeffnetesDokument> geoeffnet;
    try {
        geoeffnet = cad::CADDocumentStore::open(url);
    } catch (const std::exception& e) {
        r.ablehnen("Nicht gesichert: " + Runner::fehlerText(e), alsBefehl);
    }
    cad::CADDocument& d = geoeffnet->dokument;
    // Listed in a fixed order, whatever the order on the command line.
    std::vector<std::string> geaendert;
    if (r.wert("nordwinkel")) {
        d.nordwinkelGrad = r.nordwinkelWert();
        geaendert.emplace_back("nordwinkel");
    }
    if (const auto titel = r.wert("titel"); titel && !titel->empty()) {
        d.titel = *titel;
        geaendert.emplace_back("titel");
    }
    if (geaendert.empty())
        r.ablehnen("Kein Feld übergeben — nichts zu ändern (--nordwinkel/--titel)", alsBefehl);
    try {
        cad::CADDocumentStore::save(d, url, &geoeffnet->container, cad::CADVersion::current, {}, planRenderer());
    } catch (const std::exception& e) {
        r.ablehnen("Nicht gesichert: " + Runner::fehlerText(e), alsBefehl);
    }
    std::string liste;
    for (const auto& g : geaendert)
        liste += (liste.empty() ? "" : ", ") + g;
    Antwort a;
    a.ok = true;
    a.befehl = alsBefehl;
    a.meldung = "Dokument geändert: " + liste;
    a.dokument = Runner::pfadText(url);
    a.titel = d.titel;
    a.zaehlung = Zaehlung::von(d);
    return a;
}

} // namespace kelvo::cli
