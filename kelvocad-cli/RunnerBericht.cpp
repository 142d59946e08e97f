// raumbuch, flaechenberechnung and bauteile: load, compute, optionally write report files, answer.
#include "RunnerBericht.hpp"

#include "AtomicFile.hpp"
#include "plan/CSVText.hpp"
#include "plan/Flaechenberechnung.hpp"
#include "plan/Raumbuch.hpp"

#include <cmath>
#include <fstream>
#include <locale>
#include <system_error>

namespace kelvo::cli {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Half away from zero, on the binary product: 1.005 stays 1.
double hundertstel(double wert) {
    return std::round(wert * 100) / 100;
}

JSONValue zahl(double wert) {
    return JSONValue::number(wert);
}

JSONValue raumbuchZeile(const cad::RaumbuchEintrag& e) {
    return JSONObject{{"nummer", e.nummer},
                      {"name", e.name},
                      {"geschoss", e.geschoss},
                      {"flaecheQm", zahl(hundertstel(e.flaecheQm))},
                      {"umfangM", zahl(e.umfangM)},
                      {"lichteHoeheM", zahl(e.lichteHoeheM)},
                      {"volumenQbm", zahl(e.volumenQbm)},
                      {"ermittlung", std::string(cad::text(e.ermittlung))},
                      {"nutzung", e.nutzung},
                      {"bodenbelag", e.bodenbelag},
                      {"flaecheDin277Qm", zahl(hundertstel(e.flaecheDin277Qm))},
                      {"flaecheWoflvQm", zahl(hundertstel(e.flaecheWoflvQm))},
                      {"flaecheBgfQm", zahl(hundertstel(e.flaecheBgfQm))},
                      {"ermittlungGrenze", e.ermittlungGrenze},
                      {"fussbodenMm", zahl(e.fussbodenMm)}};
}

JSONValue flaechenInfo(const std::string& ebene, const std::string& name, const cad::FlaechenSumme& s) {
    JSONArray nuf;
    for (double n : s.nuf)
        nuf.push_back(zahl(hundertstel(n)));
    return JSONObject{{"ebene", ebene},
                      {"name", name},
                      {"wohnflaecheQm", zahl(hundertstel(s.wohnflaeche))},
                      {"nufQm", JSONValue(std::move(nuf))},
                      {"nufGesamtQm", zahl(hundertstel(s.nufGesamt()))},
                      {"tfQm", zahl(hundertstel(s.tf))},
                      {"vfQm", zahl(hundertstel(s.vf))},
                      {"nrfQm", zahl(hundertstel(s.nrf()))}};
}

// The decimal mark of the user's locale; a point when it has none or cannot be read.
bool localeKomma() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point() == ',';
    } catch (const std::exception&) {
        return false;
    }
}

void schreibeRoh(const std::filesystem::path& ziel, const std::string& daten) {
    std::ofstream aus(ziel, std::ios::binary | std::ios::trunc);
    if (!aus) throw std::system_error(errno, std::generic_category(), ziel.string());
    aus.write(daten.data(), static_cast<std::streamsize>(daten.size()));
    aus.close();
    if (!aus) throw std::system_error(errno ? errno : EIO, std::generic_category(), ziel.string());
}

} // namespace

Antwort raumbuch(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: raumbuch <pfad.qvcad> [--csv <ziel.csv>]");
    const auto url = Runner::dateiURL(*pfad);
    const cad::CADDocument dokument = r.lade(url, "raumbuch");
    const auto eintraege = cad::Raumbuch::eintraege(dokument);
    const std::string n = std::to_string(eintraege.size());

    Antwort a;
    a.ok = true;
    a.befehl = "raumbuch";
    a.meldung = n + " Raumbuch-Zeile(n)";
    a.dokument = Runner::pfadText(url);
    a.raumbuch = JSONArray{};
    for (const auto& e : eintraege)
        a.raumbuch->push_back(raumbuchZeile(e));

    if (const auto ziel = r.wert("csv")) {
        const auto zielUrl = Runner::dateiURL(*ziel);
        bool komma = false;
        if (const auto d = r.wert("dezimal")) {
            if (*d == "komma")
                komma = true;
            else if (*d != "punkt")
                r.ablehnen("--dezimal muss komma oder punkt sein, war '" + *d + "'");
        } else {
            komma = localeKomma();
        }
        try {
            platform::AtomicFile::write(zielUrl, cad::Raumbuch::csv(eintraege, komma));
        } catch (const std::exception& e) {
            r.ablehnen("CSV konnte nicht geschrieben werden: " + Runner::fehlerText(e));
        }
        a.meldung = n + " Raumbuch-Zeile(n), CSV geschrieben";
        a.datei = Runner::pfadText(zielUrl);
    }
    return a;
}

Antwort flaechenberechnung(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen(
            "Dokumentpfad fehlt: flaechenberechnung <pfad.qvcad> [--pdf <ziel.pdf>] [--csv <ziel.csv>]");
    const auto url = Runner::dateiURL(*pfad);
    const cad::CADDocument dokument = r.lade(url, "flaechenberechnung");

    double anteil = 0.25;
    if (const auto b = r.wert("balkon")) {
        const auto wert = Runner::zahl(*b);
        if (!wert || !(*wert >= 0.25 && *wert <= 0.5))
            r.ablehnen("--balkon muss zwischen 0.25 und 0.5 liegen, war '" + *b + "'");
        anteil = *wert;
    }
    const auto bericht = cad::Flaechenberechnung::bericht(dokument, anteil);

    Antwort a;
    a.ok = true;
    a.befehl = "flaechenberechnung";
    std::string meldung = std::to_string(bericht.raeume.size()) + " Raum/Räume, Wohnfläche " +
                          cad::CSVText::zweiStellen(bericht.gebaeude.wohnflaeche) + " m²";
    if (const int k = bericht.nichtZugeordnet(); k >= 1)
        meldung += ", " + std::to_string(k) + " ohne erkannte Nutzungsart (als NUF 7 gezählt)";
    a.meldung = meldung;
    a.dokument = Runner::pfadText(url);
    a.flaechen = JSONArray{};
    for (const auto& g : bericht.geschosse)
        a.flaechen->push_back(flaechenInfo("geschoss", g.name, g.summe));
    a.flaechen->push_back(flaechenInfo("gebaeude", dokument.titel, bericht.gebaeude));

    const auto csv = r.wert("csv");
    const auto pdf = r.wert("pdf");
    try {
        if (csv)
            platform::AtomicFile::write(Runner::dateiURL(*csv), cad::Flaechenberechnung::csv(bericht, false));
        if (pdf) schreibeRoh(Runner::dateiURL(*pdf), cad::Flaechenberechnung::pdf(bericht, dokument.titel));
    } catch (const std::exception& e) {
        r.ablehnen("Bericht konnte nicht geschrieben werden: " + Runner::fehlerText(e));
    }
    if (pdf)
        a.datei = *pdf;
    else if (csv)
        a.datei = *csv;
    return a;
}

} // namespace kelvo::cli

// fontconfig keeps its parsed configuration unreachable after the first font lookup of a PDF; under
// LeakSanitizer that would turn a successful run into a failing exit status.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
