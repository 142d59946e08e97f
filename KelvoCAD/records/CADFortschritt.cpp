// Progress queries walk the states newest first; setzen edits the state of a date in place.
#include "KelvoCAD/records/CADFortschritt.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADTextOrdnung.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/records/CADAktenListen.hpp"

#include <algorithm>
#include <tuple>

namespace kelvo::cad::CADFortschritt {

namespace {
// Holds a progress state with its date and id keys for sorting. All queries start from the rows in
// ascending order: the list returns them as they are, the lookup by date takes the first match,
// and the lookup for a building part walks them backwards. Writing works on the stored order
// instead, saves the whole list and then copies the new state onto the element itself, so that
// element and progress list agree.
struct Zeile {
    std::string datum, id;
    CADFortschrittsStand stand;
};

std::vector<Zeile> sortiert(const CADDocument& dokument) {
    std::vector<Zeile> zeilen;
    for (auto& s : CADAktenListen::fortschrittsStaende(dokument)) {
        zeilen.push_back({CADTextOrdnung::schluessel(s.datum), CADTextOrdnung::idText(s.id), std::move(s)});
    }
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        return std::tie(a.datum, a.id) < std::tie(b.datum, b.id);
    });
    return zeilen;
}

// Sets the state on the first element of the id in the kind's list; false when there is none.
template <CADAuswahl::Art A> bool spiegle(CADDocument& d, const UUID& id, CADBauteilZustand zustand) {
    using R = typename CADElementArt<A>::Record;
    // Any result other than fehlt counts as found, so setzen does not go on to the next kind.
    return CADDokumentOperationen::aendere<R>(
               d, id, [&](R& e) { e.zustand = zustand; }, CADDokumentOperationen::geprueft) !=
           CADDokumentOperationen::CADAenderErgebnis::fehlt;
}
} // namespace

std::vector<CADFortschrittsStand> staende(const CADDocument& dokument) {
    std::vector<CADFortschrittsStand> out;
    for (auto& z : sortiert(dokument))
        out.push_back(std::move(z.stand));
    return out;
}

std::optional<CADFortschrittsStand> stand(const CADDocument& dokument, std::string_view datum) {
    for (auto& z : sortiert(dokument)) {
        // Compares the date text itself, not its key. If several states carry the date, the one
        // with the lowest id key is returned, because the rows are sorted that way.
        if (z.stand.datum == datum) return std::move(z.stand);
    }
    return std::nullopt;
}

CADBauteilZustand zustand(const UUID& bauteilId, const CADFortschrittsStand& bezug,
                          const CADDocument& dokument) {
    const std::string bezugsDatum = CADTextOrdnung::schluessel(bezug.datum);
    const auto zeilen = sortiert(dokument);
    for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
        // Going backwards, the states later than the reference come first and are skipped. With
        // states of 1, 10 and 20 March and a reference of 10 March, the search looks at the 10th
        // and then the 1st. All states of the reference date itself count, whatever their id.
        if (it->datum > bezugsDatum) continue;
        const auto& e = it->stand.eintraege;
        // Read from the end, so that the last entry wins if a state names the part more than once.
        for (auto je = e.rbegin(); je != e.rend(); ++je) {
            if (je->bauteilId == bauteilId) return je->zustand;
        }
    }
    // No state up to the reference date names the part, so it counts as bestand.
    return CADBauteilZustand::bestand;
}

CADFortschrittsStand setzen(CADDocument& dokument, const std::string& datum, const UUID& bauteilId,
                            CADBauteilZustand zustand, const std::optional<UUID>& fotoPunktId) {
    // The stored order is used here, so with several states of one date the first stored one is
    // edited. No snapshot is taken in this function.
    auto liste = CADAktenListen::fortschrittsStaende(dokument);
    auto it = std::find_if(liste.begin(), liste.end(),
                           [&](const CADFortschrittsStand& s) { return s.datum == datum; });
    if (it == liste.end()) {
        liste.push_back(CADFortschrittsStand(UUID::generate(), datum, {}, {}));
        // push_back may reallocate and invalidate iterators, so the position is taken anew.
        it = liste.end() - 1;
    }
    CADFortschrittsStand stand = *it;
    // Dropping the old entries first leaves one entry per part, with the newest at the end:
    // entries for A and B become B and A after a call for A.
    std::erase_if(stand.eintraege, [&](const CADFortschrittsEintrag& e) { return e.bauteilId == bauteilId; });
    stand.eintraege.push_back({bauteilId, zustand});
    // The photo is linked only when one was given, and a repeated call with the same photo does
    // not link it twice.
    if (fotoPunktId && std::find(stand.fotoPunktIds.begin(), stand.fotoPunktIds.end(), *fotoPunktId) ==
                           stand.fotoPunktIds.end()) {
        stand.fotoPunktIds.push_back(*fotoPunktId);
    }
    // Stored in place of the first state with the same id, which may precede the one found by date.
    auto ziel = std::find_if(liste.begin(), liste.end(),
                             [&](const CADFortschrittsStand& s) { return s.id == stand.id; });
    *ziel = stand;
    CADAktenListen::setzeFortschrittsStaende(dokument, liste);

    // The first kind that holds the element carries the state.
    using Art = CADAuswahl::Art;
    // || stops at the first kind that reports the element, so a wall's id is not looked up among
    // openings or symbols. If none has it, the progress entry stored above remains all the same.
    spiegle<Art::wand>(dokument, bauteilId, zustand) ||
        spiegle<Art::oeffnung>(dokument, bauteilId, zustand) ||
        spiegle<Art::symbol>(dokument, bauteilId, zustand);
    return stand;
}

} // namespace kelvo::cad::CADFortschritt
