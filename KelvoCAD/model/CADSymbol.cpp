// Field tables of placed symbols and their sizes.
#include "KelvoCAD/model/CADSymbol.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

namespace kelvo::cad {

namespace {
// Describes the size record alone; its "hoehe" is the third extent of the box and separate from
// the symbol's own optional "hoehe". The deduced return type means this function must stay defined
// above its callers.
const auto& abmessungTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("breite", &CADAbmessung::breite), pflicht("tiefe", &CADAbmessung::tiefe),
                        pflicht("hoehe", &CADAbmessung::hoehe));
    return t;
}
// Comparison, writing and reading of a placed symbol all go through this table. A member added to
// the struct but not here would be left out of equality and of the JSON, and would stay unset
// after reading.
const auto& tabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(
        pflicht("id", &CADSymbol::id), pflicht("symbolId", &CADSymbol::symbolId),
        pflicht("geschossId", &CADSymbol::geschossId), pflicht("ebeneId", &CADSymbol::ebeneId),
        pflicht("einfuegepunkt", &CADSymbol::einfuegepunkt), pflicht("drehungGrad", &CADSymbol::drehungGrad),
        pflicht("skalierung", &CADSymbol::skalierung), optional("hoehe", &CADSymbol::hoehe),
        optional("abmessung", &CADSymbol::abmessung), optional("zustand", &CADSymbol::zustand));
    return t;
}
} // namespace

CADAbmessung::CADAbmessung(double breite, double tiefe, double hoehe)
    : breite(breite)
    , tiefe(tiefe)
    , hoehe(hoehe) {}

bool CADAbmessung::operator==(const CADAbmessung& o) const {
    return cadjson::gleich(*this, o, abmessungTabelle());
}
CADSymbol::CADSymbol(UUID id, std::string symbolId, UUID geschossId, UUID ebeneId, CADPoint3D einfuegepunkt,
                     double drehungGrad, double skalierung, std::optional<double> hoehe,
                     std::optional<CADAbmessung> abmessung, std::optional<CADBauteilZustand> zustand)
    : id(id)
    , symbolId(std::move(symbolId))
    , geschossId(geschossId)
    , ebeneId(ebeneId)
    , einfuegepunkt(einfuegepunkt)
    , drehungGrad(drehungGrad)
    , skalierung(skalierung)
    , hoehe(hoehe)
    , abmessung(abmessung)
    , zustand(zustand) {}

bool CADSymbol::operator==(const CADSymbol& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADAbmessung& a, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(a, abmessungTabelle(), pfad);
}
// The unnamed type_identity argument carries no data. It selects the overload, because both
// readers here take the same value and path and C++ cannot overload on the return type.
CADAbmessung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADAbmessung>) {
    return cadjson::dekodiereNeu<CADAbmessung>(v, abmessungTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADSymbol& s, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(s, tabelle(), pfad);
}
CADSymbol dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADSymbol>) {
    // Uses the private default constructor, open to this function as a friend. drehungGrad and
    // skalierung hold indeterminate values until the table has filled them, so nothing may read s
    // before dekodiereObjekt has run.
    CADSymbol s;
    cadjson::dekodiereObjekt(v, s, tabelle(), pfad);
    return s;
}

} // namespace kelvo::cad
