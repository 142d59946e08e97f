// Gables: field tables, JSON form and the document's gables.
#include "KelvoCAD/model/CADGiebel.hpp"

#include "KelvoCAD/model/CADListenZugriff.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo::cad {

namespace {
// Used for writing and comparing openings; their reader lists the same five keys itself, so a
// change of key has to be made in both places.
const auto& oeffnungsTabelle() {
    using namespace cadjson;
    using O = CADGiebel::Oeffnung;
    static const auto t = std::make_tuple(pflicht("id", &O::id), pflicht("wMitte", &O::wMitte),
                                          pflicht("bruestung", &O::bruestung), pflicht("breite", &O::breite),
                                          pflicht("hoehe", &O::hoehe));
    return t;
}

// "seite" is an integer, which the shared codecs do not cover; it is coded between these two tables.
const auto& tabelleVorSeite() {
    using namespace cadjson;
    using G = CADGiebel;
    static const auto t = std::make_tuple(pflicht("id", &G::id), pflicht("dachId", &G::dachId),
                                          pflicht("ebeneId", &G::ebeneId), pflicht("name", &G::name));
    return t;
}
// Holds what follows "seite" in the stored order. A new member belongs in this table or the one
// before according to its place relative to "seite", and in the reader at the same place.
const auto& tabelleNachSeite() {
    using namespace cadjson;
    using G = CADGiebel;
    static const auto t = std::make_tuple(pflicht("stil", &G::stil), pflicht("oeffnungen", &G::oeffnungen));
    return t;
}

// Takes the exact integer first and falls back to a floating-point reading. "-1" is taken by the
// first branch; "1e0" parses to 1.0, equals its truncation and gives 1; "1.5" truncates to 1,
// differs and is an error. 3000000000 exceeds int in both branches and ends in the same error. The
// function relies on typFalsch and fehler not returning: n is dereferenced after the one, and no
// return follows the other.
int seiteLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* n = v.asNumber();
    if (!n) cadjson::typFalsch(pfad, "an integer", v);
    if (const auto i = n->intValue();
        i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
        return static_cast<int>(*i);
    // Integral values written with a fraction or exponent ("1.0", "1e0") are accepted.
    const auto d = n->parsedDouble();
    // The range is checked before the cast, since converting a double that does not fit into int
    // is undefined behaviour.
    if (d && std::isfinite(*d) && std::trunc(*d) == *d && std::abs(*d) <= std::numeric_limits<int>::max())
        return static_cast<int>(*d);
    cadjson::fehler(CADJSONFehler::Kind::wertUngueltig, pfad, "the number " + n->literal + " is no integer");
}
} // namespace

CADGiebel::Oeffnung::Oeffnung(UUID id, double wMitte, double bruestung, double breite, double hoehe)
    : id(id)
    , wMitte(wMitte)
    , bruestung(bruestung)
    , breite(breite)
    , hoehe(hoehe) {}

bool CADGiebel::Oeffnung::operator==(const Oeffnung& o) const {
    return cadjson::gleich(*this, o, oeffnungsTabelle());
}

CADGiebel::CADGiebel(UUID id, UUID dachId, UUID ebeneId, std::string name, int seite, Stil stil,
                     std::vector<Oeffnung> oeffnungen)
    : id(id)
    , dachId(dachId)
    , ebeneId(ebeneId)
    , name(std::move(name))
    , seite(seite < 0 ? -1 : 1)
    , stil(stil)
    , oeffnungen(std::move(oeffnungen)) {}

// seite stands in neither table and has to be compared by hand. The raw numbers are compared, so a
// gable decoded with −3 differs from one constructed with −3, which holds −1.
bool CADGiebel::operator==(const CADGiebel& o) const {
    return cadjson::gleich(*this, o, tabelleVorSeite()) && seite == o.seite &&
           cadjson::gleich(*this, o, tabelleNachSeite());
}

json::JSONValue kodiereJSON(const CADGiebel::Oeffnung& o, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(o, oeffnungsTabelle(), pfad);
}
CADGiebel::Oeffnung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                  std::type_identity<CADGiebel::Oeffnung>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    const double wMitte = pflichtGlied<double>(o, "wMitte", pfad);
    const double bruestung = pflichtGlied<double>(o, "bruestung", pfad);
    const double breite = pflichtGlied<double>(o, "breite", pfad);
    const double hoehe = pflichtGlied<double>(o, "hoehe", pfad);
    return CADGiebel::Oeffnung(id, wMitte, bruestung, breite, hoehe);
}

json::JSONValue kodiereJSON(const CADGiebel& g, const JSONPfad& pfad) {
    json::JSONObject o;
    // The fold over the comma operator runs strictly left to right, so members are set in table
    // order, with "seite" between the two groups.
    std::apply([&](const auto&... f) { (cadjson::kodiereFeld(o, g, f, pfad), ...); }, tabelleVorSeite());
    o.set("seite", json::JSONValue(json::JSONNumber::fromInt(g.seite)));
    std::apply([&](const auto&... f) { (cadjson::kodiereFeld(o, g, f, pfad), ...); }, tabelleNachSeite());
    return json::JSONValue(std::move(o));
}

CADGiebel dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADGiebel>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    // One member after the other, so that the first one wrong in the stored order is the one named.
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    const UUID dachId = pflichtGlied<UUID>(o, "dachId", pfad);
    const UUID ebeneId = pflichtGlied<UUID>(o, "ebeneId", pfad);
    std::string name = pflichtGlied<std::string>(o, "name", pfad);
    const json::JSONValue* s = o.get("seite");
    // A null counts as missing. fehler must not return here either, because s is dereferenced
    // next.
    if (!s || s->isNull())
        fehler(CADJSONFehler::Kind::schluesselFehlt, pfad.kind("seite"),
               "required member \"seite\" is missing");
    const int seite = seiteLesen(*s, pfad.kind("seite"));
    const auto stil = pflichtGlied<CADGiebel::Stil>(o, "stil", pfad);
    auto oeffnungen = pflichtGlied<std::vector<CADGiebel::Oeffnung>>(o, "oeffnungen", pfad);
    // The 1 passed for seite is overwritten below. Passing the stored number instead would send it
    // through the constructor's normalisation: a stored 0 would become 1 and −3 would become −1,
    // and writing the document again would change it.
    CADGiebel g(id, dachId, ebeneId, std::move(name), 1, stil, std::move(oeffnungen));
    // Decoding keeps the stored number; only a gable made anew is normalised.
    g.seite = seite;
    return g;
}

std::vector<CADGiebel> alleGiebel(const CADDocument& dokument) {
    return listenzugriff::alle<CADGiebel>(dokument.giebel);
}

std::optional<CADGiebel> giebel(const CADDocument& dokument, const UUID& id) {
    // The gable is moved out of the temporary list, not out of the document.
    for (CADGiebel& g : alleGiebel(dokument))
        if (g.id == id) return std::move(g);
    return std::nullopt;
}

std::vector<CADGiebel> giebelZuDach(const CADDocument& dokument, const UUID& dachId) {
    std::vector<CADGiebel> alle = alleGiebel(dokument);
    // Works on the list returned by value, so the document keeps its gables; std::erase_if
    // preserves the order of those that remain. A roof without gables gives an empty list.
    std::erase_if(alle, [&](const CADGiebel& g) { return !(g.dachId == dachId); });
    return alle;
}

} // namespace kelvo::cad
