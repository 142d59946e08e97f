// JSON form of cell hatch patterns and their elements.
#include "KelvoCAD/patterns/CADMuster.hpp"

#include <cmath>

namespace kelvo::cad {

namespace {

// Both ways into a pattern, the public constructor and the JSON reader, pass the cell size through
// here, so the rule that it is above 0 stands once: 250 stays 250, while 0 and -5 both become 100.
double gueltigeZelle(double mm) {
    return mm > 0 ? mm : CADMuster::vorgabeZelleMm; // NaN fails the comparison too
}

// The reader writes straight into the member and does not run the public constructor, so the
// field's own read function has to apply the size rule.
double zelleLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    return gueltigeZelle(cadjson::Codec<double>::dekodiere(v, pfad));
}

// One table serves writing and reading, so a key and its default cannot differ between the two
// directions.
const auto& tabelle() {
    using namespace cadjson;
    // Static because the function returns a reference: the tuple is built on the first call and
    // outlives it.
    static const auto t = std::make_tuple(
        pflicht("id", &CADMuster::id),
        vorgabe(
            "name", &CADMuster::name, +[] { return std::string("Muster"); }),
        Feld<CADMuster, double>{"zellenGroesseMm", &CADMuster::zellenGroesseMm, Lesen::vorgabe,
                                +[] { return CADMuster::vorgabeZelleMm; }, nullptr, &zelleLesen},
        vorgabe(
            "elemente", &CADMuster::elemente, +[] { return std::vector<CADMuster::Element>{}; }));
    return t;
}

const auto& linieTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("von", &CADMuster::Linie::von), pflicht("bis", &CADMuster::Linie::bis));
    return t;
}
const auto& bogenTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(pflicht("zentrum", &CADMuster::Bogen::zentrum),
                                          pflicht("radius", &CADMuster::Bogen::radius),
                                          pflicht("startWinkelGrad", &CADMuster::Bogen::startWinkelGrad),
                                          pflicht("endWinkelGrad", &CADMuster::Bogen::endWinkelGrad));
    return t;
}
const auto& kreisTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(pflicht("zentrum", &CADMuster::Kreis::zentrum),
                                          pflicht("radius", &CADMuster::Kreis::radius));
    return t;
}

// Writes the case's name next to its members in one flat object: a circle gives "art", "zentrum"
// and "radius". A case's table must not use the key "art" itself, or the copy below would set it
// again.
template <typename R, typename T>
json::JSONValue mitArt(std::string_view art, const R& r, const T& t, const JSONPfad& p) {
    json::JSONObject o;
    o.set("art", json::JSONValue(art));
    // Held in a local so that the object walked on the next line stays alive during the walk.
    const json::JSONValue rest = cadjson::kodiereObjekt(r, t, p);
    rest.asObject()->forEach([&](const std::string& k, const json::JSONValue& v) { o.set(k, v); });
    return json::JSONValue(std::move(o));
}

} // namespace

CADMuster::CADMuster(UUID id, std::string name, double zellenGroesseMm, std::vector<Element> elemente)
    : id(id)
    , name(std::move(name))
    , zellenGroesseMm(gueltigeZelle(zellenGroesseMm))
    , elemente(std::move(elemente)) {}

CADMuster CADMuster::erstelle(UUID id, std::string name, double zellenGroesseMm,
                              std::vector<Element> elemente) {
    return CADMuster(id, std::move(name), zellenGroesseMm, std::move(elemente));
}

json::JSONValue kodiereJSON(const CADMuster::Element& e, const JSONPfad& pfad) {
    if (const auto* l = std::get_if<CADMuster::Linie>(&e)) return mitArt("linie", *l, linieTabelle(), pfad);
    if (const auto* b = std::get_if<CADMuster::Bogen>(&e)) return mitArt("bogen", *b, bogenTabelle(), pfad);
    // A new alternative in the variant needs its own branch above; without one, std::get throws
    // here.
    return mitArt("kreis", std::get<CADMuster::Kreis>(e), kreisTabelle(), pfad);
}

// The unnamed last parameter only selects the overload, since a return type alone cannot.
CADMuster::Element dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<CADMuster::Element>) {
    const auto& o = cadjson::alsObjekt(v, pfad);
    const json::JSONValue* art = o.get("art");
    const JSONPfad artPfad = pfad.kind("art");
    // A null "art" counts as a missing one. The call must not return, because `art` is
    // dereferenced right after it.
    if (!art || art->isNull())
        cadjson::fehler(CADJSONFehler::Kind::schluesselFehlt, artPfad, "required member \"art\" is missing");
    const auto s = cadjson::stringFuerEnum(*art, artPfad);
    // Every member of a case is required, so the reader overwrites each start value or fails.
    if (s == "linie") {
        CADMuster::Linie l({0, 0}, {0, 0});
        cadjson::dekodiereObjekt(v, l, linieTabelle(), pfad);
        return l;
    }
    if (s == "bogen") {
        CADMuster::Bogen b({0, 0}, 0, 0, 0);
        cadjson::dekodiereObjekt(v, b, bogenTabelle(), pfad);
        return b;
    }
    if (s == "kreis") {
        CADMuster::Kreis k({0, 0}, 0);
        cadjson::dekodiereObjekt(v, k, kreisTabelle(), pfad);
        return k;
    }
    // Reached for any other name; with no return after it, this call has to leave by throwing.
    cadjson::enumUngueltig(artPfad, "CADMuster.Element", s);
}

json::JSONValue kodiereJSON(const CADMuster& m, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(m, tabelle(), pfad);
}
CADMuster dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADMuster>) {
    // The braces zero the cell size, which breaks the above-0 rule until the table has been read
    // into it.
    CADMuster m{};
    cadjson::dekodiereObjekt(v, m, tabelle(), pfad);
    return m;
}

} // namespace kelvo::cad
