#include "KelvoCAD/model/CADFarbe.hpp"

namespace kelvo::cad {

namespace cad_farbe {
const auto& farbTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("r", &CADFarbe::r), pflicht("g", &CADFarbe::g), pflicht("b", &CADFarbe::b));
    return t;
}
} // namespace cad_farbe

json::JSONValue kodiereJSON(const CADFarbe& f, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(f, cad_farbe::farbTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADFarbe& f) {
    cadjson::dekodiereObjekt(v, f, cad_farbe::farbTabelle(), pfad);
}

} // namespace kelvo::cad
