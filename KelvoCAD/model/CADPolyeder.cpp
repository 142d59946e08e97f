/*
 * Implements a polyhedron record whose facets name their corners by position in one shared vertex
 * list, so removing or reordering vertices changes what the loops mean. Reading runs in two
 * stages: the facet decoder refuses indices that are negative or too big for an int, then the
 * polyhedron decoder, which knows the vertex count, refuses those past the end. Writing and
 * reading share one field table. A record built through the constructor gets no such check;
 * indizesGueltig answers that question for it.
 */
#include "KelvoCAD/model/CADPolyeder.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace kelvo::cad {

namespace {

// Indexed by the numeric value of Kind, so the order has to follow the enumerators: entartung has
// the value 1 and finds its text at position 1. The message key, rawValue and fromRawValue all
// depend on this.
constexpr std::array<std::string_view, 3> fehlerNamen{"elementFehlt", "entartung", "lochNichtEinfach"};

} // namespace

CADPolyeder::CADTopoFehler::CADTopoFehler(Kind kind)
    : KelvoError("cadTopology", kind,
                 "cad.topo.fehler." + std::string(fehlerNamen[static_cast<size_t>(kind)]))
    , kind(kind) {}

std::string_view CADPolyeder::CADTopoFehler::rawValue() const {
    return fehlerNamen[static_cast<size_t>(kind)];
}

std::optional<CADPolyeder::CADTopoFehler::Kind>
CADPolyeder::CADTopoFehler::fromRawValue(std::string_view text) {
    // The position found is the enumerator's value. The match is exact, so "Entartung" with a
    // capital gives nullopt.
    for (size_t i = 0; i < fehlerNamen.size(); ++i)
        if (fehlerNamen[i] == text) return static_cast<Kind>(i);
    return std::nullopt;
}

CADPolyeder::CADPolyeder(UUID id, UUID geschossId, UUID ebeneId, std::string name,
                         std::vector<CADPoint3D> vertices, std::vector<Facette> facetten)
    : id(id)
    , geschossId(geschossId)
    , ebeneId(ebeneId)
    , name(std::move(name))
    , vertices(std::move(vertices))
    , facetten(std::move(facetten)) {}

CADPoint3D CADMeshRaster::schweissPunkt(const CADPoint3D& p) {
    // Scales to tenths, rounds and scales back: 12.34 becomes 123.4, then 123, then 12.3, while
    // -0.25 becomes -0.3.
    auto raster = [](double v) { return std::round(v * 10) / 10; };
    return {raster(p.x), raster(p.y), raster(p.z)};
}

bool CADPolyeder::indizesGueltig() const {
    // Checks the range only: a loop that is empty or repeats an index passes, and so does a
    // polyhedron without facets.
    const int n = static_cast<int>(vertices.size());
    for (const auto& f : facetten)
        for (int i : f.schleife)
            if (i < 0 || i >= n) return false;
    return true;
}

CADPoint3D CADPolyeder::schwerpunkt() const {
    // Without this, n would be 0 below and the result not a number.
    if (vertices.empty()) return {};
    CADPoint3D s;
    for (const auto& v : vertices)
        s = {s.x + v.x, s.y + v.y, s.z + v.z};
    const double n = static_cast<double>(vertices.size());
    return {s.x * (1.0 / n), s.y * (1.0 / n), s.z * (1.0 / n)};
}

// --- JSON ---

namespace {

UUID neueId() {
    return UUID::generate();
}

const auto& polyederTabelle() {
    using namespace cadjson;
    using P = CADPolyeder;
    // The ids get a function instead of a value because the table is built only once: a value made
    // here would be handed to every record that lacks an id.
    static const auto t =
        std::make_tuple(vorgabe("id", &P::id, neueId), vorgabe("geschossId", &P::geschossId, neueId),
                        vorgabe("ebeneId", &P::ebeneId, neueId),
                        vorgabe("name", &P::name, [] { return std::string("Polyeder"); }),
                        vorgabe("vertices", &P::vertices, [] { return std::vector<CADPoint3D>{}; }),
                        vorgabe("facetten", &P::facetten, [] { return std::vector<P::Facette>{}; }));
    return t;
}

} // namespace

json::JSONValue kodiereJSON(const CADPolyeder::Facette& f, const JSONPfad&) {
    json::JSONArray schleife;
    schleife.reserve(f.schleife.size());
    for (int i : f.schleife)
        schleife.push_back(json::JSONValue::integer(i));
    return json::JSONValue(json::JSONObject{{"schleife", json::JSONValue(std::move(schleife))}});
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPolyeder::Facette& f) {
    const auto& o = cadjson::alsObjekt(v, pfad);
    const JSONPfad sp = pfad.kind("schleife");
    const json::JSONValue* s = o.get("schleife");
    if (s == nullptr || s->isNull())
        cadjson::fehler(CADJSONFehler::Kind::schluesselFehlt, sp, "required member \"schleife\" is missing");
    // The caller's facet may already hold a loop; appending to it would mix old and new indices.
    f.schleife.clear();
    const auto& a = cadjson::alsArray(*s, sp);
    for (size_t k = 0; k < a.size(); ++k) {
        const int64_t i = cadjson::Codec<int64_t>::dekodiere(a[k], sp.element(k));
        // Tested while still 64 bits wide, since the narrowing below could turn a huge index into
        // a valid-looking one.
        if (i < 0 || i > std::numeric_limits<int>::max())
            cadjson::fehler(CADJSONFehler::Kind::wertUngueltig, sp.element(k), "vertex index out of range");
        f.schleife.push_back(static_cast<int>(i));
    }
}

json::JSONValue kodiereJSON(const CADPolyeder& p, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(p, polyederTabelle(), pfad);
}

CADPolyeder dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADPolyeder>) {
    // The table sets every member, a missing one to its default.
    CADPolyeder p(UUID(), UUID(), UUID(), {}, {}, {});
    cadjson::dekodiereObjekt(v, p, polyederTabelle(), pfad);
    // The upper bound can only be tested here, once the vertices are read: with 4 vertices the
    // index 3 passes and 4 fails, and the error path names the facet and the place in its loop.
    const int n = static_cast<int>(p.vertices.size());
    for (size_t f = 0; f < p.facetten.size(); ++f)
        for (size_t k = 0; k < p.facetten[f].schleife.size(); ++k)
            if (p.facetten[f].schleife[k] >= n)
                cadjson::fehler(CADJSONFehler::Kind::wertUngueltig,
                                pfad.kind("facetten").element(f).kind("schleife").element(k),
                                "vertex index out of range");
    return p;
}

} // namespace kelvo::cad
