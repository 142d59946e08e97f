// inventar-hinzufuegen, inventar-liste and inventar-csv.
#include "kelvocad-cli/RunnerAkten.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/records/CADInventarVerzeichnis.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <algorithm>

namespace kelvo::cli {

using cad::CADDocument;
using cad::CADInventarEintrag;
using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Absent and malformed are kept apart: without the option the result is empty, while text that is
// no UUID is refused here. Callers can therefore read an empty result as "not given". Whether the
// id exists in the document is not checked here.
std::optional<UUID> idOption(const Runner& r, std::string_view name) {
    const auto w = r.wert(name);
    if (!w) return std::nullopt;
    const auto id = UUID::parse(*w);
    if (!id) r.ablehnen("--" + std::string(name) + " ist keine UUID: '" + *w + "'");
    return id;
}

// Gives no label in two cases: when no id is set, and when the id names no room of the document.
// The row then omits the field in both, so a listing still works for an item whose room is gone.
std::optional<std::string> label(const CADDocument& dokument, const std::optional<UUID>& id) {
    if (!id) return std::nullopt;
    const auto* raum = akten::raum(dokument, *id);
    if (!raum) return std::nullopt;
    return akten::raumLabel(*raum);
}

// The five fields of the initial object are in every row. The others are set only when they have a
// value, so a reader must treat a missing key as "none" and not expect null. The value stays a
// whole number of cents and never passes through a floating-point type.
JSONValue inventarZeile(const CADInventarEintrag& e, const CADDocument& dokument) {
    JSONObject o{{"id", e.id.uuidString()},
                 {"bezeichnung", e.bezeichnung},
                 {"menge", JSONValue::integer(e.menge)},
                 {"zustand", std::string(cad::text(e.zustand))},
                 {"wertCents", JSONValue::integer(e.wertCents)}};
    if (const auto raum = label(dokument, e.raumId)) o.set("raum", *raum);
    if (e.lagerort) o.set("lagerort", *e.lagerort);
    if (const auto ziel = label(dokument, e.zielRaumId)) o.set("zielRaum", *ziel);
    if (e.fotoPunktId) o.set("foto", e.fotoPunktId->uuidString());
    return o;
}

} // namespace

// All options are checked while the document is open but before the item is added, and the file is
// written only by the save that follows. A refusal in between therefore ends the command with the
// document file as it was.
Antwort inventarHinzufuegen(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: inventar-hinzufuegen <pfad.qvcad> --gegenstand t [Optionen]");
    const auto gegenstand = r.wert("gegenstand");
    if (!gegenstand || gegenstand->empty()) r.ablehnen("--gegenstand <text> fehlt");
    const auto url = Runner::dateiURL(*pfad);
    akten::dokumentVorhanden(r, url);
    auto sitzung = akten::oeffnen(r, url);
    // This is a reference into the session, not a copy. The item added through it is what sichern
    // writes, and the session has to live as long as the reference is used.
    CADDocument& dokument = sitzung.dokument();

    int64_t menge = 1;
    if (const auto w = r.wert("menge")) {
        const auto m = akten::ganzzahl(*w, true);
        // Zero is refused here because an entry stands for at least one piece. The value further
        // down does accept zero, which is also its default.
        if (!m || *m <= 0) r.ablehnen("--menge ist keine ganze Zahl > 0, war '" + *w + "'");
        menge = *m;
    }
    auto zustand = cad::CADInventarZustand::gut;
    if (const auto w = r.wert("zustand")) {
        const auto z = cad::ausText<cad::CADInventarZustand>(*w);
        if (!z) r.ablehnen("--zustand muss gut, mittel oder schlecht sein, war '" + *w + "'");
        zustand = *z;
    }
    // The amount is counted in cents, so 12.50 is entered as 1250. Without the option the item is
    // stored with a value of 0.
    int64_t wertCents = 0;
    if (const auto w = r.wert("wert")) {
        const auto c = akten::ganzzahl(*w, true);
        if (!c || *c < 0) r.ablehnen("--wert ist keine ganze Zahl ≥ 0 (Cent), war '" + *w + "'");
        wertCents = *c;
    }
    const auto raumId = idOption(r, "raum");
    const auto zielRaumId = idOption(r, "ziel-raum");
    const auto lagerort = r.wert("lagerort");
    // Only the combination is refused. Giving neither is allowed: the item then has no room, and
    // the answer shows its store as "—".
    if (raumId && lagerort)
        r.ablehnen("--raum und --lagerort schließen sich aus: ein Eintrag ist entweder raumgebunden oder "
                   "Lagergut");
    // A mistyped room id would file the item under no room and drop it from that room's list.
    if (raumId && !akten::raum(dokument, *raumId))
        r.ablehnen("--raum ist keine Raum-ID des Dokuments: '" + *r.wert("raum") +
                   "' (raumbuch <pfad> nennt keine IDs — `bauteile <pfad>` listet sie)");
    // The target room must exist just like the room itself, but it may be combined with a storage
    // place, since it says where the item is to go and not where it is.
    if (zielRaumId && !akten::raum(dokument, *zielRaumId))
        r.ablehnen("--ziel-raum ist keine Raum-ID des Dokuments: '" + zielRaumId->uuidString() + "'");
    const auto fotoId = idOption(r, "foto");
    // Likewise a photo link that names no photo point.
    if (fotoId && !dokument.fotoPunkt(*fotoId)) r.ablehnen(akten::keinFotoPunkt(*r.wert("foto")));

    // The id is generated here and reported in the answer below, so a script can refer to the new
    // item without listing the inventory again.
    const CADInventarEintrag eintrag(UUID::generate(), *gegenstand, menge, zustand, wertCents, raumId,
                                     lagerort, zielRaumId, fotoId);
    cad::CADDokumentOperationen::fuegeHinzu(dokument, eintrag);

    sitzung.sichern();
    std::string meldung = "Inventar: " + *gegenstand + " ×" + std::to_string(menge);
    if (!raumId) meldung += " (Lager: " + lagerort.value_or("—") + ")";
    Antwort a = akten::geaendert(r, std::move(meldung), url, dokument);
    a.id = eintrag.id.uuidString();
    return a;
}

