// Building site field table.
#include "KelvoCAD/model/CADBaustelle.hpp"

namespace kelvo::cad {

std::string anzeigeSchluessel(CADBaustellenStatus status) {
    return "cad.bauakte.baustelle.status." + std::string(text(status));
}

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

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADBaustelle& b) {
    cadjson::dekodiereObjekt(v, b, tabelle(), pfad);
}

} // namespace kelvo::cad
