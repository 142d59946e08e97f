// Field tables of openings and roof-window placements.
#include "KelvoCAD/model/Oeffnung.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <algorithm>

namespace kelvo::cad {

namespace {
// Ties JSON member names to struct members in one table per record, and equality, writing and
// reading all go through that table. A field added to a struct but not to its table would
// therefore be left out of all three. Neither record has a default constructor, so reading has to
// make it through the full one, whose parameter order the entries follow.
const auto& bezugTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("dachId", &DachOeffnungsBezug::dachId), pflicht("u", &DachOeffnungsBezug::u),
                        pflicht("w", &DachOeffnungsBezug::w));
    return t;
}
const auto& tabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(
        pflicht("id", &Oeffnung::id), optional("wandId", &Oeffnung::wandId),
        pflicht("ebeneId", &Oeffnung::ebeneId), pflicht("abstandAufAchse", &Oeffnung::abstandAufAchse),
        pflicht("breite", &Oeffnung::breite), pflicht("hoehe", &Oeffnung::hoehe),
        pflicht("bruestung", &Oeffnung::bruestung), pflicht("art", &Oeffnung::art),
        pflicht("anschlag", &Oeffnung::anschlag), pflicht("oeffnetNachInnen", &Oeffnung::oeffnetNachInnen),
        optional("zustand", &Oeffnung::zustand), optional("dachOeffnung", &Oeffnung::dachOeffnung));
    return t;
}
} // namespace

double Oeffnung::flaechenAbzug(double wandLaenge, double wandHoehe) const {
    // Each side is capped separately, and neither position nor sill counts: an opening 1200 wide
    // and 2100 high in a wall 1000 long and 2500 high gives 1000 × 2100 = 2,100,000 mm².
    return std::min(breite, wandLaenge) * std::min(hoehe, wandHoehe);
}

bool DachOeffnungsBezug::operator==(const DachOeffnungsBezug& o) const {
    return cadjson::gleich(*this, o, bezugTabelle());
}
bool Oeffnung::operator==(const Oeffnung& o) const {
    // The table holds the id too, so two openings of equal measures but different ids are unequal.
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const DachOeffnungsBezug& d, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(d, bezugTabelle(), pfad);
}
DachOeffnungsBezug dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<DachOeffnungsBezug>) {
    return cadjson::dekodiereNeu<DachOeffnungsBezug>(v, bezugTabelle(), pfad);
}
json::JSONValue kodiereJSON(const Oeffnung& o, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(o, tabelle(), pfad);
}
Oeffnung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Oeffnung>) {
    return cadjson::dekodiereNeu<Oeffnung>(v, tabelle(), pfad);
}

} // namespace kelvo::cad
