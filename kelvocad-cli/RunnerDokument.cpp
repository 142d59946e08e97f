// The commands neu (create an empty document file) and lesen (report a document's make-up).
#include "kelvocad-cli/DokumentSitzung.hpp"
#include "kelvocad-cli/Runner.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"

#include <utility>
#include <vector>

namespace kelvo::cli {

using cad::CADDocument;

// Creates a document or reports on one, both ending in an Antwort that names the file and its
// title. Creating builds the document in memory, applies the optional storey height and north
// angle, and only then saves it through a DokumentSitzung. Reading opens the file without a
// session, counts its elements and turns each storey into a row.
Antwort Runner::neu() {
    const std::string titel = wert("titel").value_or("Unbenannt");
    const auto ziel = wert("ziel");
    if (!ziel) ablehnen("--ziel <pfad.qvcad> fehlt");
    const auto url = dateiURL(*ziel);
    CADDocument dokument = CADDocument::neu(titel);
    if (wert("geschosshoehe")) {
        const double hoehe = positiveMillimeter("geschosshoehe", 2800, "--geschosshoehe muss größer 0 sein");
        // Edited as a copy and put back through ersetze, which finds the storey to replace by the
        // element handed in.
        cad::Geschoss erstes = dokument.geschosse[0];
        erstes.geschosshoehe = hoehe;
        cad::CADDokumentOperationen::ersetze(dokument, erstes, cad::CADDokumentOperationen::geprueft);
    }
    if (wert("nordwinkel")) dokument.nordwinkelGrad = nordwinkelWert();
    DokumentSitzung::neu(*this, url, std::move(dokument), Sitzungstexte::beide("Anlegen fehlgeschlagen: "))
        .sichern();
    Antwort a{true, "neu"};
    a.meldung = "Dokument angelegt";
    a.dokument = pfadText(url);
    a.titel = titel;
    return a;
}

Antwort Runner::lesen() {
    const auto pfad = stellung();
    if (!pfad) ablehnen("Dokumentpfad fehlt: lesen <pfad.qvcad>");
    const auto url = dateiURL(*pfad);
    auto geoeffnet = oeffne(url, "lesen");
    const CADDocument& dokument = geoeffnet.dokument;
    Antwort a{true, "lesen"};
    a.meldung = "Dokument gelesen" + ladeHinweis(geoeffnet);
    a.dokument = pfadText(url);
    a.titel = dokument.titel;
    a.zaehlung = Zaehlung::allerArten(dokument);
    std::vector<GeschossZeile> zeilen;
    for (const auto& g : dokument.geschosse)
        zeilen.push_back(GeschossZeile::von(g));
    a.geschosse = std::move(zeilen);
    // Comes last because dokument refers into geoeffnet; after this move neither may be read.
    if (anschluesse.prozessEndetDanach) haltenBisProzessende(std::move(geoeffnet));
    return a;
}

} // namespace kelvo::cli
