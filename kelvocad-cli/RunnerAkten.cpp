// akte-hinzufuegen, akte-liste and akte-status, and the helpers all record commands share.
#include "kelvocad-cli/RunnerAkten.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"
#include "kelvocad-cli/RunnerPlan.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"

#include <charconv>

namespace kelvo::cli {

namespace fs = std::filesystem;
using cad::CADAktenStatus;
using cad::CADAktenTyp;
using cad::CADDocument;
using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace akten {

// Called before oeffnen, so that a missing file gets its own message instead of the one for a
// failed open.
void dokumentVorhanden(const Runner& r, const fs::path& url) {
    DokumentSitzung::mussVorhandenSein(r, url);
}

DokumentSitzung oeffnen(const Runner& r, const fs::path& url) {
    return DokumentSitzung::oeffnen(r, url, Sitzungstexte::beide(r.befehl + ": nicht gesichert: "));
}

std::string raumLabel(const cad::Raum& raum) {
    return raum.nummer.empty() ? raum.name : raum.nummer + " " + raum.name;
}

const cad::Raum* raum(const CADDocument& dokument, const UUID& id) {
    for (const auto& r : dokument.raeume)
        if (r.id == id) return &r;
    return nullptr;
}

// "+5" gives 5. A "-5" without permission keeps its sign in the text and then fails the digit
// check, and so does a second sign as in "+-5". A sign alone leaves nothing to read and gives
// none.
std::optional<int64_t> ganzzahl(std::string_view text, bool minusErlaubt) {
    bool negativ = false;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '-' && minusErlaubt) {
        negativ = true;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Parse with the sign in place so that the most negative value still fits.
    const std::string ziffern = (negativ ? "-" : "") + std::string(text);
    int64_t wert = 0;
    const auto r = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), wert);
    // A number beyond int64 is reported as an error by from_chars: 9223372036854775808 gives none,
    // while the same digits with a permitted minus are read.
    if (r.ec != std::errc{} || r.ptr != ziffern.data() + ziffern.size()) return std::nullopt;
    return wert;
}

// An empty text gives an empty list, not none, so a caller that needs a minimum number of points
// has to count them itself.
std::optional<std::vector<cad::CADPoint>> punktListe(std::string_view text) {
    std::vector<cad::CADPoint> punkte;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further ";" find returns npos, which min turns into the text's end; start then
        // becomes size + 1 and the loop stops. A trailing ";" causes one last pass with an empty
        // piece.
        const std::size_t ende = std::min(text.find(';', start), text.size());
        if (ende > start) {
            const auto p = Runner::punkt(text.substr(start, ende - start));
            if (!p) return std::nullopt;
            punkte.push_back(*p);
        }
        start = ende + 1;
    }
    return punkte;
}

std::string keinFotoPunkt(const std::string& wert) {
    return "--foto ist keine Fotopunkt-ID des Dokuments: '" + wert + "' (`foto-liste <pfad>` nennt sie)";
}

JSONValue punktJSON(const cad::CADPoint& p) {
    return JSONArray{JSONValue::number(p.x), JSONValue::number(p.y)};
}

JSONArray idListe(const std::vector<UUID>& ids) {
    JSONArray a;
    a.reserve(ids.size());
    for (const auto& id : ids)
        a.push_back(id.uuidString());
    return a;
}

// Counts the document as it is at the moment of the call, so callers change and save first. It
// sets no id; akteHinzufuegen adds that itself.
Antwort geaendert(const Runner& r, std::string meldung, const fs::path& url, const CADDocument& dokument) {
    Antwort a{true, r.befehl};
    a.meldung = std::move(meldung);
    a.dokument = Runner::pfadText(url);
    a.zaehlung = Zaehlung::von(dokument);
    return a;
}

} // namespace akten

// None means that the option is absent, and each caller decides what follows: akteListe then
// passes no status to filter by, the two changing commands take offen. A value that is present but
// unknown does not come back as none.
std::optional<CADAktenStatus> Runner::aktenStatusWert() const {
    const auto w = wert("status");
    if (!w) return std::nullopt;
    if (const auto status = cad::ausText<CADAktenStatus>(*w)) return status;
    ablehnen("--status muss offen oder erledigt sein, war '" + *w + "'");
}

