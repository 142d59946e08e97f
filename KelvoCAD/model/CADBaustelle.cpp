// Building site field table.
#include "KelvoCAD/model/CADBaustelle.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <utility>

namespace kelvo::cad {

std::string anzeigeSchluessel(CADBaustellenStatus status) {
    return "cad.bauakte.baustelle.status." + std::string(text(status));
}

CADBaustelle::CADBaustelle(UUID id, UUID geschossId, std::string titel, std::string gewerk,
                           CADBaustellenStatus status, std::optional<std::string> von,
                           std::optional<std::string> bis, std::optional<CADPoint> punkt,
                           std::vector<CADPoint> umriss, std::vector<UUID> fotoPunktIds,
                           std::optional<std::string> verweis, std::optional<UUID> ebeneId)
    : id(id)
    , geschossId(geschossId)
    , titel(std::move(titel))
    , gewerk(std::move(gewerk))
    , status(status)
    , von(std::move(von))
    , bis(std::move(bis))
    , punkt(punkt)
    , umriss(std::move(umriss))
    , fotoPunktIds(std::move(fotoPunktIds))
    , verweis(std::move(verweis))
    , ebeneId(ebeneId) {}

namespace {
const auto& tabelle() {
    using namespace cadjson;
    using B = CADBaustelle;
    static const auto t = std::make_tuple(
        vorgabe(
            "id", &B::id, +[] { return UUID::generate(); }),
        vorgabe(
            "geschossId", &B::geschossId, +[] { return UUID::generate(); }),
        vorgabe(
            "titel", &B::titel, +[] { return std::string("Baustelle"); }),
        vorgabe("gewerk", &B::gewerk, nullptr),
        vorgabe(
            "status", &B::status, +[] { return CADBaustellenStatus::geplant; }),
        optional("von", &B::von), optional("bis", &B::bis), optional("punkt", &B::punkt),
        vorgabe("umriss", &B::umriss, nullptr), vorgabe("fotoPunktIds", &B::fotoPunktIds, nullptr),
        optional("verweis", &B::verweis), optional("ebeneId", &B::ebeneId));
    return t;
}
} // namespace

json::JSONValue kodiereJSON(const CADBaustelle& b, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(b, tabelle(), pfad);
}

CADBaustelle dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADBaustelle>) {
    return cadjson::dekodiereNeu<CADBaustelle>(v, tabelle(), pfad);
}

} // namespace kelvo::cad