// Reads the document without saving it. The rows come from one of three selections: the store, a
// single room or everything.
Antwort inventarListe(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: inventar-liste <pfad.qvcad> [--raum <uuid>] [--lager]");
    const auto url = Runner::dateiURL(*pfad);
    const CADDocument dokument = r.lade(url, r.befehl);
    std::vector<CADInventarEintrag> eintraege;
    // A flag: present anywhere, it lists the store and leaves --raum unread.
    if (r.schalter("lager")) {
        eintraege = cad::CADInventarVerzeichnis::lager(dokument);
    } else if (const auto raum = r.raumWahl(dokument)) {
        // raumWahl refuses an id that names no room, so its empty result can only mean that the
        // option was not given. A mistyped id therefore never falls through to the full list.
        eintraege = cad::CADInventarVerzeichnis::eintraege(dokument, raum->id);
    } else {
        eintraege = cad::CADInventarVerzeichnis::gesamt(dokument);
    }
    JSONArray zeilen;
    zeilen.reserve(eintraege.size());
    for (const auto& e : eintraege)
        zeilen.push_back(inventarZeile(e, dokument));
    Antwort a{true, r.befehl};
    // The count has to be read before the rows are moved into the answer below; afterwards zeilen
    // no longer has a dependable size.
    a.meldung = std::to_string(zeilen.size()) + " Inventar-Eintrag/Einträge";
    a.dokument = Runner::pfadText(url);
    a.inventar = std::move(zeilen);
    return a;
}

// The complete text is built in memory before the target is opened for writing. If a total cannot
// be formed, the refusal comes while an existing CSV file is still untouched.
Antwort inventarCsv(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: inventar-csv <pfad.qvcad> --ziel <datei.csv> [--raum <uuid>]");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <datei.csv> fehlt");
    const auto url = Runner::dateiURL(*pfad);
    const CADDocument dokument = r.lade(url, r.befehl);
    const auto raum = r.raumWahl(dokument);
    // An empty id asks for the whole inventory. The room itself is kept as well, because the
    // answer words its scope by it.
    std::optional<UUID> raumId;
    if (raum) raumId = raum->id;
    std::string text;
    try {
        text = cad::CADInventarVerzeichnis::csv(dokument, raumId);
    } catch (const cad::CADAktenFehler& e) {
        // A total beyond the 64-bit range has no true figure: nothing is written rather than a wrong one.
        r.ablehnen("CSV nicht geschrieben: " + Runner::fehlerText(e));
    }
    try {
        platform::AtomicFile::write(Runner::dateiURL(*ziel), text);
    } catch (const std::exception& e) {
        r.ablehnen("CSV konnte nicht geschrieben werden: " + Runner::fehlerText(e));
    }
    Antwort a{true, r.befehl};
    a.meldung = std::string("Inventar-CSV geschrieben (") + (raum ? "ein Raum" : "gesamt") + ")";
    a.dokument = Runner::pfadText(url);
    // The target is reported as it was typed, while the document above is reported with the path
    // made by dateiURL.
    a.datei = *ziel;
    return a;
}

} // namespace kelvo::cli
