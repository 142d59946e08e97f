// Field tables of wall types and their layers; total thickness.

#include "KelvoCAD/model/CADWandTyp.hpp"

#include "KelvoCAD/model/CADGanzeZuweisung.hpp"
#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <memory>
#include <utility>

namespace kelvo::cad {

namespace {
// Compares wall types and their layers, turns them into JSON and back, and adds up layer
// thicknesses. A layer uses this one table for comparing, writing and reading. A wall type uses
// its table only for comparing, with the id checked beside it, and is written and read member by
// member. Its const id is set by the constructor, so reading gathers all members before making the
// type.
const auto& schichtTabelle() {
    using namespace cadjson;
    // Built on the first call and shared by reference afterwards.
    static const auto t = std::make_tuple(pflicht("material", &CADWandSchicht::material),
                                          pflicht("dickeMm", &CADWandSchicht::dickeMm),
                                          optional("materialId", &CADWandSchicht::materialId));
    return t;
}
const auto& typTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("name", &CADWandTyp::name), pflicht("schichten", &CADWandTyp::schichten));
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

CADWandTyp& CADWandTyp::operator=(const CADWandTyp& o) {
    // Copies name and layers into a temporary before anything here changes, so a failed allocation
    // leaves the type as it was; the temporary is then moved in.
    if (this != &o) *this = CADWandTyp(o);
    return *this;
}
CADWandTyp& CADWandTyp::operator=(CADWandTyp&& o) noexcept {
    // Replaces the object as a whole, since the const id cannot be assigned.
    return ganzeZuweisung(*this, std::move(o));
}

CADWandTyp CADWandTyp::mitId(UUID neu) const {
    // The constructor alters nothing, so no field needs writing back; the layers are copied and
    // keep their material ids.
    return CADWandTyp(neu, name, schichten);
}

double CADWandTyp::gesamtdickeMm() const {
    double summe = 0;
    for (const auto& s : schichten) {
        // Zero, negative and NaN thicknesses fail this test and add nothing: layers of 15, 175 and
        // -5 mm give 190. A type without layers gives 0.
        if (s.dickeMm > 0) summe += s.dickeMm;
    }
    return summe;
}

bool CADWandSchicht::operator==(const CADWandSchicht& o) const {
    return cadjson::gleich(*this, o, schichtTabelle());
}
bool CADWandTyp::operator==(const CADWandTyp& o) const {
    // typTabelle holds no id, so without the first test two types with the same name and layers
    // would count as equal.
    return id == o.id && cadjson::gleich(*this, o, typTabelle());
}

json::JSONValue kodiereJSON(const CADWandSchicht& s, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(s, schichtTabelle(), pfad);
}
CADWandSchicht dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                             std::type_identity<CADWandSchicht>) {
    return cadjson::dekodiereNeu<CADWandSchicht>(v, schichtTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADWandTyp& t, const JSONPfad& pfad) {
    using namespace cadjson;
    json::JSONObject o;
    // Room for exactly the three members set below.
    o.reserve(3);
    // The names are spelled out here, in dekodiereJSON and in typTabelle; a renamed or added
    // member has to change in all three.
    o.set("id", Codec<UUID>::kodiere(t.id, pfad.kind("id")));
    o.set("name", Codec<std::string>::kodiere(t.name, pfad.kind("name")));
    o.set("schichten", Codec<std::vector<CADWandSchicht>>::kodiere(t.schichten, pfad.kind("schichten")));
    return json::JSONValue(std::move(o));
}
CADWandTyp dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADWandTyp>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    // In the stored order, so that the first wrong member is the one named.
    UUID id = pflichtGlied<UUID>(o, "id", pfad);
    std::string name = pflichtGlied<std::string>(o, "name", pfad);
    auto schichten = pflichtGlied<std::vector<CADWandSchicht>>(o, "schichten", pfad);
    // Runs only once all three members have been read, so no half-filled type arises.
    return CADWandTyp(id, std::move(name), std::move(schichten));
}

} // namespace kelvo::cad
