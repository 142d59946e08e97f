// vorlage.
#include "kelvocad-cli/RunnerVorlagenBau.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kelvo::cli {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;
namespace B = cad::CADVorlagenBau;
using Kind = cad::CADAuswahl::Art;

namespace {

// Used for every refusal and for the successful answer of this command, so both carry the same
// word.
constexpr std::string_view befehl = "vorlage";
constexpr std::string_view artenListe =
    "wohnung · einfamilienhaus · werkstatt · einzelraum · tisch · regal · schrank · druckteil";

// One decimal with a point, whatever the process locale says.
std::string eineStelle(double wert) {
    std::array<char, 64> puffer{};
    // Fixed notation writes out all digits before the point, so a value near 1e100 does not fit
    // into 64 characters. to_chars then reports an error and the answer shows "?" instead of a
    // number cut short. 79.96 is rounded to "80.0".
    const auto [ende, fehler] =
        std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed, 1);
    return fehler == std::errc{} ? std::string(puffer.data(), ende) : std::string("?");
}

// The answers speak German, whatever the interface language of the templates is.
std::string vorlagenFehlerText(const Runner& r, const cad::CADVorlagenBauFehler& e) {
    using Kind = cad::CADVorlagenBauFehler::Kind;
    // There is no default branch: a kind not listed here falls through to the general sentence at
    // the end, as does a measure whose option was not given.
    switch (e.kind) {
    case Kind::zimmerzahlUngueltig:
        return "Zimmerzahl " + std::to_string(e.anzahl) + " ist nicht möglich (1 bis 3).";
    case Kind::geschosszahlUngueltig:
        return "Geschosszahl " + std::to_string(e.anzahl) + " ist nicht möglich (1 oder 2).";
    case Kind::flaecheUngueltig:
        return "Die Fläche " + eineStelle(e.flaecheM2) +
               " m² ist zu klein für den Grundriss (mindestens 20 m²).";
    case Kind::masseUngueltig: {
        // Named by the option it came from; the measures' standards never fall short.
        using M = cad::CADVorlagenBauFehler::Mass;
        // Whatever is neither breite nor tiefe is reported as hoehe, so a further measure would
        // need its own branch here.
        const char* name = e.mass == M::breite ? "breite" : e.mass == M::tiefe ? "tiefe" : "hoehe";
        if (const auto w = r.wert(name))
            return "Ein Maß liegt unter dem kleinsten erlaubten Wert: --" + std::string(name) + " '" + *w +
                   "' (mindestens " + Runner::ganz(e.minimumMm) + " mm).";
        break;
    }
    }
    return "Ein Maß liegt unter dem kleinsten erlaubten Wert.";
}

// Takes the switch as the user types it and cuts off the two dashes before asking the runner. A
// token shorter than two characters would make substr throw.
bool hatSchalter(const Runner& r, std::string_view token) {
    return r.schalter(token.substr(2));
}

} // namespace

// Reads its figures from the finished document rather than from the options, so the answer shows
// what was built. Only `tor` comes from the equipment passed in.
JSONValue vorlagenInfo(B::Art art, const cad::CADDocument& dokument, const B::Ausstattung& ausstattung) {
    // A room counts as `zimmer` only when its name equals this text exactly. One with anything
    // added to the name is still listed in `raeume` but not counted.
    const std::string zimmerName = cad::CADModellTexte::text("cad.vorlage.raum.zimmer");
    int64_t zimmer = 0;
    JSONArray raeume;
    cad::CADElementArt<Kind::raum>::fuerJedes(dokument, [&](const cad::Raum& r) {
        if (r.name == zimmerName) ++zimmer;
        raeume.push_back(
            JSONObject{{"name", r.name}, {"flaecheQm", JSONValue::number(r.flaecheQuadratmeter())}});
    });
    JSONObject info{{"art", std::string(cad::text(art))},
                    {"zimmer", JSONValue::integer(zimmer)},
                    {"geschosse", JSONValue::integer(static_cast<int64_t>(dokument.geschosse.size()))},
                    {"flaecheQm", JSONValue::number(B::gesamtflaeche(dokument))},
                    {"raeume", JSONValue(std::move(raeume))},
                    {"tor", ausstattung.sektionaltor}};
    // The member names come from listenName, so a further kind needs only an entry in this list.
    for (const Kind k : {Kind::wand, Kind::oeffnung, Kind::koerper})
        info.set(cad::CADElementArten::listenName(k),
                 JSONValue::integer(static_cast<int64_t>(cad::CADElementArten::anzahl(dokument, k))));
    return info;
}

