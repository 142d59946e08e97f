// Record entry queries: sorting by NFC text keys, counts and the room's latest photo.
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"

#include "KelvoCAD/model/CADKalender.hpp"
#include "KelvoCAD/model/CADTextOrdnung.hpp"
#include "KelvoCAD/records/CADAktenListen.hpp"
#include "KelvoCAD/records/CADFotoVerzeichnis.hpp"

#include <algorithm>
#include <tuple>

namespace kelvo::cad::CADAktenVerzeichnis {

namespace {
// Pairs an entry with its sort keys, so that each key is computed once and not anew in every
// comparison. The two list queries filter the stored entries, wrap the remaining ones with zeile,
// and let sortiert order the rows and unwrap them. Both helpers must get the same mitText, because
// zeile leaves the text key empty without it. The open count builds on the room's list, while the
// latest photo comes from the photo queries.
struct Zeile {
    std::string datum, text, id;
    CADAktenEintrag eintrag;
};

// std::tie compares field by field, going on only when the earlier ones are equal. Take two
// entries of one date, text B with id 2 and text A with id 9: with mitText the second comes first,
// without it the first does.
std::vector<CADAktenEintrag> sortiert(std::vector<Zeile> zeilen, bool mitText) {
    std::stable_sort(zeilen.begin(), zeilen.end(), [mitText](const Zeile& a, const Zeile& b) {
        if (mitText) return std::tie(a.datum, a.text, a.id) < std::tie(b.datum, b.text, b.id);
        return std::tie(a.datum, a.id) < std::tie(b.datum, b.id);
    });
    std::vector<CADAktenEintrag> out;
    out.reserve(zeilen.size());
    for (auto& z : zeilen)
        out.push_back(std::move(z.eintrag));
    return out;
}

Zeile zeile(CADAktenEintrag e, bool mitText) {
    // The keys are taken before the entry moves into the row.
    std::string datum = CADTextOrdnung::schluessel(e.datum);
    std::string text = mitText ? CADTextOrdnung::schluessel(e.text) : std::string{};
    std::string id = CADTextOrdnung::idText(e.id);
    return Zeile{std::move(datum), std::move(text), std::move(id), std::move(e)};
}
} // namespace

std::string heute() {
    return CADKalender::heute();
}

std::vector<CADAktenEintrag> eintraege(const CADDocument& dokument, const UUID& raumId) {
    std::vector<Zeile> zeilen;
    for (auto& e : CADAktenListen::aktenEintraege(dokument)) {
        // Moving out of e is allowed because the getter returned a fresh vector, which the loop
        // keeps alive; the document keeps its entries.
        if (e.raumId == raumId) zeilen.push_back(zeile(std::move(e), true));
    }
    return sortiert(std::move(zeilen), true);
}

std::vector<CADAktenEintrag> alle(const CADDocument& dokument, const std::optional<UUID>& raumId,
                                  const std::optional<CADAktenStatus>& status) {
    std::vector<Zeile> zeilen;
    for (auto& e : CADAktenListen::aktenEintraege(dokument)) {
        // An unset filter lets every entry pass, and with both set an entry must satisfy both.
        if (raumId && e.raumId != *raumId) continue;
        if (status && e.status != *status) continue;
        zeilen.push_back(zeile(std::move(e), false));
    }
    return sortiert(std::move(zeilen), false);
}

std::int64_t offene(const CADDocument& dokument, const UUID& raumId, CADAktenTyp typ) {
    const auto liste = eintraege(dokument, raumId);
    return std::count_if(liste.begin(), liste.end(), [typ](const CADAktenEintrag& e) {
        return e.typ == typ && e.status == CADAktenStatus::offen;
    });
}

std::string letztesFoto(const CADDocument& dokument, const UUID& raumId) {
    const auto fotos = CADFotoVerzeichnis::fotos(dokument, raumId, std::nullopt);
    // Relies on fotos returning the newest photo last. The empty test must come first, since
    // back() on an empty vector is undefined.
    return fotos.empty() ? std::string{} : fotos.back().aufnahmedatum;
}

} // namespace kelvo::cad::CADAktenVerzeichnis
