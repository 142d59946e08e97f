// Inventory listing orders, checked money sums and the semicolon CSV.
#include "KelvoCAD/records/CADInventarVerzeichnis.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADTextOrdnung.hpp"
#include "KelvoCAD/records/CADAktenListen.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>

namespace kelvo::cad::CADInventarVerzeichnis {

namespace {
// An item with up to three text keys, compared in the order a, b, c. Listings that need just two
// leave c empty, which makes it equal in all their rows.
struct Zeile {
    std::string a, b, c;
    CADInventarEintrag eintrag;
};

// Shared last step of the listings. The rows are taken by value so that the items can be moved
// out, and rows with equal keys keep the order in which they were collected.
std::vector<CADInventarEintrag> sortiert(std::vector<Zeile> zeilen) {
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& x, const Zeile& y) {
        return std::tie(x.a, x.b, x.c) < std::tie(y.a, y.b, y.c);
    });
    std::vector<CADInventarEintrag> out;
    out.reserve(zeilen.size());
    for (auto& z : zeilen)
        out.push_back(std::move(z.eintrag));
    return out;
}

// Number "1.02" and name "Bad" give "1.02 Bad"; without a number there is no leading blank.
std::string raumLabel(const Raum& r) {
    return r.nummer.empty() ? r.name : r.nummer + " " + r.name;
}

// The label of the first room with each id.
std::map<UUID, std::string> raumLabels(const CADDocument& dokument) {
    std::map<UUID, std::string> labels;
    for (const auto& r : dokument.raeume)
        labels.try_emplace(r.id, raumLabel(r));
    return labels;
}

// An absent id and an id that no room carries both give empty text, so a stale reference leaves a
// blank CSV cell instead of failing.
std::string label(const std::map<UUID, std::string>& labels, const std::optional<UUID>& id) {
    if (!id) return {};
    const auto it = labels.find(*id);
    return it == labels.end() ? std::string{} : it->second;
}

[[noreturn]] void ueberlauf() {
    throw CADAktenFehler(CADAktenFehler::Kind::summeUeberlauf,
                         "Die Summe des Inventars ist zu groß, um sie darzustellen.");
}

// The builtin reports the overflow instead of letting signed arithmetic run into undefined
// behaviour; the wrapped result is never returned because ueberlauf throws.
std::int64_t summe(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) ueberlauf();
    return r;
}

std::int64_t produkt(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) ueberlauf();
    return r;
}

// The longest 64-bit value, with its sign, has 20 characters, so 24 suffice and the error code
// needs no check. to_chars writes no terminator, hence the length taken from r.ptr.
std::string zahl(std::int64_t v) {
    char puffer[24];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v);
    return std::string(puffer, r.ptr);
}

// Text without special characters passes unchanged. Otherwise it is wrapped in quotes and inner
// quotes are doubled: a;"b" becomes "a;""b""".
std::string feld(const std::string& text) {
    if (text.find_first_of(";\"\n\r") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

void zeile(std::string& csv, const std::vector<std::string>& felder) {
    // The separator goes before each field but the first, so empty fields keep their column: eight
    // fields give seven semicolons.
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i) csv.push_back(';');
        csv += feld(felder[i]);
    }
    csv.push_back('\n');
}
} // namespace

std::vector<CADInventarEintrag> eintraege(const CADDocument& dokument, const UUID& raumId) {
    std::vector<Zeile> zeilen;
    for (auto& e : CADAktenListen::inventar(dokument)) {
        // An item without a room compares unequal to the id and is skipped as well.
        if (e.raumId != raumId) continue;
        zeilen.push_back(
            {CADTextOrdnung::schluessel(e.bezeichnung), CADTextOrdnung::idText(e.id), {}, std::move(e)});
    }
    return sortiert(std::move(zeilen));
}

std::vector<CADInventarEintrag> lager(const CADDocument& dokument) {
    std::vector<Zeile> zeilen;
    for (auto& e : CADAktenListen::inventar(dokument)) {
        if (e.raumId) continue;
        // A missing storage place and an empty one get the same key and are therefore listed
        // together.
        zeilen.push_back({CADTextOrdnung::schluessel(e.lagerort.value_or("")),
                          CADTextOrdnung::schluessel(e.bezeichnung),
                          {},
                          std::move(e)});
    }
    return sortiert(std::move(zeilen));
}

std::vector<CADInventarEintrag> gesamt(const CADDocument& dokument) {
    const auto labels = raumLabels(dokument);
    std::vector<Zeile> zeilen;
    for (auto& e : CADAktenListen::inventar(dokument)) {
        if (!e.raumId) continue;
        const auto it = labels.find(*e.raumId);
        // The key is the label, not the id: items of two rooms with the same label are mixed by
        // designation. An id without a room takes the end key.
        std::string schluessel =
            it == labels.end() ? std::string(CADTextOrdnung::ende()) : CADTextOrdnung::schluessel(it->second);
        zeilen.push_back(
            {std::move(schluessel), CADTextOrdnung::schluessel(e.bezeichnung), {}, std::move(e)});
    }
    // Items without a room were skipped above and follow here as a block, so each inventory item
    // appears exactly once.
    auto out = sortiert(std::move(zeilen));
    for (auto& e : lager(dokument))
        out.push_back(std::move(e));
    return out;
}

// Each product is checked before it is added. Three pieces at 1250 and one at 500 give 4250; an
// empty list gives 0.
std::int64_t gesamtWertCents(const std::vector<CADInventarEintrag>& eintraege) {
    std::int64_t s = 0;
    for (const auto& e : eintraege)
        s = summe(s, produkt(e.menge, e.wertCents));
    return s;
}

std::string csv(const CADDocument& dokument, const std::optional<UUID>& raumId) {
    const auto liste = raumId ? eintraege(dokument, *raumId) : gesamt(dokument);
    const auto labels = raumLabels(dokument);
    const auto fotos = CADAktenListen::fotoPunkte(dokument);
    std::string out;
    zeile(out, {"Bezeichnung", "Menge", "Zustand", "Wert (Cent)", "Raum", "Lagerort", "Ziel-Raum", "Foto"});
    std::int64_t mengen = 0;
    for (const auto& e : liste) {
        // The quantity total is checked too, so this can throw even when the money sum would fit.
        mengen = summe(mengen, e.menge);
        std::string foto;
        if (e.fotoPunktId) {
            const auto it = std::find_if(fotos.begin(), fotos.end(),
                                         [&](const CADFotoPunkt& f) { return f.id == *e.fotoPunktId; });
            // The column shows the photo's date as stored; it stays empty when no photo point has
            // the referenced id.
            if (it != fotos.end()) foto = it->aufnahmedatum;
        }
        // The row carries the value of one piece, while the closing line carries the multiplied
        // total: 3 pieces at 1250 print 3 and 1250 here and add 3750 there. A value below 1 leaves
        // the cell blank.
        zeile(out, {e.bezeichnung, zahl(e.menge), std::string(text(e.zustand)),
                    e.wertCents >= 1 ? zahl(e.wertCents) : std::string{}, label(labels, e.raumId),
                    e.lagerort.value_or(""), label(labels, e.zielRaumId), foto});
    }
    const std::int64_t wert = gesamtWertCents(liste);
    zeile(out, {"Gesamt", zahl(mengen), "", wert >= 1 ? zahl(wert) : std::string{}, "", "", "", ""});
    return out;
}

} // namespace kelvo::cad::CADInventarVerzeichnis
