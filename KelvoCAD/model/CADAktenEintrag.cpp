// Record entry field table and display keys.
#include "KelvoCAD/model/CADAktenEintrag.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"
#include "KelvoCAD/model/CADKalender.hpp"

#include <utility>

namespace kelvo::cad {

std::string anzeigeSchluessel(CADAktenTyp typ) {
    return "cad.bauakte.akte.typ." + std::string(text(typ));
}

std::string anzeigeSchluessel(CADAktenStatus status) {
    return "cad.bauakte.akte.status." + std::string(text(status));
}

CADAktenEintrag::CADAktenEintrag(UUID id, UUID raumId, CADAktenTyp typ, CADAktenStatus status,
                                 std::string datum, std::string gewerk, std::int64_t kostenCents,
                                 std::string text, std::vector<UUID> fotoPunktIds,
                                 std::vector<UUID> inventarIds, std::vector<std::string> verweise)
    : id(id)
    , raumId(raumId)
    , typ(typ)
    , status(status)
    , datum(std::move(datum))
    , gewerk(std::move(gewerk))
    , kostenCents(kostenCents)
    , text(std::move(text))
    , fotoPunktIds(std::move(fotoPunktIds))
    , inventarIds(std::move(inventarIds))
    , verweise(std::move(verweise)) {}

namespace {
const auto& tabelle() {
    using namespace cadjson;
    using E = CADAktenEintrag;
    static const auto t = std::make_tuple(
        vorgabe(
            "id", &E::id, +[] { return UUID::generate(); }),
        vorgabe(
            "raumId", &E::raumId, +[] { return UUID::generate(); }),
        vorgabe(
            "typ", &E::typ, +[] { return CADAktenTyp::notiz; }),
        vorgabe(
            "status", &E::status, +[] { return CADAktenStatus::offen; }),
        vorgabe(
            "datum", &E::datum, +[] { return CADKalender::heute(); }),
        vorgabe("gewerk", &E::gewerk, nullptr), vorgabe("kostenCents", &E::kostenCents, nullptr),
        vorgabe("text", &E::text, nullptr), vorgabe("fotoPunktIds", &E::fotoPunktIds, nullptr),
        vorgabe("inventarIds", &E::inventarIds, nullptr), vorgabe("verweise", &E::verweise, nullptr));
    return t;
}
} // namespace

json::JSONValue kodiereJSON(const CADAktenEintrag& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, tabelle(), pfad);
}

CADAktenEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                              std::type_identity<CADAktenEintrag>) {
    return cadjson::dekodiereNeu<CADAktenEintrag>(v, tabelle(), pfad);
}

} // namespace kelvo::cad