namespace {

// The inventory list itself is optional; a document without one has no item, whatever the id.
bool hatInventar(const CADDocument& dokument, const UUID& id) {
    if (!dokument.inventar) return false;
    for (const auto& e : *dokument.inventar)
        if (e.id == id) return true;
    return false;
}

// Every value of the repeatable option as a UUID of an element the document has, in order; the first
// that is no UUID, then the first that names nothing, refuses: a mistyped id would be kept as a link
// to nothing and listed as if it named a photo or an item.
std::vector<UUID> ids(const Runner& r, std::string_view name, const CADDocument& dokument) {
    std::vector<UUID> ergebnis;
    for (const auto& w : r.werte(name)) {
        const auto id = UUID::parse(w);
        if (!id) r.ablehnen("--" + std::string(name) + " ist keine UUID: '" + w + "'");
        ergebnis.push_back(*id);
    }
    // Any name other than foto is looked up in the inventory, so a third kind of link would need
    // its own branch here.
    const bool foto = name == "foto";
    // The first loop pushed one id for each value, so index i names the same entry in both lists
    // and the refusal can quote the text as typed. An id given twice is kept twice.
    for (std::size_t i = 0; i < ergebnis.size(); ++i) {
        if (foto ? dokument.fotoPunkt(ergebnis[i]) != nullptr : hatInventar(dokument, ergebnis[i])) continue;
        r.ablehnen(foto ? akten::keinFotoPunkt(r.werte(name)[i])
                        : "--inventar ist keine Inventar-ID des Dokuments: '" + r.werte(name)[i] +
                              "' (`inventar-liste <pfad>` nennt sie)");
    }
    return ergebnis;
}

// One record as a JSON row. If the record's room is no longer in the document, the row shows the
// raw room id in place of the label, so the record is still listed.
JSONValue akteZeile(const cad::CADAktenEintrag& e, const CADDocument& dokument) {
    const auto* raum = akten::raum(dokument, e.raumId);
    JSONArray verweise;
    for (const auto& v : e.verweise)
        verweise.push_back(v);
    return JSONObject{{"id", e.id.uuidString()},
                      {"raum", raum ? akten::raumLabel(*raum) : e.raumId.uuidString()},
                      {"typ", std::string(cad::text(e.typ))},
                      {"status", std::string(cad::text(e.status))},
                      {"datum", e.datum},
                      {"gewerk", e.gewerk},
                      {"kostenCents", JSONValue::integer(e.kostenCents)},
                      {"text", e.text},
                      {"fotos", akten::idListe(e.fotoPunktIds)},
                      {"inventar", akten::idListe(e.inventarIds)},
                      {"verweise", std::move(verweise)}};
}

} // namespace

// Unlike akteStatus, this command opens the document before it checks its options, since the room,
// the photos and the items have to be looked up in it.
Antwort akteHinzufuegen(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen("Dokumentpfad fehlt: akte-hinzufuegen <pfad.qvcad> --raum <uuid> --typ "
                   "aufgabe|befund|entscheidung|notiz --text t [Optionen]");
    const auto url = Runner::dateiURL(*pfad);
    akten::dokumentVorhanden(r, url);
    auto sitzung = akten::oeffnen(r, url);
    CADDocument& dokument = sitzung.dokument();

    if (!r.wert("raum")) r.ablehnen("--raum <uuid> fehlt: `bauteile <pfad>` listet die Raum-IDs");
    // The check above ensures that --raum is given; the dereference relies on raumWahl answering
    // an unknown room with a refusal. The room is copied, so later changes to the document do not
    // touch it.
    const cad::Raum raum = *r.raumWahl(dokument);
    // Without --typ the record becomes a note, although the usage line lists the option among the
    // needed ones.
    CADAktenTyp typ = CADAktenTyp::notiz;
    if (const auto w = r.wert("typ")) {
        const auto t = cad::ausText<CADAktenTyp>(*w);
        if (!t) r.ablehnen("--typ muss aufgabe, befund, entscheidung oder notiz sein, war '" + *w + "'");
        typ = *t;
    }
    const CADAktenStatus status = r.aktenStatusWert().value_or(CADAktenStatus::offen);
    const std::string datum = r.datumOption("datum", r.befehl).value_or(cad::CADAktenVerzeichnis::heute());
    // Costs are whole cents: 1250 stands for 12.50. A point, a comma or a minus is no digit and
    // leads to the refusal; without the option the record costs 0.
    int64_t kosten = 0;
    if (const auto w = r.wert("kosten")) {
        const auto k = akten::ganzzahl(*w, false);
        if (!k) r.ablehnen("--kosten ist keine ganze Zahl ≥ 0 (Cent), war '" + *w + "'");
        kosten = *k;
    }

    // Read in this order: the first bad option is the one refused.
    auto gewerk = r.wert("gewerk").value_or("");
    auto text = r.wert("text").value_or("");
    auto fotos = ids(r, "foto", dokument);
    auto inventar = ids(r, "inventar", dokument);
    auto verweise = r.werte("verweis");
    // The constructor takes its arguments by position, with photo ids and inventory ids side by
    // side as lists of the same type; swapping them would compile without complaint.
    cad::CADAktenEintrag eintrag(UUID::generate(), raum.id, typ, status, datum, std::move(gewerk), kosten,
                                 std::move(text), std::move(fotos), std::move(inventar), std::move(verweise));
    cad::CADDokumentOperationen::fuegeHinzu(dokument, eintrag);

    sitzung.sichern();
    // The message uses the number alone where there is one, shorter than raumLabel, which joins
    // number and name.
    const std::string label = raum.nummer.empty() ? raum.name : raum.nummer;
    Antwort a = akten::geaendert(r,
                                 "Akteneintrag " + std::string(cad::text(typ)) + " für Raum " + label +
                                     " angelegt (" + std::string(cad::text(status)) + ")",
                                 url, dokument);
    // The new id goes into the answer so that a following akte-status can address this record.
    a.id = eintrag.id.uuidString();
    return a;
}

