// baustelle-anlegen places a building site as a marker point or an outline; baustelle-liste lists them.
#include "kelvocad-cli/RunnerAkten.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/records/CADBaustellenVerzeichnis.hpp"

namespace kelvo::cli {

using cad::CADBaustelle;
using cad::CADBaustellenStatus;
using cad::CADDocument;
using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

// Checks run from cheap to costly: first what the options alone can show, then, with the document
// open, the storey and the photos. Each refusal throws, so it leaves before the site is added and
// before sichern is reached.
Antwort baustelleAnlegen(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen("Dokumentpfad fehlt: baustelle-anlegen <pfad.qvcad> --titel t (--bei x,y | --umriss …) "
                   "[Optionen]");
    const auto titel = r.wert("titel");
    // An empty title counts as missing.
    if (!titel || titel->empty()) r.ablehnen("--titel <text> fehlt");
    std::optional<cad::CADPoint> punkt;
    if (const auto w = r.wert("bei")) {
        punkt = Runner::punkt(*w);
        // Both refusals start from an empty punkt, so the range test has to come first; otherwise
        // a number beyond the model would be reported as unreadable.
        if (!punkt && Runner::zahlenJenseits(*w, 2, 2)) r.ausserhalbDesModells("bei", *w);
        if (!punkt) r.ablehnen("--bei ist unlesbar (x,y in mm): '" + *w + "'");
    }
    std::vector<cad::CADPoint> umriss;
    if (const auto w = r.wert("umriss")) {
        const auto punkte = akten::punktListe(*w);
        if (!punkte && Runner::punkteJenseits(*w)) r.ausserhalbDesModells("umriss", *w);
        // The test for an unreadable list must stand before size(), which needs a value. Two
        // points are refused, three are the least that enclose an area.
        if (!punkte || punkte->size() < 3)
            r.ablehnen("--umriss braucht mindestens drei Punkte x,y;x,y;… in mm, war '" + *w + "'");
        umriss = *punkte;
    }
    // Equal sides mean neither or both were given. Neither: false == false, refused. Both: true ==
    // true, refused. Only a point: true == false, accepted, and likewise only an outline.
    if (punkt.has_value() == !umriss.empty())
        r.ablehnen("genau eine Standort-Variante: --bei x,y (Punkt) oder --umriss x,y;… (Fläche)");
    auto status = CADBaustellenStatus::geplant;
    if (const auto w = r.wert("status")) {
        const auto s = cad::ausText<CADBaustellenStatus>(*w);
        if (!s) r.ablehnen("--status muss geplant, laufend oder abgeschlossen sein, war '" + *w + "'");
        status = *s;
    }
    const auto von = r.datumOption("von", r.befehl);
    const auto bis = r.datumOption("bis", r.befehl);
    // Checked only when both dates are given, and the same day passes. The dates are compared as
    // texts, so this relies on datumOption returning a form whose text order is the order of the
    // days.
    if (von && bis && *bis < *von) r.ablehnen("--bis (" + *bis + ") liegt vor --von (" + *von + ")");
    const auto url = Runner::dateiURL(*pfad);
    akten::dokumentVorhanden(r, url);
    auto sitzung = akten::oeffnen(r, url);
    CADDocument& dokument = sitzung.dokument();

    const auto ziel = r.zielGeschoss(dokument);
    std::vector<UUID> fotos;
    for (const auto& w : r.werte("foto")) {
        const auto id = UUID::parse(w);
        if (!id) r.ablehnen("--foto ist keine UUID: '" + w + "'");
        // Each value adds exactly one id or refuses, so fotos[i] and the i-th --foto value belong
        // together. The next loop uses that to name the photo as it was typed.
        fotos.push_back(*id);
    }
    // A mistyped id would be kept as a link to nothing and listed as a photo of the site.
    for (std::size_t i = 0; i < fotos.size(); ++i)
        if (!dokument.fotoPunkt(fotos[i])) r.ablehnen(akten::keinFotoPunkt(r.werte("foto")[i]));
    // A missing trade becomes an empty text, while a missing verweis stays unset; baustelleListe
    // therefore lists gewerk for each site but verweis only where there is one.
    auto gewerk = r.wert("gewerk").value_or("");
    auto verweis = r.wert("verweis");
    const UUID ebene = cad::CADBaustellenVerzeichnis::baustellenEbeneSicher(dokument);
    // The check above leaves exactly one location: either punkt is set and umriss is empty, or the
    // reverse. The lists are moved and must not be read after this.
    CADBaustelle b(UUID::generate(), ziel.geschoss.id, *titel, std::move(gewerk), status, von, bis, punkt,
                   std::move(umriss), std::move(fotos), std::move(verweis), ebene);
    cad::CADDokumentOperationen::fuegeHinzu(dokument, b);

    sitzung.sichern();
    Antwort a = akten::geaendert(
        r, "Baustelle " + b.titel + " angelegt (" + std::string(cad::text(status)) + ")", url, dokument);
    a.id = b.id.uuidString();
    a.geschoss = ziel.geschoss.name;
    return a;
}

// Works on a const document and saves nothing. An empty list is a success with "0 Baustelle(n)".
Antwort baustelleListe(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: baustelle-liste <pfad.qvcad> [--geschoss <name|id>]");
    const auto url = Runner::dateiURL(*pfad);
    const CADDocument dokument = r.lade(url, r.befehl);
    const auto geschoss = r.geschossWahl(dokument);
    // Stays empty without a chosen storey, and is handed on that way as the filter.
    std::optional<UUID> geschossId;
    if (geschoss) geschossId = geschoss->id;
    JSONArray zeilen;
    for (const auto& b : cad::CADBaustellenVerzeichnis::baustellen(dokument, geschossId)) {
        // A site whose storey is not found keeps its row, with an empty storey name.
        const auto* g = dokument.geschoss(b.geschossId);
        JSONObject o{{"id", b.id.uuidString()},
                     {"geschoss", g ? g->name : std::string()},
                     {"titel", b.titel},
                     {"gewerk", b.gewerk},
                     {"status", std::string(cad::text(b.status))}};
        // Optional values are left out rather than written as empty, so a reader of the answer
        // must expect these keys to be absent.
        if (b.von) o.set("von", *b.von);
        if (b.bis) o.set("bis", *b.bis);
        if (b.punkt) o.set("punkt", akten::punktJSON(*b.punkt));
        // The outline is given only as its number of points; 0 tells a marker point from an area.
        o.set("umrissPunkte", JSONValue::integer(static_cast<int64_t>(b.umriss.size())));
        o.set("fotos", akten::idListe(b.fotoPunktIds));
        if (b.verweis) o.set("verweis", *b.verweis);
        zeilen.push_back(std::move(o));
    }
    Antwort a{true, r.befehl};
    // The count must be taken before zeilen is moved into the answer.
    a.meldung = std::to_string(zeilen.size()) + " Baustelle(n)";
    a.dokument = Runner::pfadText(url);
    a.baustellen = std::move(zeilen);
    return a;
}

} // namespace kelvo::cli
