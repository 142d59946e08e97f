// Photo point field table; the asset name's default depends on the id read for the same record.
#include "KelvoCAD/model/CADFotoPunkt.hpp"

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    using F = CADFotoPunkt;
    static const auto t =
        std::make_tuple(vorgabe(
                            "id", &F::id, +[] { return UUID::generate(); }),
                        vorgabe(
                            "geschossId", &F::geschossId, +[] { return UUID::generate(); }),
                        optional("raumId", &F::raumId), vorgabe("position", &F::position, nullptr),
                        vorgabe("blickrichtungGrad", &F::blickrichtungGrad, nullptr),
                        vorgabe("aufnahmedatum", &F::aufnahmedatum, nullptr),
                        vorgabe("notiz", &F::notiz, nullptr), vorgabe("assetName", &F::assetName, nullptr));
    return t;
}
} // namespace

json::JSONValue kodiereJSON(const CADFotoPunkt& f, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(f, tabelle(), pfad);
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADFotoPunkt& f) {
    cadjson::dekodiereObjekt(v, f, tabelle(), pfad);
    const json::JSONValue* name = cadjson::alsObjekt(v, pfad).get("assetName");
    if (!name || name->isNull()) f.assetName = "foto-" + f.id.uuidString();
}

} // namespace kelvo::cad
