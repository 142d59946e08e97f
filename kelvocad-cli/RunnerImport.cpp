// vindrel-importieren and lhzd-importieren.
#include "kelvocad-cli/RunnerImport.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include "KelvoCAD/exchange/CADLH3DImport.hpp"
#include "KelvoCAD/exchange/CADVindrelImport.hpp"

#include <charconv>
#include <fstream>
#include <iterator>

namespace kelvo::cli {

namespace {

std::optional<std::vector<std::uint8_t>> lies(const std::filesystem::path& url) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(url, ec)) return std::nullopt;
    std::ifstream f(url, std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> daten{std::istreambuf_iterator<char>(f), {}};
    if (f.bad()) return std::nullopt;
    return daten;
}

// The shortest text that reads back as the value, with ".0" on whole numbers ("10.0").
std::string faktorText(double f) {
    char puffer[64];
    const auto [ende, _] = std::to_chars(puffer, puffer + sizeof puffer, f);
    std::string text(puffer, ende);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

} // namespace

Antwort vindrelImportieren(const Runner& r) {
    const auto quelle = r.stellung();
    if (!quelle) r.ablehnen("JSON-Pfad fehlt: vindrel-importieren <pfad.json> --ziel <pfad.qvcad>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.qvcad> fehlt");
    const auto zielUrl = Runner::dateiURL(*ziel);
    const auto daten = lies(Runner::dateiURL(*quelle));
    if (!daten) r.ablehnen("Datei nicht lesbar: " + *quelle);
    std::optional<cad::CADVindrelErgebnis> e;
    try {
        e = cad::CADVindrelImport::importieren(*daten);
    } catch (const std::exception&) {
        r.ablehnen("Kein vindrel-light-Export v1 (format/formatVersion unbekannt): " + *quelle);
    }
    DokumentSitzung::neu(r, zielUrl, e->dokument,
                         Sitzungstexte::beide("Zieldatei konnte nicht geschrieben werden: "))
        .sichern();
    Antwort a;
    a.ok = true;
    a.befehl = "vindrel-importieren";
    a.meldung = "vindrel-light gelesen: " + std::to_string(e->waende) + " Wände, " +
                std::to_string(e->oeffnungen) + " Öffnungen, " + std::to_string(e->raeume) + " Räume, " +
                std::to_string(e->unbekannte) + " unbekannt (als Linien mit Hinweis)";
    a.dokument = Runner::pfadText(zielUrl);
    a.titel = e->dokument.titel;
    a.zaehlung = Zaehlung::von(e->dokument);
    return a;
}

Antwort lhzdImportieren(const Runner& r) {
    const auto quelle = r.stellung();
    if (!quelle) r.ablehnen("Dateipfad fehlt: lhzd-importieren <pfad.lhzd> --ziel <pfad.qvcad>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.qvcad> fehlt");
    const auto zielUrl = Runner::dateiURL(*ziel);
    const auto daten = lies(Runner::dateiURL(*quelle));
    if (!daten) r.ablehnen("Datei nicht lesbar: " + *quelle);
    constexpr double faktor = 10.0; // centimetres to millimetres
    std::optional<cad::CADLH3DImport::Ergebnis> e;
    try {
        e = cad::CADLH3DImport::importieren(*daten, faktor);
    } catch (const cad::CADLH3DImport::Fehler& f) {
        if (f.kind == cad::CADLH3DImport::Fehler::Kind::keinLH3D)
            r.ablehnen("Kein lesbares ZIP (.lhzd): " + *quelle);
        if (f.kind == cad::CADLH3DImport::Fehler::Kind::zuTief)
            r.ablehnen("XML-Datei zu tief verschachtelt: " + *quelle);
        if (f.kind == cad::CADLH3DImport::Fehler::Kind::zuGross)
            r.ablehnen("XML-Datei im Container zu groß: " + *quelle);
        r.ablehnen("Keine XML-Datei im Container: " + *quelle);
    } catch (const std::exception& f) {
        r.ablehnen("Import fehlgeschlagen: " + Runner::fehlerText(f));
    }
    DokumentSitzung::neu(r, zielUrl, e->dokument, Sitzungstexte::beide("Import fehlgeschlagen: ")).sichern();
    std::string meldung =
        "LH3D gelesen (Faktor ×" + faktorText(faktor) + "): " + std::to_string(e->geschosse) +
        " Geschosse, " + std::to_string(e->waende) + " Wände, " + std::to_string(e->oeffnungen) +
        " Öffnungen, " + std::to_string(e->raeume) + " Räume, " + std::to_string(e->symbole) + " Platzhalter";
    if (!e->uebersprungen.empty()) {
        std::string liste;
        for (const auto& [name, anzahl] : e->uebersprungen)
            liste += (liste.empty() ? "" : ", ") + name + " ×" + std::to_string(anzahl);
        meldung += " — übersprungen: " + liste;
    }
    Antwort a;
    a.ok = true;
    a.befehl = "lhzd-importieren";
    a.meldung = std::move(meldung);
    a.dokument = Runner::pfadText(zielUrl);
    a.titel = e->dokument.titel;
    a.zaehlung = Zaehlung::von(e->dokument);
    a.typen = std::map<std::string, int64_t>(e->uebersprungen.begin(), e->uebersprungen.end());
    return a;
}

} // namespace kelvo::cli
