// Photo point field table; the asset name's default depends on the id read for the same record.
#include "KelvoCAD/model/CADFotoPunkt.hpp"

namespace kelvo::cad {

namespace {
// The fallback for a missing id is a function, so that each record lacking one gets a fresh id
// instead of sharing one made when the static table was built. Such a function takes no arguments
// and cannot see the record, which is why assetName has no real fallback here and is completed in
// dekodiereJSON.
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

CADFotoPunkt::CADFotoPunkt(UUID id, UUID geschossId, std::optional<UUID> raumId, CADPoint position,
                           double blickrichtungGrad, std::string aufnahmedatum, std::string notiz,
                           std::string assetName)
    : id(id)
    , geschossId(geschossId)
    , raumId(raumId)
    , position(position)
    , blickrichtungGrad(blickrichtungGrad)
    , aufnahmedatum(std::move(aufnahmedatum))
    , notiz(std::move(notiz))
    , assetName(std::move(assetName)) {}

json::JSONValue kodiereJSON(const CADFotoPunkt& f, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(f, tabelle(), pfad);
}

CADFotoPunkt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADFotoPunkt>) {
    // The table sets every field, each from its key or its default.
    CADFotoPunkt f(UUID(), UUID(), std::nullopt, {}, 0, {}, {}, {});
    cadjson::dekodiereObjekt(v, f, tabelle(), pfad);
    // This runs after the table has been applied because the name is built from f.id, which may
    // only just have been generated. The test looks at the JSON member, not at f.assetName: a
    // missing or null name is replaced, while a stored empty text stays empty.
    const json::JSONValue* name = cadjson::alsObjekt(v, pfad).get("assetName");
    if (!name || name->isNull()) f.assetName = "foto-" + f.id.uuidString();
    return f;
}

} // namespace kelvo::cad