Antwort akteListe(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen("Dokumentpfad fehlt: akte-liste <pfad.qvcad> [--raum <uuid>] [--status offen|erledigt]");
    const auto url = Runner::dateiURL(*pfad);
    // A listing loads the document without a session and holds it const, so nothing is written
    // back.
    const CADDocument dokument = r.lade(url, r.befehl);
    const auto raum = r.raumWahl(dokument);
    const auto status = r.aktenStatusWert();
    // Both filters stay empty when their option is absent. The room is reduced to its id because
    // that is what a record stores.
    std::optional<UUID> raumId;
    if (raum) raumId = raum->id;
    JSONArray zeilen;
    for (const auto& e : cad::CADAktenVerzeichnis::alle(dokument, raumId, status))
        zeilen.push_back(akteZeile(e, dokument));
    Antwort a{true, r.befehl};
    // The count must be taken before the rows are moved into the answer below.
    a.meldung = std::to_string(zeilen.size()) + " Akteneintrag/Einträge, älteste zuerst";
    a.dokument = Runner::pfadText(url);
    a.akten = std::move(zeilen);
    return a;
}

Antwort akteStatus(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: akte-status <pfad.qvcad> --id <uuid> --status offen|erledigt");
    const auto idText = r.wert("id");
    // A missing --id and one that is no UUID give the same refusal, before the file is touched.
    const auto id = idText ? UUID::parse(*idText) : std::nullopt;
    if (!id) r.ablehnen("--id <uuid> fehlt oder ist unlesbar");
    const auto url = Runner::dateiURL(*pfad);
    akten::dokumentVorhanden(r, url);
    auto sitzung = akten::oeffnen(r, url);
    CADDocument& dokument = sitzung.dokument();

    // Keeps the position of the first match; the loop ends as soon as it is set. A document
    // without a record list leaves it empty and meets the same refusal as an unknown id.
    std::optional<std::size_t> index;
    if (dokument.aktenEintraege)
        for (std::size_t i = 0; i < dokument.aktenEintraege->size() && !index; ++i)
            if ((*dokument.aktenEintraege)[i].id == *id) index = i;
    if (!index) r.ablehnen("Kein Akteneintrag mit ID " + *idText + " — `akte-liste <pfad>` nennt die IDs");
    // Read only once the entry is known, so an unknown id is answered first.
    const CADAktenStatus status = r.aktenStatusWert().value_or(CADAktenStatus::offen);
    // Works on a copy in which only the status changes, then hands the whole record to ersetze, so
    // text, costs and links keep their values. Without --status the record is set to offen.
    cad::CADAktenEintrag geaendert = (*dokument.aktenEintraege)[*index];
    geaendert.status = status;
    cad::CADDokumentOperationen::ersetze(dokument, geaendert, cad::CADDokumentOperationen::geprueft);

    sitzung.sichern();
    return akten::geaendert(r, "Akteneintrag " + *idText + ": status = " + std::string(cad::text(status)),
                            url, dokument);
}

} // namespace kelvo::cli
