#include "KelvoUI/qt/windows/KelvoFensterEintrag.hpp"

#include <cmath>

namespace kelvo::ui::KelvoFensterJSON {

using json::JSONObject;
using json::JSONValue;
using Error = KelvoFensterGedaechtnisError;

namespace {

const JSONObject& objekt(const JSONValue& v, const std::string& pfad) {
    if (const auto* o = v.asObject()) return *o;
    throw Error(Error::Kind::invalidValue, "not an object", pfad);
}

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
    const auto d = n ? n->parsedDouble() : std::nullopt;
    if (!d || !std::isfinite(*d)) throw Error(Error::Kind::invalidValue, "not a finite number", pfad);
    return *d;
}

} // namespace

JSONValue ansicht(const KelvoFensterAnsicht& a) {
    JSONObject o;
    o.set("art", JSONValue(a.art));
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
    return JSONValue(JSONObject{{"ansicht", ansicht(e.ansicht)},
                                {"bildschirm", JSONValue(e.bildschirm)},
                                {"relativ", rahmen(e.relativ)},
                                {"absolut", rahmen(e.absolut)},
                                {"vollbild", JSONValue(e.vollbild)}});
}

KelvoFensterAnsicht ansichtAus(const JSONValue& v, const std::string& pfad) {
    const auto& o = objekt(v, pfad);
    KelvoFensterAnsicht a;
    a.art = text(pflicht(o, "art", pfad), pfad + ".art");
    if (const auto* p = o.get("parameter")) a.parameter = text(*p, pfad + ".parameter");
    const auto kennung = kelvo::UUID::parse(text(pflicht(o, "kennung", pfad), pfad + ".kennung"));
    if (!kennung) throw Error(Error::Kind::invalidValue, "not a UUID", pfad + ".kennung");
    a.kennung = *kennung;
    if (const auto* l = o.get("loest")) a.loest = wahrheit(*l, pfad + ".loest");
    return a;
}

KelvoRechteck rahmenAus(const JSONValue& v, const std::string& pfad) {
    const auto& o = objekt(v, pfad);
    return {zahl(pflicht(o, "x", pfad), pfad + ".x"), zahl(pflicht(o, "y", pfad), pfad + ".y"),
            zahl(pflicht(o, "width", pfad), pfad + ".width"),
            zahl(pflicht(o, "height", pfad), pfad + ".height")};
}

KelvoFensterEintrag eintragAus(const JSONValue& v, const std::string& pfad) {
    const auto& o = objekt(v, pfad);
    KelvoFensterEintrag e;
    e.ansicht = ansichtAus(pflicht(o, "ansicht", pfad), pfad + ".ansicht");
    e.bildschirm = text(pflicht(o, "bildschirm", pfad), pfad + ".bildschirm");
    e.relativ = rahmenAus(pflicht(o, "relativ", pfad), pfad + ".relativ");
    e.absolut = rahmenAus(pflicht(o, "absolut", pfad), pfad + ".absolut");
    e.vollbild = wahrheit(pflicht(o, "vollbild", pfad), pfad + ".vollbild");
    return e;
}

} // namespace kelvo::ui::KelvoFensterJSON
