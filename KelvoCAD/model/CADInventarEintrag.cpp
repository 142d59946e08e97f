// Inventory item field table, clamping and the condition words.
#include "KelvoCAD/model/CADInventarEintrag.hpp"

#include "KelvoCAD/model/CADTextOrdnung.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <array>

namespace kelvo::cad {

// For CADInventarZustand::mittel the key is "cad.bauakte.inventar.zustand.mittel".
std::string anzeigeSchluessel(CADInventarZustand zustand) {
    return "cad.bauakte.inventar.zustand." + std::string(text(zustand));
}

namespace {
// Words must be lower-case and without outer blanks, because erkenne compares them exactly with
// its lower-cased, trimmed input. The size has to match the number of entries: if a word is
// removed and 20 stays, the last element is an empty word paired with gut, and an empty input
// would then be recognised as gut.
constexpr std::array<std::pair<std::string_view, CADInventarZustand>, 20> woerter{{
    {"gut", CADInventarZustand::gut},          {"good", CADInventarZustand::gut},
    {"bueno", CADInventarZustand::gut},        {"bon", CADInventarZustand::gut},
    {"bene", CADInventarZustand::gut},         {"mittel", CADInventarZustand::mittel},
    {"medium", CADInventarZustand::mittel},    {"fair", CADInventarZustand::mittel},
    {"media", CADInventarZustand::mittel},     {"moyen", CADInventarZustand::mittel},
    {"medio", CADInventarZustand::mittel},     {"okay", CADInventarZustand::mittel},
    {"ok", CADInventarZustand::mittel},        {"schlecht", CADInventarZustand::schlecht},
    {"bad", CADInventarZustand::schlecht},     {"poor", CADInventarZustand::schlecht},
    {"malo", CADInventarZustand::schlecht},    {"mauvais", CADInventarZustand::schlecht},
    {"cattivo", CADInventarZustand::schlecht}, {"defekt", CADInventarZustand::schlecht},
}};

// Reads the number, then raises it to the minimum: 0 and −4 become 1, while 7 stays 7.
std::int64_t liesMenge(const json::JSONValue& v, const JSONPfad& pfad) {
    return std::max<std::int64_t>(1, cadjson::Codec<std::int64_t>::dekodiere(v, pfad));
}
std::int64_t liesWert(const json::JSONValue& v, const JSONPfad& pfad) {
    return std::max<std::int64_t>(0, cadjson::Codec<std::int64_t>::dekodiere(v, pfad));
}

// Decoding through the table assigns members directly and so bypasses the constructor's clamping;
// the two replaced readers apply the same limits. A changed limit has to be changed in both
// places.
const auto& tabelle() {
    using namespace cadjson;
    using E = CADInventarEintrag;
    auto menge = vorgabe(
        "menge", &E::menge, +[] { return std::int64_t{1}; });
    // The reader must be set before make_tuple, which copies the entry; a later change to the
    // local would not reach the table.
    menge.leser = liesMenge;
    auto wert = vorgabe("wertCents", &E::wertCents, nullptr);
    wert.leser = liesWert;
    static const auto t =
        std::make_tuple(vorgabe(
                            "id", &E::id, +[] { return UUID::generate(); }),
                        vorgabe(
                            "bezeichnung", &E::bezeichnung, +[] { return std::string("Gegenstand"); }),
                        menge,
                        vorgabe(
                            "zustand", &E::zustand, +[] { return CADInventarZustand::gut; }),
                        wert, optional("raumId", &E::raumId), optional("lagerort", &E::lagerort),
                        optional("zielRaumId", &E::zielRaumId), optional("fotoPunktId", &E::fotoPunktId));
    return t;
}
} // namespace

std::optional<CADInventarZustand> CADInventarZustaende::erkenne(std::string_view wort) {
    // A tab or blank around "Gut" is removed and the word found, but "gut" followed by a line
    // break is not. The whole text has to be one listed word, so "sehr gut" gives none.
    const std::string klein = platform::UnicodeText::lowercased(ohneLeerraum(wort, Leerraum::horizontal));
    for (const auto& [w, z] : woerter) {
        if (w == klein) return z;
    }
    return std::nullopt;
}

// Inside the initialisers the bare names mean the parameters, so std::max sees the value passed
// in: a quantity of 0 is stored as 1, a value of −500 as 0. The members are public, and code
// assigning to them later has to keep these limits itself.
CADInventarEintrag::CADInventarEintrag(UUID id, std::string bezeichnung, std::int64_t menge,
                                       CADInventarZustand zustand, std::int64_t wertCents,
                                       std::optional<UUID> raumId, std::optional<std::string> lagerort,
                                       std::optional<UUID> zielRaumId, std::optional<UUID> fotoPunktId)
    : id(id)
    , bezeichnung(std::move(bezeichnung))
    , menge(std::max<std::int64_t>(1, menge))
    , zustand(zustand)
    , wertCents(std::max<std::int64_t>(0, wertCents))
    , raumId(raumId)
    , lagerort(std::move(lagerort))
    , zielRaumId(zielRaumId)
    , fotoPunktId(fotoPunktId) {}

json::JSONValue kodiereJSON(const CADInventarEintrag& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, tabelle(), pfad);
}

CADInventarEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<CADInventarEintrag>) {
    // The table sets every field, each from its key or its default.
    CADInventarEintrag e(UUID(), {}, 1, CADInventarZustand::gut, 0, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt);
    // Overwrites the values given above, which exist only because the type has no default
    // constructor. A record without "bezeichnung" therefore ends up as "Gegenstand", not as the
    // empty text passed there.
    cadjson::dekodiereObjekt(v, e, tabelle(), pfad);
    return e;
}

} // namespace kelvo::cad
