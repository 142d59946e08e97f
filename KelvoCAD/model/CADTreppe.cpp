// Stair record: field table and JSON form.
#include "KelvoCAD/model/CADTreppe.hpp"

#include <algorithm>

namespace kelvo::cad {

namespace {
// Capped on reading: the stair's 3D body and its nosing lines take one step per riser, so a file naming
// 10^15 risers would make opening it loop and allocate until the program dies.
std::int64_t liesSteigungen(const json::JSONValue& v, const JSONPfad& pfad) {
    return std::min(cadjson::Codec<std::int64_t>::dekodiere(v, pfad), CADTreppe::maxSteigungen);
}

const auto& tabelle() {
    using namespace cadjson;
    auto steigungen = pflicht("steigungen", &CADTreppe::steigungen);
    steigungen.leser = liesSteigungen;
    static const auto t = std::make_tuple(
        pflicht("id", &CADTreppe::id), pflicht("geschossId", &CADTreppe::geschossId),
        pflicht("ebeneId", &CADTreppe::ebeneId), pflicht("name", &CADTreppe::name),
        pflicht("antritt", &CADTreppe::antritt), pflicht("richtungGrad", &CADTreppe::richtungGrad),
        pflicht("laufbreite", &CADTreppe::laufbreite), steigungen, optional("hoeheMm", &CADTreppe::hoeheMm),
        optional("auftrittMm", &CADTreppe::auftrittMm));
    return t;
}

} // namespace

CADTreppe::CADTreppe(UUID id, UUID geschossId, UUID ebeneId, std::string name, CADPoint antritt,
                     double richtungGrad, double laufbreite, std::int64_t steigungen,
                     std::optional<double> hoeheMm, std::optional<double> auftrittMm)
    : id(id)
    , geschossId(geschossId)
    , ebeneId(ebeneId)
    , name(std::move(name))
    , antritt(antritt)
    , richtungGrad(richtungGrad)
    , laufbreite(laufbreite)
    , steigungen(steigungen)
    , hoeheMm(hoeheMm)
    , auftrittMm(auftrittMm) {}

bool CADTreppe::operator==(const CADTreppe& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADTreppe& t, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(t, tabelle(), pfad);
}
CADTreppe dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADTreppe>) {
    CADTreppe t;
    cadjson::dekodiereObjekt(v, t, tabelle(), pfad);
    return t;
}

} // namespace kelvo::cad
