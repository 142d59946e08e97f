// gelaende-anlegen creates a terrain with one outlined area and its height points; gelaende-hoehe
// answers the interpolated ground height at a plan position.
#include "kelvocad-cli/RunnerAkten.hpp"

#include "KelvoCAD/geometry/CADGelaendeGeometrie.hpp"
#include "KelvoCAD/geometry/CADGelaendeVerzeichnis.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <cmath>

namespace kelvo::cli {

using cad::CADDocument;
using cad::CADGelaende;

namespace {

// Name and outline text of "<name>:x,y;…": leading colons are skipped, the first colon after the name
// splits, later colons stay in the outline. None unless both parts are non-empty.
std::optional<std::pair<std::string, std::string>> flaecheTeile(std::string_view text) {
    // Worked example: "::Hof:0,0;5000,0;0,4000" starts at 2 and splits at 5, giving "Hof" and
    // "0,0;5000,0;0,4000". The name cannot be empty, since the character at start is not a colon.
    const std::size_t start = text.find_first_not_of(':');
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t doppelpunkt = text.find(':', start);
    // "Hof:" has its colon at 3 and a length of 4, so nothing follows it and the text is rejected.
    if (doppelpunkt == std::string_view::npos || doppelpunkt + 1 >= text.size()) return std::nullopt;
    return std::pair{std::string(text.substr(start, doppelpunkt - start)),
                     std::string(text.substr(doppelpunkt + 1))};
}

// "x,y,h": three pieces after dropping empty ones, each a whole finite number without trimming.
std::optional<cad::CADGelaendeHoehenPunkt> hoehenPunkt(std::string_view text) {
    std::vector<double> zahlen;
    std::size_t start = 0;
    while (start <= text.size()) {
        // find returns npos after the last comma; min turns that into the end of the text, so the
        // last piece is read as well and the loop then ends.
        const std::size_t ende = std::min(text.find(',', start), text.size());
        // Empty pieces are skipped, not read as 0: "100,,200,50" gives the three numbers 100, 200
        // and 50.
        if (ende > start) {
            const auto z = Runner::zahl(text.substr(start, ende - start));
            // Infinity or not-a-number cannot be stored and would break every later height.
            if (!z || !Runner::imModell(*z)) return std::nullopt;
            zahlen.push_back(*z);
        }
        start = ende + 1;
    }
    // Counted after the loop, so "1,2" and "1,2,3,4" are both refused.
    if (zahlen.size() != 3) return std::nullopt;
    // Each point gets its own id here because the area refers to its height points by id.
    return cad::CADGelaendeHoehenPunkt{UUID::generate(), {zahlen[0], zahlen[1]}, zahlen[2]};
}

} // namespace

// Parses name, outline and all height points before the document is opened, so a malformed option
// costs no load. The terrain is then assembled in full, added to the document and saved once.
Antwort gelaendeAnlegen(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen("Dokumentpfad fehlt: gelaende-anlegen <pfad.qvcad> --name <n> --flaeche <name>:x,y;… "
                   "--punkt x,y,h […]");
    const auto name = r.wert("name");
    if (!name || name->empty()) r.ablehnen("--name <name> fehlt");
    const auto flaecheText = r.wert("flaeche");
    if (!flaecheText)
        r.ablehnen("--flaeche <name>:x,y;x,y;… fehlt (geschlossener Umriss, mindestens drei Punkte in mm)");
    const auto teile = flaecheTeile(*flaecheText);
    if (!teile) r.ablehnen("--flaeche braucht die Form <name>:x,y;x,y;…, war '" + *flaecheText + "'");
    // These names refer into teile, which therefore has to live until the final message is built.
    const auto& [flaechenName, umrissText] = *teile;
    const auto umriss = akten::punktListe(umrissText);
    // Readable coordinates beyond the model's range are reported as such first; what is left is
    // unreadable text or fewer than three points.
    if (!umriss && Runner::punkteJenseits(umrissText)) r.ausserhalbDesModells("flaeche", *flaecheText);
    if (!umriss || umriss->size() < 3)
        r.ablehnen("--flaeche '" + flaechenName + "' braucht mindestens drei lesbare Punkte x,y in mm");
    const auto punktTexte = r.werte("punkt");
    if (punktTexte.empty())
        r.ablehnen("mindestens ein --punkt x,y,h (Höhenpunkt) — ohne Punkte hat die Fläche kein Gefälle");
    std::vector<cad::CADGelaendeHoehenPunkt> punkte;
    for (const auto& t : punktTexte) {
        const auto p = hoehenPunkt(t);
        // The range test runs only for a point that failed to parse, to choose the more exact of
        // the two refusals.
        if (!p && Runner::zahlenJenseits(t, 3, 3)) r.ausserhalbDesModells("punkt", t);
        if (!p) r.ablehnen("--punkt braucht x,y,h in mm, war '" + t + "'");
        punkte.push_back(*p);
    }
    const auto url = Runner::dateiURL(*pfad);
    akten::dokumentVorhanden(r, url);
    auto sitzung = akten::oeffnen(r, url);
    CADDocument& dokument = sitzung.dokument();

    // The storey is optional: without a choice the terrain is stored with none, and the answer
    // names none.
    const auto geschoss = r.geschossWahl(dokument);
    CADGelaende gelaende(UUID::generate(), *name, geschoss ? std::optional<UUID>(geschoss->id) : std::nullopt,
                         cad::CADGelaendeVerzeichnis::gelaendeEbeneSicher(dokument), {}, {});
    cad::CADGelaendeFlaeche flaeche{UUID::generate(), flaechenName, *umriss, {}};
    // The ids must be collected before punkte is moved into the terrain, because the vector may
    // not be relied on afterwards. For the same reason the message below counts gelaende.punkte.
    for (const auto& p : punkte)
        flaeche.punktIds.push_back(p.id);
    gelaende.punkte = std::move(punkte);
    gelaende.flaechen = {std::move(flaeche)};
    cad::CADDokumentOperationen::fuegeHinzu(dokument, gelaende);

    sitzung.sichern();
    Antwort a = akten::geaendert(r,
                                 "Gelände " + *name + " angelegt (" + std::to_string(gelaende.punkte.size()) +
                                     " Höhenpunkt(e), Fläche '" + flaechenName + "')",
                                 url, dokument);
    a.id = gelaende.id.uuidString();
    if (geschoss) a.geschoss = geschoss->name;
    return a;
}

// Answers a query and saves nothing. The terrain is found by name or id, and the height is then
// interpolated at the given position.
Antwort gelaendeHoehe(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: gelaende-hoehe <pfad.qvcad> --gelaende <name|id> --bei x,y");
    const auto wahl = r.wert("gelaende");
    // An empty text would match every id as its prefix.
    if (!wahl || wahl->empty()) r.ablehnen("--gelaende <name|id> fehlt");
    const auto beiText = r.wert("bei");
    const auto bei = beiText ? Runner::punkt(*beiText) : std::nullopt;
    if (!bei && beiText && Runner::zahlenJenseits(*beiText, 2, 2)) r.ausserhalbDesModells("bei", *beiText);
    if (!bei) r.ablehnen("--bei x,y fehlt oder ist unlesbar (mm)");
    const auto url = Runner::dateiURL(*pfad);
    const CADDocument dokument = r.lade(url, r.befehl);
    const auto gelaende = cad::CADGelaendeVerzeichnis::finde(dokument, *wahl);
    if (!gelaende) r.ablehnen("Gelände '" + *wahl + "' nicht im Dokument");
    const auto hoehe = cad::CADGelaendeGeometrie::hoehe(*gelaende, *bei);
    // No height means the position lies in none of the terrain's areas. That is refused with the
    // coordinates rather than answered with 0, which would read as a real height.
    if (!hoehe)
        r.ablehnen("Position (" + Runner::ganz(bei->x) + ", " + Runner::ganz(bei->y) +
                   ") liegt außerhalb aller Flächen des Geländes '" + gelaende->name + "'");
    Antwort a{true, r.befehl};
    a.meldung = "Geländehöhe " + Runner::ganz(*hoehe) + " mm";
    a.dokument = Runner::pfadText(url);
    return a;
}

} // namespace kelvo::cli
