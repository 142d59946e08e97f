// Field tables of wall types and their layers; total thickness.
#include "KelvoCAD/model/CADWandTyp.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <utility>

namespace kelvo::cad {

namespace {
const auto& schichtTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(pflicht("material", &CADWandSchicht::material),
                                          pflicht("dickeMm", &CADWandSchicht::dickeMm),
                                          optional("materialId", &CADWandSchicht::materialId));
    return t;
}
const auto& typTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(pflicht("id", &CADWandTyp::id), pflicht("name", &CADWandTyp::name),
                                          pflicht("schichten", &CADWandTyp::schichten));
    return t;
}
} // namespace

CADWandSchicht::CADWandSchicht(std::string material, double dickeMm, std::optional<UUID> materialId)
    : material(std::move(material))
    , dickeMm(dickeMm)
    , materialId(materialId) {}

CADWandTyp::CADWandTyp(UUID id, std::string name, std::vector<CADWandSchicht> schichten)
    : id(id)
    , name(std::move(name))
    , schichten(std::move(schichten)) {}

double CADWandTyp::gesamtdickeMm() const {
    double summe = 0;
    for (const auto& s : schichten) {
        if (s.dickeMm > 0) summe += s.dickeMm;
    }
    return summe;
}

bool CADWandSchicht::operator==(const CADWandSchicht& o) const {
    return cadjson::gleich(*this, o, schichtTabelle());
}
bool CADWandTyp::operator==(const CADWandTyp& o) const {
    return cadjson::gleich(*this, o, typTabelle());
}

json::JSONValue kodiereJSON(const CADWandSchicht& s, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(s, schichtTabelle(), pfad);
}
CADWandSchicht dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                             std::type_identity<CADWandSchicht>) {
    return cadjson::dekodiereNeu<CADWandSchicht>(v, schichtTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADWandTyp& t, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(t, typTabelle(), pfad);
}
CADWandTyp dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADWandTyp>) {
    return cadjson::dekodiereNeu<CADWandTyp>(v, typTabelle(), pfad);
}

} // namespace kelvo::cad