// Reads the options, builds the document, fills the answer and saves last. The code after a
// refusal dereferences `art` and `z` without another check, so it counts on ablehnen not
// returning.
Antwort vorlage(const Runner& r) {
    const std::string alsBefehl(befehl);
    // A missing --art and an empty one end up as the same empty text and get the same refusal.
    const std::string artWort = r.wert("art").value_or("");
    if (artWort.empty()) r.ablehnen("--art fehlt: " + std::string(artenListe), alsBefehl);
    const auto art = cad::ausText<B::Art>(artWort);
    if (!art) r.ablehnen("--art '" + artWort + "' unbekannt: " + std::string(artenListe), alsBefehl);

    // Read in this order, so the first refused option is the one named.
    const auto zimmer = r.optionalGanzzahl("zimmer");
    std::optional<double> flaecheM2;
    // An area in square metres: the millimetre reader's text would name the wrong unit. Only a value
    // that is no number, or one beyond the model as every other number is, is refused here; an area too
    // small is the generator's to name, and a kind without rooms takes no notice of it.
    if (const auto w = r.wert("flaeche")) {
        // The limit is compared as a bare number; square metres are not converted. -5 is finite
        // and within it, so it passes here and goes on to the generator.
        const auto z = Runner::zahl(*w);
        if (!z || !std::isfinite(*z) || !(std::fabs(*z) <= Runner::modellGrenzeMm))
            r.ablehnen("--flaeche ist keine Fläche: '" + *w + "' (Quadratmeter größer 0, z. B. 80)",
                       alsBefehl);
        flaecheM2 = z;
    }
    const auto geschosse = r.optionalGanzzahl("geschosse");
    const auto breite = r.optionalMillimeter("breite");
    const auto tiefe = r.optionalMillimeter("tiefe");
    const auto hoehe = r.optionalMillimeter("hoehe");
    // The arguments go by position, and breite, tiefe and hoehe come from the same reader, so
    // swapping two of them would still compile.
    const B::Masse masse(zimmer, flaecheM2, geschosse, breite, tiefe, hoehe);

    // The openings switch is the only negative one. With no switches given this yields true,
    // false, false, false: openings on, the rest off.
    const B::Ausstattung ausstattung(!hatSchalter(r, "--keine-oeffnungen"), hatSchalter(r, "--moebel"),
                                     hatSchalter(r, "--raumnamen"), hatSchalter(r, "--tor"));

    // Declared outside the try block because the answer and the save need it afterwards; erzeuge
    // replaces this placeholder.
    cad::CADDocument dokument = cad::CADDocument::neu("Unbenannt");
    try {
        dokument = B::erzeuge(*art, masse, ausstattung);
    } catch (const cad::CADVorlagenBauFehler& e) {
        // Handlers are tried in order, so the specific one has to stay ahead of std::exception to
        // keep its detailed text.
        r.ablehnen(vorlagenFehlerText(r, e), alsBefehl);
    } catch (const std::exception& e) {
        r.ablehnen("Vorlage konnte nicht erzeugt werden: " + Runner::fehlerText(e), alsBefehl);
    }

    Antwort a{true, alsBefehl};
    a.titel = dokument.titel;
    a.vorlage = vorlagenInfo(*art, dokument, ausstattung);
    // The closing bracket belongs to the one opened in the message below: "Vorlage erzeugt (" and
    // "3 Raum/Räume, 80.0 m²)" make one sentence.
    const std::string zusammenfassung = std::to_string(cad::CADElementArten::anzahl(dokument, Kind::raum)) +
                                        " Raum/Räume, " + eineStelle(B::gesamtflaeche(dokument)) + " m²)";
    const auto ziel = r.wert("ziel");
    // Without a target the answer still carries the title and the figures, but `dokument` is not
    // set, as there is no path to name.
    if (!ziel) {
        a.meldung = "Vorlage erzeugt (" + zusammenfassung;
        return a;
    }
    const auto url = Runner::dateiURL(*ziel);
    // The save comes before the message, so "gesichert" is written only after sichern has
    // returned.
    DokumentSitzung::neu(r, url, dokument,
                         Sitzungstexte::beide("Vorlage konnte nicht gesichert werden: ", alsBefehl))
        .sichern();
    a.meldung = "Vorlage erzeugt und gesichert (" + zusammenfassung;
    a.dokument = Runner::pfadText(url);
    return a;
}

} // namespace kelvo::cli
