/*
 * Converts terrain, its height points and its areas to JSON and back. Each of the three record
 * types has one table pairing JSON keys with members, and its writer and reader both go through
 * that table, so the two directions cannot drift apart in their keys. The terrain's table lists
 * points and areas as whole lists of the other two types. Each table is a function-local static,
 * built on first use and shared by later calls.
 */
#include "KelvoCAD/model/CADGelaende.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <tuple>
#include <utility>

namespace kelvo::cad {

namespace {

// The entries follow the order of the constructor's parameters, as in the other two tables.
// Equality is defaulted in the header and does not use the table: a new member is compared at
// once, but is written and read only when it is listed here.
const auto& punktTabelle() {
    using namespace cadjson;
    using P = CADGelaendeHoehenPunkt;
    static const auto t = std::make_tuple(pflicht("id", &P::id), pflicht("position", &P::position),
                                          pflicht("hoeheMm", &P::hoeheMm));
    return t;
}

// The area holds ids of height points, not the points themselves, and they are carried over as ids
// without being looked up here. The outline is closed implicitly, so a rectangle needs four
// corners, not five.
const auto& flaechenTabelle() {
    using namespace cadjson;
    using F = CADGelaendeFlaeche;
    static const auto t = std::make_tuple(pflicht("id", &F::id), pflicht("name", &F::name),
                                          pflicht("umriss", &F::umriss), pflicht("punktIds", &F::punktIds));
    return t;
}

// Only the two optional entries may be missing from a record. An empty list is not the same as a
// missing one: a terrain without points still needs its "punkte" member.
const auto& gelaendeTabelle() {
    using namespace cadjson;
    using G = CADGelaende;
    static const auto t = std::make_tuple(
        pflicht("id", &G::id), pflicht("name", &G::name), optional("geschossId", &G::geschossId),
        optional("ebeneId", &G::ebeneId), pflicht("punkte", &G::punkte), pflicht("flaechen", &G::flaechen));
    return t;
}

} // namespace

CADGelaendeHoehenPunkt::CADGelaendeHoehenPunkt(UUID id, CADPoint position, double hoeheMm)
    : id(id)
    , position(position)
    , hoeheMm(hoeheMm) {}

CADGelaendeFlaeche::CADGelaendeFlaeche(UUID id, std::string name, std::vector<CADPoint> umriss,
                                       std::vector<UUID> punktIds)
    : id(id)
    , name(std::move(name))
    , umriss(std::move(umriss))
    , punktIds(std::move(punktIds)) {}

CADGelaende::CADGelaende(UUID id, std::string name, std::optional<UUID> geschossId,
                         std::optional<UUID> ebeneId, std::vector<CADGelaendeHoehenPunkt> punkte,
                         std::vector<CADGelaendeFlaeche> flaechen)
    : id(id)
    , name(std::move(name))
    , geschossId(geschossId)
    , ebeneId(ebeneId)
    , punkte(std::move(punkte))
    , flaechen(std::move(flaechen)) {}

json::JSONValue kodiereJSON(const CADGelaendeHoehenPunkt& p, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(p, punktTabelle(), pfad);
}
CADGelaendeHoehenPunkt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                     std::type_identity<CADGelaendeHoehenPunkt>) {
    // The record types have no default constructor, so the reader is given the type and the table
    // instead of an object to fill.
    return cadjson::dekodiereNeu<CADGelaendeHoehenPunkt>(v, punktTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADGelaendeFlaeche& f, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(f, flaechenTabelle(), pfad);
}
CADGelaendeFlaeche dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<CADGelaendeFlaeche>) {
    return cadjson::dekodiereNeu<CADGelaendeFlaeche>(v, flaechenTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADGelaende& g, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(g, gelaendeTabelle(), pfad);
}
CADGelaende dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADGelaende>) {
    return cadjson::dekodiereNeu<CADGelaende>(v, gelaendeTabelle(), pfad);
}

} // namespace kelvo::cad
