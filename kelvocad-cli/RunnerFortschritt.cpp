// fortschritt-setzen records a component's state in the progress stage of a date; fortschritt-liste
// lists the stages oldest first.
#include "kelvocad-cli/RunnerAkten.hpp"

#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"
#include "KelvoCAD/records/CADFortschritt.hpp"

namespace kelvo::cli {

using cad::CADBauteilZustand;
using cad::CADDocument;
using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Walls, openings and placed symbols carry a state; other elements are no components here.
bool istBauteil(const CADDocument& dokument, const UUID& id) {
    if (dokument.wand(id) || dokument.oeffnung(id)) return true;
    for (const auto& s : dokument.symbole)
        if (s.id == id) return true;
    return false;
}

} // namespace

// Checks run from cheap to costly: the options are parsed first, then the file is opened, then the
// ids are looked up in the loaded document. Changes are made in memory, and sichern is reached
// only after the last refusal.
Antwort fortschrittSetzen(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen("Dokumentpfad fehlt: fortschritt-setzen <pfad.qvcad> --bauteil <uuid> --zustand "
                   "bestand|abbruch|neu [--datum yyyy-MM-dd] [--foto <uuid>]");
    const auto bauteilText = r.wert("bauteil");
    // A missing option and an unreadable UUID both end as an empty optional, so one refusal covers
    // the two.
    const auto bauteilId = bauteilText ? UUID::parse(*bauteilText) : std::nullopt;
    if (!bauteilId) r.ablehnen("--bauteil <uuid> fehlt oder ist unlesbar (`bauteile <pfad>` listet die IDs)");
    const std::string zustandText = r.wert("zustand").value_or("");
    const auto zustand = cad::ausText<CADBauteilZustand>(zustandText);
    if (!zustand) r.ablehnen("--zustand muss bestand, abbruch oder neu sein, war '" + zustandText + "'");
    // A date given on the command line wins; without one the state is recorded under today's date.
    const std::string datum = r.datumOption("datum", r.befehl).value_or(cad::CADAktenVerzeichnis::heute());
    const auto url = Runner::dateiURL(*pfad);
    akten::dokumentVorhanden(r, url);
    auto sitzung = akten::oeffnen(r, url);
    CADDocument& dokument = sitzung.dokument();

    if (!istBauteil(dokument, *bauteilId))
        r.ablehnen("Kein Bauteil (Wand, Öffnung, Symbol) mit ID " + *bauteilText +
                   " — `bauteile <pfad>` listet die IDs");
    std::optional<UUID> fotoId;
    if (const auto w = r.wert("foto")) {
        fotoId = UUID::parse(*w);
        // The parse must be tested first, since the lookup dereferences fotoId. An id that parses
        // but names no photo point of this document is refused too, so no stage refers to a
        // missing photo.
        if (!fotoId || !dokument.fotoPunkt(*fotoId)) r.ablehnen(akten::keinFotoPunkt(*w));
    }
    const auto stand = cad::CADFortschritt::setzen(dokument, datum, *bauteilId, *zustand, fotoId);

    sitzung.sichern();
    Antwort a = akten::geaendert(
        r, "Stand " + datum + ": " + *bauteilText + " = " + std::string(cad::text(*zustand)), url, dokument);
    // The answer carries the id of the stage, not that of the component, which appears only in the
    // message.
    a.id = stand.id.uuidString();
    return a;
}

// Read-only: the document is loaded without a session and nothing is saved. The rows keep the
// order staende returns; no sorting happens here.
Antwort fortschrittListe(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: fortschritt-liste <pfad.qvcad>");
    const auto url = Runner::dateiURL(*pfad);
    const CADDocument dokument = r.lade(url, r.befehl);
    JSONArray zeilen;
    for (const auto& s : cad::CADFortschritt::staende(dokument))
        zeilen.push_back(
            JSONObject{{"id", s.id.uuidString()},
                       {"datum", s.datum},
                       {"bauteile", JSONValue::integer(static_cast<int64_t>(s.eintraege.size()))},
                       {"fotos", akten::idListe(s.fotoPunktIds)}});
    Antwort a{true, r.befehl};
    // The count is taken while zeilen still holds the rows; they are moved into the answer below.
    a.meldung = std::to_string(zeilen.size()) + " Fortschritts-Stand/Stände, älteste zuerst";
    a.dokument = Runner::pfadText(url);
    a.staende = std::move(zeilen);
    return a;
}

} // namespace kelvo::cli
