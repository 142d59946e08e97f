// Codecs of the basic values (numbers, texts, UUIDs, points) and the error texts with member paths.
#include "KelvoCAD/model/CADJSON.hpp"

#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace kelvo::cad {

namespace {
// An empty path is the root, shown as "(document)"; a member gives "waende[3].dicke: " followed by
// the description.
std::string fehlerText(const std::string& pfad, const std::string& beschreibung) {
    return (pfad.empty() ? std::string("(document)") : pfad) + ": " + beschreibung;
}

// "an array" -> "array", "a UUID string" -> "uuid", "a Boolean" -> "boolean".
std::string artWort(std::string_view art) {
    // Only the article and two special names are changed, so "an integer" becomes "integer" and
    // "null" passes through as it is.
    if (art.starts_with("an ")) art.remove_prefix(3);
    if (art.starts_with("a ")) art.remove_prefix(2);
    if (art == "UUID string") return "uuid";
    if (art == "Boolean") return "boolean";
    return std::string(art);
}

// The article is part of the text because typFalsch puts it straight into its sentence; artWort
// strips it for the `gefunden` field.
std::string_view jsonArt(const json::JSONValue& v) {
    switch (v.kind()) {
    case json::JSONValue::Kind::boolean:
        return "a Boolean";
    case json::JSONValue::Kind::number:
        return "a number";
    case json::JSONValue::Kind::string:
        return "a string";
    case json::JSONValue::Kind::array:
        return "an array";
    case json::JSONValue::Kind::object:
        return "an object";
    case json::JSONValue::Kind::null:
        return "null";
    }
    // Reached only if the kind is none of the enumerators above.
    return "a value";
}
} // namespace

// The base is initialised before the members, so fehlerText and KelvoError still read the
// parameters before they are moved from.
CADJSONFehler::CADJSONFehler(Kind kind, std::string pfad, std::string beschreibung)
    : KelvoError("cadJSON", kind, fehlerText(pfad, beschreibung), pfad)
    , kind(kind)
    , pfad(std::move(pfad))
    , beschreibung(std::move(beschreibung)) {}

// Recurses to the root and builds the text from there: "waende", then "waende[3]", then
// "waende[3].dicke". Each `eltern` points to a frame further up the call chain, so text() must run
// while those frames live; the errors below therefore store the finished string.
std::string JSONPfad::text() const {
    std::string vorne = eltern ? eltern->text() : std::string();
    if (istIndex) return vorne + "[" + std::to_string(index) + "]";
    // Only the root has neither parent nor key. An empty member name below a parent still gets its
    // dot.
    if (schluessel.empty() && !eltern) return vorne;
    // No dot at the start: a member directly under the root is just its name.
    if (!vorne.empty()) vorne += ".";
    return vorne + std::string(schluessel);
}

namespace cadjson {

namespace {
// Guards aktuelleAufteilung, which is shared by the whole process; both accessors copy under the
// lock.
std::mutex aufteilungSperre;
Aufteilung aktuelleAufteilung;
} // namespace

Aufteilung aufteilung() {
    const std::lock_guard sperre(aufteilungSperre);
    return aktuelleAufteilung;
}

// Swapping under one lock returns exactly the value replaced, so a caller can put it back
// afterwards.
Aufteilung setzeAufteilung(Aufteilung neu) {
    const std::lock_guard sperre(aufteilungSperre);
    return std::exchange(aktuelleAufteilung, neu);
}

void verteile(std::size_t teile, const std::function<void(std::size_t)>& arbeit, unsigned threads) {
    // The smallest limit wins. With the default split, 10000 entries ask for 10000 / 1536 = 6
    // threads, fewer when there are fewer processors.
    parallelTeile(teile, arbeit, std::min({threads, verfuegbareProzessoren(), maxThreads}));
}

void fehler(CADJSONFehler::Kind kind, const JSONPfad& pfad, std::string beschreibung) {
    throw CADJSONFehler(kind, pfad.text(), std::move(beschreibung));
}

void fehler(CADJSONFehler::Kind kind, const JSONPfad& pfad, std::string beschreibung,
            CADJSONFehler::Anlass anlass, std::string wert) {
    CADJSONFehler f(kind, pfad.text(), std::move(beschreibung));
    // The constructor leaves the cause at `sonstiger`, so it is filled in before the throw.
    f.anlass = anlass;
    f.wert = std::move(wert);
    throw f;
}

// Records the mismatch twice: as a sentence ("expected a UUID string but found null") and as bare
// words ("uuid", "null") for callers that word it themselves.
void typFalsch(const JSONPfad& pfad, std::string_view erwartet, const json::JSONValue& gefunden) {
    CADJSONFehler f(CADJSONFehler::Kind::typFalsch, pfad.text(),
                    "expected " + std::string(erwartet) + " but found " + std::string(jsonArt(gefunden)));
    f.anlass = CADJSONFehler::Anlass::typ;
    f.erwartet = artWort(erwartet);
    f.gefunden = artWort(jsonArt(gefunden));
    throw f;
}

// Gives a reference into v rather than a copy, so v must outlive its use.
const json::JSONObject& alsObjekt(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* o = v.asObject();
    if (!o) typFalsch(pfad, "an object", v);
    return *o;
}

const json::JSONArray& alsArray(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* a = v.asArray();
    if (!a) typFalsch(pfad, "an array", v);
    return *a;
}

// JSON has no literal for NaN or infinity, so the write fails here with the member's path.
json::JSONValue Codec<double>::kodiere(double v, const JSONPfad& pfad) {
    if (!std::isfinite(v)) {
        fehler(CADJSONFehler::Kind::nichtKodierbar, pfad, "the number is not finite and has no JSON form");
    }
    return json::JSONValue::number(v);
}

double Codec<double>::dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* n = v.asNumber();
    if (!n) typFalsch(pfad, "a number", v);
    const auto d = n->parsedDouble();
    // A literal beyond the 64-bit range would become infinite and make the document unsavable.
    if (!d || !std::isfinite(*d)) {
        // "1e400" ends here whether the parse yields nothing or infinity; the error carries the
        // literal as it was written.
        fehler(CADJSONFehler::Kind::wertUngueltig, pfad,
               "the number " + n->literal + " does not fit a 64-bit float",
               CADJSONFehler::Anlass::zahlZuGross, n->literal);
    }
    return *d;
}

