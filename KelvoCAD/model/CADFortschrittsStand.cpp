// Progress state field tables.
#include "KelvoCAD/model/CADFortschrittsStand.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

namespace kelvo::cad {

std::string anzeigeSchluessel(CADBauteilZustand zustand) {
    return "cad.bauakte.fortschritt.zustand." + std::string(text(zustand));
}

CADBauteilZustand CADFortschrittsStand::zustand(const UUID& bauteilId) const {
    for (const auto& e : eintraege) {
        if (e.bauteilId == bauteilId) return e.zustand;
    }
    return CADBauteilZustand::bestand;
}

namespace {
const auto& eintragTabelle() {
    using namespace cadjson;
    using E = CADFortschrittsEintrag;
    static const auto t =
        std::make_tuple(vorgabe(
                            "bauteilId", &E::bauteilId, +[] { return UUID::generate(); }),
                        vorgabe(
                            "zustand", &E::zustand, +[] { return CADBauteilZustand::bestand; }));
    return t;
}

const auto& standTabelle() {
    using namespace cadjson;
    using S = CADFortschrittsStand;
    static const auto t =
        std::make_tuple(vorgabe(
                            "id", &S::id, +[] { return UUID::generate(); }),
                        vorgabe("datum", &S::datum, nullptr), vorgabe("eintraege", &S::eintraege, nullptr),
                        vorgabe("fotoPunktIds", &S::fotoPunktIds, nullptr));
    return t;
}
} // namespace

json::JSONValue kodiereJSON(const CADFortschrittsEintrag& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, eintragTabelle(), pfad);
}
CADFortschrittsEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                     std::type_identity<CADFortschrittsEintrag>) {
    return cadjson::dekodiereNeu<CADFortschrittsEintrag>(v, eintragTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADFortschrittsStand& s, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(s, standTabelle(), pfad);
}
CADFortschrittsStand dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                   std::type_identity<CADFortschrittsStand>) {
    return cadjson::dekodiereNeu<CADFortschrittsStand>(v, standTabelle(), pfad);
}

} // namespace kelvo::cad
