// JSON form of a saved view state.
#include "KelvoCAD/controller/CADAnsichtszustand.hpp"

#include <vector>

namespace kelvo::cad {

namespace {
// A set iterates in ascending order, so equal sets give the same array whatever the order of
// insertion.
json::JSONValue kodiereMenge(const std::set<UUID>& m, const JSONPfad& pfad) {
    return cadjson::Codec<std::vector<UUID>>::kodiere(std::vector<UUID>(m.begin(), m.end()), pfad);
}

// A missing key and an explicit null are the same error, reported at the key's own path. An empty
// array is valid and gives an empty set; repeated ids collapse into one.
std::set<UUID> dekodiereMenge(const json::JSONObject& o, std::string_view name, const JSONPfad& pfad) {
    const JSONPfad kind = pfad.kind(name);
    const auto* v = o.get(name);
    if (!v || v->isNull()) cadjson::fehler(CADJSONFehler::Kind::schluesselFehlt, kind, "fehlt");
    const auto liste = cadjson::Codec<std::vector<UUID>>::dekodiere(*v, kind);
    return {liste.begin(), liste.end()};
}

// Treats a missing key or null as dekodiereMenge does; what the value itself must look like is
// left to the codec of T.
template <typename T> T pflichtWert(const json::JSONObject& o, std::string_view name, const JSONPfad& pfad) {
    const JSONPfad kind = pfad.kind(name);
    const auto* v = o.get(name);
    if (!v || v->isNull()) cadjson::fehler(CADJSONFehler::Kind::schluesselFehlt, kind, "fehlt");
    return cadjson::Codec<T>::dekodiere(*v, kind);
}
} // namespace

// The four keys must match those read by dekodiereJSON, which requires each of them. Empty sets
// are therefore written as well, not left out.
json::JSONValue kodiereJSON(const CADAnsichtszustand& a, const JSONPfad& pfad) {
    json::JSONObject o;
    o.set("id", cadjson::Codec<UUID>::kodiere(a.id, pfad.kind("id")));
    o.set("name", json::JSONValue(a.name));
    o.set("sichtbareEbenen", kodiereMenge(a.sichtbareEbenen, pfad.kind("sichtbareEbenen")));
    o.set("ausgeblendeteGeschosse",
          kodiereMenge(a.ausgeblendeteGeschosse, pfad.kind("ausgeblendeteGeschosse")));
    return json::JSONValue(std::move(o));
}

// The unnamed last parameter carries no data; it selects this overload, since overloads cannot
// differ by return type alone.
CADAnsichtszustand dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<CADAnsichtszustand>) {
    const auto& o = cadjson::alsObjekt(v, pfad);
    auto id = pflichtWert<UUID>(o, "id", pfad);
    auto name = pflichtWert<std::string>(o, "name", pfad);
    auto ebenen = dekodiereMenge(o, "sichtbareEbenen", pfad);
    auto geschosse = dekodiereMenge(o, "ausgeblendeteGeschosse", pfad);
    return {id, std::move(name), std::move(ebenen), std::move(geschosse)};
}

} // namespace kelvo::cad