std::int64_t Codec<std::int64_t>::dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* n = v.asNumber();
    if (!n) typFalsch(pfad, "an integer", v);
    // Tried before the double, which is exact only up to 2^53: 9007199254740993 would come back as
    // 9007199254740992.
    if (const auto i = n->intValue()) return *i;
    // Second chance for integral literals such as "16.0". The range is checked before the cast
    // because casting an out-of-range double is undefined behaviour.
    const auto d = n->parsedDouble();
    // 2^63 is exact as a double; the range check must exclude it.
    if (d && std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9223372036854775808.0 &&
        *d < 9223372036854775808.0)
        return static_cast<std::int64_t>(*d);
    // 1.5 fails the trunc test and 1e19 the range test; both end here.
    fehler(CADJSONFehler::Kind::wertUngueltig, pfad, "the number " + n->literal + " is not a 64-bit integer",
           CADJSONFehler::Anlass::keineGanzzahl, n->literal);
}

bool Codec<bool>::dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
    // No conversion: 0, 1 and "true" are refused. The check also ensures that boolValue holds a
    // value when it is dereferenced.
    if (v.kind() != json::JSONValue::Kind::boolean) typFalsch(pfad, "a Boolean", v);
    return *v.boolValue();
}

std::string Codec<std::string>::dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* s = v.asString();
    if (!s) typFalsch(pfad, "a string", v);
    return *s;
}

// A value that is no string fails as typFalsch, a string that does not parse as wertUngueltig.
UUID Codec<UUID>::dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* s = v.asString();
    if (!s) typFalsch(pfad, "a UUID string", v);
    const auto u = UUID::parse(*s);
    if (!u)
        fehler(CADJSONFehler::Kind::wertUngueltig, pfad, "invalid UUID string \"" + *s + "\"",
               CADJSONFehler::Anlass::uuid, *s);
    return *u;
}

// The view refers to the string inside v, so it must be used while v lives, as Codec<E> does for
// both lookup and error text.
std::string_view stringFuerEnum(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* s = v.asString();
    if (!s) typFalsch(pfad, "a string", v);
    return *s;
}

void enumUngueltig(const JSONPfad& pfad, std::string_view typ, std::string_view wert) {
    fehler(CADJSONFehler::Kind::wertUngueltig, pfad,
           "cannot read " + std::string(typ) + " from invalid value \"" + std::string(wert) + "\"",
           CADJSONFehler::Anlass::aufzaehlung, std::string(wert));
}

} // namespace cadjson

namespace {
const auto& punktTabelle() {
    using namespace cadjson;
    // Built once on first use and then shared; C++ makes this initialisation thread-safe, which
    // matters as list entries may be decoded on several threads. Table order is also the order of
    // writing and of checking: if both members are missing, the error names x.
    static const auto t = std::make_tuple(pflicht("x", &CADPoint::x), pflicht("y", &CADPoint::y));
    return t;
}
const auto& punkt3DTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(pflicht("x", &CADPoint3D::x), pflicht("y", &CADPoint3D::y),
                                          pflicht("z", &CADPoint3D::z));
    return t;
}
} // namespace

json::JSONValue kodiereJSON(const CADPoint& p, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(p, punktTabelle(), pfad);
}
// Fields are assigned one by one, so when y is bad, p already holds the new x. dekodiereDatensatz
// reads into a local record, which is dropped on failure.
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPoint& p) {
    cadjson::dekodiereObjekt(v, p, punktTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADPoint3D& p, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(p, punkt3DTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPoint3D& p) {
    cadjson::dekodiereObjekt(v, p, punkt3DTabelle(), pfad);
}

json::JSONValue kodiereJSON(const CADRohElement& r, const JSONPfad&) {
    return r.json;
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADRohElement& r) {
    // Called only for its check; it throws before r is touched, so a non-object leaves r as it
    // was.
    cadjson::alsObjekt(v, pfad);
    r.json = v;
}

// Never reports a CADJSONFehler: a non-object, a missing member, a non-string and a malformed UUID
// all give none, so the caller cannot tell them apart.
std::optional<UUID> CADRohElement::uuidFeld(std::string_view name) const {
    const auto* o = json.asObject();
    if (!o) return std::nullopt;
    const auto* m = o->get(name);
    if (!m || !m->asString()) return std::nullopt;
    return UUID::parse(*m->asString());
}

} // namespace kelvo::cad
