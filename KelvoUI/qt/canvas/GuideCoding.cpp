/*
 * Turns parsed JSON members into plain C++ values and reports each refusal as a GuidesError
 * carrying the kind and path of the trouble. The member readers all fetch through pflicht, so an
 * absent key is reported as missing before its type is looked at. endlich is the writing
 * counterpart of zahl: both refuse numbers that are not finite.
 */
#include "KelvoUI/qt/canvas/GuideCoding.hpp"

#include <cmath>
#include <limits>

#include "KelvoUI/qt/canvas/GuidesError.hpp"

namespace kelvo::ui::guidecoding {

using json::JSONObject;
using json::JSONValue;

namespace {

// Covers members directly under the root only: "position" becomes "$.position".
std::string pfad(std::string_view key) {
    return "$." + std::string(key);
}

// Never returns, which is why callers may dereference the checked pointer on the very next line.
[[noreturn]] void falscherTyp(std::string_view key, const char* erwartet) {
    throw GuidesError(GuidesError::Kind::typeMismatch, std::string("expected ") + erwartet, pfad(key));
}

} // namespace

const JSONObject& objekt(const JSONValue& wert) {
    const JSONObject* o = wert.asObject();
    if (!o) throw GuidesError(GuidesError::Kind::typeMismatch, "expected an object", "$");
    return *o;
}

const JSONValue& pflicht(const JSONObject& o, std::string_view key) {
    const JSONValue* wert = o.get(key);
    if (!wert) throw GuidesError(GuidesError::Kind::missingKey, "missing key", pfad(key));
    return *wert;
}

double zahl(const JSONObject& o, std::string_view key) {
    const auto* n = pflicht(o, key).asNumber();
    if (!n) falscherTyp(key, "a number");
    // 1e999 reads as infinity; a stored length must be usable geometry.
    const auto d = n->parsedDouble();
    if (!d || !std::isfinite(*d))
        throw GuidesError(GuidesError::Kind::nonFinite, "expected a finite number", pfad(key));
    return *d;
}

int ganzzahl(const JSONObject& o, std::string_view key) {
    const auto* n = pflicht(o, key).asNumber();
    // A value that is not a number and a number without an integer form both end up as nullopt
    // here. The range check then keeps the narrowing cast exact: with a 32-bit int, 2147483648 is
    // refused, not wrapped.
    const auto i = n ? n->intValue() : std::nullopt;
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
        falscherTyp(key, "an integer");
    return static_cast<int>(*i);
}

bool wahrheit(const JSONObject& o, std::string_view key) {
    const JSONValue& wert = pflicht(o, key);
    if (wert.kind() != JSONValue::Kind::boolean) falscherTyp(key, "a boolean");
    return *wert.boolValue();
}

std::string text(const JSONObject& o, std::string_view key) {
    const auto* s = pflicht(o, key).asString();
    if (!s) falscherTyp(key, "a string");
    return *s;
}

JSONValue endlich(double wert, std::string_view key) {
    // JSON has no form for NaN or infinity: writing one would leave a record no reader takes back.
    if (!std::isfinite(wert))
        throw GuidesError(GuidesError::Kind::nonFinite, "a length must be a finite number", pfad(key));
    return JSONValue::number(wert);
}

} // namespace kelvo::ui::guidecoding
