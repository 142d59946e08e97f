/*
 * Converts window identities, frames and remembered entries to JSON and back. The writers cannot
 * report a fault; the readers check each member they use and throw at the first one that does not
 * fit. Every reader receives the path of its value and extends it for its members, so an error
 * names the exact place in nested data. Writers and readers share their key names only by
 * spelling, so both sides have to change together.
 */
#include "KelvoUI/qt/windows/KelvoFensterEintrag.hpp"

#include <cmath>

namespace kelvo::ui::KelvoFensterJSON {

using json::JSONObject;
using json::JSONValue;
using Error = KelvoFensterGedaechtnisError;

namespace {

// The result refers into the given value, which must stay alive while the object is being read.
const JSONObject& objekt(const JSONValue& v, const std::string& pfad) {
    if (const auto* o = v.asObject()) return *o;
    throw Error(Error::Kind::invalidValue, "not an object", pfad);
}

// A missing key is reported at the path of the enclosing object, a bad value at the path of the
// member. With an entry at "fenster", a lacking x gives "fenster.relativ" and the message missing
// "x", while a text in its place gives "fenster.relativ.x".
const JSONValue& pflicht(const JSONObject& o, const char* key, const std::string& pfad) {
    if (const auto* v = o.get(key)) return *v;
    throw Error(Error::Kind::missingKey, std::string("missing \"") + key + "\"", pfad);
}

std::string text(const JSONValue& v, const std::string& pfad) {
    if (const auto* s = v.asString()) return *s;
    throw Error(Error::Kind::invalidValue, "not a string", pfad);
}

bool wahrheit(const JSONValue& v, const std::string& pfad) {
    if (auto b = v.boolValue()) return *b;
    throw Error(Error::Kind::invalidValue, "not a boolean", pfad);
}

// A frame that cannot be placed is no frame: non-finite numbers fail like missing ones.
double zahl(const JSONValue& v, const std::string& pfad) {
    const auto* n = v.asNumber();
    // A value that is no number and a number that does not convert to a double both end up empty
    // here and fail in the same check.
    const auto d = n ? n->parsedDouble() : std::nullopt;
    if (!d || !std::isfinite(*d)) throw Error(Error::Kind::invalidValue, "not a finite number", pfad);
    return *d;
}

} // namespace

JSONValue ansicht(const KelvoFensterAnsicht& a) {
    JSONObject o;
    o.set("art", JSONValue(a.art));
    // Absent optionals are left out instead of written as null, because the reader accepts a
    // missing key but demands a string or boolean once the key is there.
    if (a.parameter) o.set("parameter", JSONValue(*a.parameter));
    o.set("kennung", JSONValue(a.kennung.uuidString()));
    if (a.loest) o.set("loest", JSONValue(*a.loest));
    return JSONValue(std::move(o));
}

JSONValue rahmen(const KelvoRechteck& r) {
    return JSONValue(JSONObject{{"x", JSONValue::number(r.x)},
                                {"y", JSONValue::number(r.y)},
                                {"width", JSONValue::number(r.width)},
                                {"height", JSONValue::number(r.height)}});
}

JSONValue eintrag(const KelvoFensterEintrag& e) {
    // Both frames are stored, the one relative to the screen and the one in global points, and
    // reading requires both.
    return JSONValue(JSONObject{{"ansicht", ansicht(e.ansicht)},
                                {"bildschirm", JSONValue(e.bildschirm)},
                                {"relativ", rahmen(e.relativ)},
                                {"absolut", rahmen(e.absolut)},
                                {"vollbild", JSONValue(e.vollbild)}});
}

KelvoFensterAnsicht ansichtAus(const JSONValue& v, const std::string& pfad) {
    const auto& o = objekt(v, pfad);
    auto art = text(pflicht(o, "art", pfad), pfad + ".art");
    std::optional<std::string> parameter;
    // Optional means that the key may be missing; a present value of the wrong type still throws
    // and is not treated as absent.
    if (const auto* p = o.get("parameter")) parameter = text(*p, pfad + ".parameter");
    const auto kennung = kelvo::UUID::parse(text(pflicht(o, "kennung", pfad), pfad + ".kennung"));
    // The text may be a proper string and still no UUID, so this second check reports at the same
    // member path.
    if (!kennung) throw Error(Error::Kind::invalidValue, "not a UUID", pfad + ".kennung");
    std::optional<bool> loest;
    if (const auto* l = o.get("loest")) loest = wahrheit(*l, pfad + ".loest");
    return KelvoFensterAnsicht(std::move(art), std::move(parameter), *kennung, loest);
}

KelvoRechteck rahmenAus(const JSONValue& v, const std::string& pfad) {
    const auto& o = objekt(v, pfad);
    // Braces evaluate their elements from left to right, so with several bad members x is reported
    // before y, and y before the sizes.
    return {zahl(pflicht(o, "x", pfad), pfad + ".x"), zahl(pflicht(o, "y", pfad), pfad + ".y"),
            zahl(pflicht(o, "width", pfad), pfad + ".width"),
            zahl(pflicht(o, "height", pfad), pfad + ".height")};
}

KelvoFensterEintrag eintragAus(const JSONValue& v, const std::string& pfad) {
    const auto& o = objekt(v, pfad);
    // Read in field order, so the first fault named is the first field's.
    auto ansicht = ansichtAus(pflicht(o, "ansicht", pfad), pfad + ".ansicht");
    auto bildschirm = text(pflicht(o, "bildschirm", pfad), pfad + ".bildschirm");
    const auto relativ = rahmenAus(pflicht(o, "relativ", pfad), pfad + ".relativ");
    const auto absolut = rahmenAus(pflicht(o, "absolut", pfad), pfad + ".absolut");
    const bool vollbild = wahrheit(pflicht(o, "vollbild", pfad), pfad + ".vollbild");
    // The parts are read into locals first because arguments in parentheses have no fixed order of
    // evaluation; reading them inside this call could change which fault is named first.
    return KelvoFensterEintrag(std::move(ansicht), std::move(bildschirm), relativ, absolut, vollbild);
}

} // namespace kelvo::ui::KelvoFensterJSON
