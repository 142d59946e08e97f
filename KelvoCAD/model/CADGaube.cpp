// Dormers: field table, JSON form and the document's dormers.
#include "KelvoCAD/model/CADGaube.hpp"

#include "KelvoCAD/model/CADListenZugriff.hpp"

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    using G = CADGaube;
    static const auto t =
        std::make_tuple(pflicht("id", &G::id), pflicht("dachId", &G::dachId), pflicht("ebeneId", &G::ebeneId),
                        pflicht("name", &G::name), pflicht("typ", &G::typ), pflicht("uMitte", &G::uMitte),
                        pflicht("wMitte", &G::wMitte), pflicht("breite", &G::breite),
                        pflicht("tiefe", &G::tiefe), pflicht("hoehe", &G::hoehe));
    return t;
}
} // namespace

bool CADGaube::operator==(const CADGaube& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADGaube& g, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(g, tabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGaube& g) {
    cadjson::dekodiereObjekt(v, g, tabelle(), pfad);
}

std::vector<CADGaube> alleGauben(const CADDocument& dokument) {
    return listenzugriff::alle<CADGaube>(dokument.gauben);
}

std::optional<CADGaube> gaube(const CADDocument& dokument, const UUID& id) {
    for (CADGaube& g : alleGauben(dokument))
        if (g.id == id) return std::move(g);
    return std::nullopt;
}

} // namespace kelvo::cad
