/*
 * Reads typed members out of a JSON object and reports failures as StyledTextError with the
 * member's path. Required accessors fetch through pflicht, optional ones through optional, and
 * both hand the value to the same converters, so type rules do not differ between them. Nested
 * readers are given a path built with pfad and elementPfad, which is how an error deep inside
 * names its full position.
 */
#include "KelvoUI/text/TextJSONLeser.hpp"

#include <cmath>

#include "KelvoPlatform/UnicodeNormalization.hpp"

namespace kelvo::ui {

using Kind = StyledTextError::Kind;

// Keeps a pointer into wert, so wert must outlive the reader. The check in the body lets all
// accessors use objekt_ without testing it again.
TextJSONLeser::TextJSONLeser(const json::JSONValue& wert, std::string pfad)
    : objekt_(wert.asObject())
    , pfad_(std::move(pfad)) {
    if (objekt_ == nullptr)
        throw StyledTextError(
            Kind::notAnObject,
            (pfad_.empty() ? std::string("the value") : "\"" + pfad_ + "\"") + " is not an object", pfad_);
}

// Under "frame" the key "columns" gives "frame.columns"; at the root, where the path is empty,
// just "columns".
std::string TextJSONLeser::pfad(std::string_view key) const {
    return pfad_.empty() ? std::string(key) : pfad_ + "." + std::string(key);
}

std::string TextJSONLeser::elementPfad(const std::string& pfad, std::size_t index) {
    return pfad + "[" + std::to_string(index) + "]";
}

// Always throws. Callers rely on this and dereference the tested pointer or optional right after
// the call.
void TextJSONLeser::falscherTyp(const std::string& pfad, std::string_view erwartet) {
    throw StyledTextError(Kind::wrongType, "\"" + pfad + "\" is not " + std::string(erwartet), pfad);
}

// A missing key and an explicit null are the same here; pflicht tells them apart with two error
// kinds.
const json::JSONValue* TextJSONLeser::optional(std::string_view key) const {
    const json::JSONValue* wert = objekt_->get(key);
    if (wert == nullptr || wert->isNull()) return nullptr;
    return wert;
}

const json::JSONValue& TextJSONLeser::pflicht(std::string_view key) const {
    const json::JSONValue* wert = objekt_->get(key);
    if (wert == nullptr)
        throw StyledTextError(Kind::missingKey, "\"" + pfad(key) + "\" is missing", pfad(key));
    if (wert->isNull()) throw StyledTextError(Kind::nullValue, "\"" + pfad(key) + "\" is null", pfad(key));
    return *wert;
}

namespace {

std::string textAus(const json::JSONValue& wert, const std::string& pfad) {
    const auto* t = wert.asString();
    if (t == nullptr) TextJSONLeser::falscherTyp(pfad, "a string");
    return *t;
}

double zahlAus(const json::JSONValue& wert, const std::string& pfad) {
    const auto z = wert.doubleValue();
    if (!z) TextJSONLeser::falscherTyp(pfad, "a number");
    return *z;
}

bool flagAus(const json::JSONValue& wert, const std::string& pfad) {
    const auto b = wert.boolValue();
    if (!b) TextJSONLeser::falscherTyp(pfad, "a boolean");
    return *b;
}

std::int64_t ganzAus(const json::JSONValue& wert, const std::string& pfad) {
    // The integer comes first because a double holds whole numbers exactly only up to 2^53:
    // 9007199254740993 would turn into 9007199254740992. The double path then accepts 3.0 as 3 and
    // rejects 2.5 and 1e19.
    if (const auto i = wert.intValue()) return *i;
    const auto z = wert.doubleValue();
    if (!z) TextJSONLeser::falscherTyp(pfad, "a number");
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!std::isfinite(*z) || std::trunc(*z) != *z || *z < -9223372036854775808.0 ||
        *z >= 9223372036854775808.0)
        throw StyledTextError(Kind::notWholeNumber, "\"" + pfad + "\" is not a whole number", pfad);
    return static_cast<std::int64_t>(*z);
}

// A value that is not a string fails as wrongType inside textAus; a string that does not parse
// fails as invalidUUID.
UUID uuidAus(const json::JSONValue& wert, const std::string& pfad) {
    const std::string t = textAus(wert, pfad);
    const auto u = UUID::parse(t);
    if (!u) throw StyledTextError(Kind::invalidUUID, "\"" + pfad + "\" is not a UUID", pfad);
    return *u;
}

} // namespace

std::string TextJSONLeser::text(std::string_view key) const {
    return textAus(pflicht(key), pfad(key));
}
double TextJSONLeser::zahl(std::string_view key) const {
    return zahlAus(pflicht(key), pfad(key));
}
bool TextJSONLeser::flag(std::string_view key) const {
    return flagAus(pflicht(key), pfad(key));
}
std::int64_t TextJSONLeser::ganz(std::string_view key) const {
    return ganzAus(pflicht(key), pfad(key));
}
UUID TextJSONLeser::uuid(std::string_view key) const {
    return uuidAus(pflicht(key), pfad(key));
}

// None stands only for missing or null. A present value of the wrong type still throws, here and
// in the other optional accessors.
std::optional<std::string> TextJSONLeser::optText(std::string_view key) const {
    const json::JSONValue* w = optional(key);
    if (w == nullptr) return std::nullopt;
    return textAus(*w, pfad(key));
}
std::optional<double> TextJSONLeser::optZahl(std::string_view key) const {
    const json::JSONValue* w = optional(key);
    if (w == nullptr) return std::nullopt;
    return zahlAus(*w, pfad(key));
}
std::optional<bool> TextJSONLeser::optFlag(std::string_view key) const {
    const json::JSONValue* w = optional(key);
    if (w == nullptr) return std::nullopt;
    return flagAus(*w, pfad(key));
}
std::optional<std::int64_t> TextJSONLeser::optGanz(std::string_view key) const {
    const json::JSONValue* w = optional(key);
    if (w == nullptr) return std::nullopt;
    return ganzAus(*w, pfad(key));
}
std::optional<UUID> TextJSONLeser::optUUID(std::string_view key) const {
    const json::JSONValue* w = optional(key);
    if (w == nullptr) return std::nullopt;
    return uuidAus(*w, pfad(key));
}

// The tag is appended to the path, so a bad entry "x" under "axes" is reported as "axes.x". An
// empty object gives an empty map.
std::map<std::string, double> TextJSONLeser::achsenAus(const json::JSONValue& wert,
                                                       const std::string& pfad) const {
    const json::JSONObject* o = wert.asObject();
    if (o == nullptr) falscherTyp(pfad, "an object");
    std::map<std::string, double> ergebnis;
    o->forEach([&](const std::string& tag, const json::JSONValue& z) {
        ergebnis[tag] = zahlAus(z, pfad + "." + tag);
    });
    return ergebnis;
}

std::map<std::string, double> TextJSONLeser::achsen(std::string_view key) const {
    return achsenAus(pflicht(key), pfad(key));
}

std::optional<std::map<std::string, double>> TextJSONLeser::optAchsen(std::string_view key) const {
    const json::JSONValue* w = optional(key);
    if (w == nullptr) return std::nullopt;
    return achsenAus(*w, pfad(key));
}

// Null means missing or null in the JSON; an empty array comes back as a valid pointer. The result
// points into the JSON value and lives no longer than it.
const json::JSONArray* TextJSONLeser::optArray(std::string_view key) const {
    const json::JSONValue* w = optional(key);
    if (w == nullptr) return nullptr;
    const json::JSONArray* a = w->asArray();
    if (a == nullptr) falscherTyp(pfad(key), "an array");
    return a;
}

// Refers into the JSON value rather than copying, so the value has to stay alive while the array
// is used.
const json::JSONArray& TextJSONLeser::array(std::string_view key) const {
    const json::JSONArray* a = pflicht(key).asArray();
    if (a == nullptr) falscherTyp(pfad(key), "an array");
    return *a;
}

namespace TextJSON {

// Written in tag order, since the map is sorted; an empty map gives an empty object, not null.
json::JSONValue achsen(const std::map<std::string, double>& werte) {
    json::JSONObject o;
    for (const auto& [tag, wert] : werte)
        o.set(tag, json::JSONValue::number(wert));
    return json::JSONValue(std::move(o));
}

// Compares by canonical equivalence, not bytes: "é" as one code point equals "e" followed by a
// combining acute accent.
bool gleich(std::string_view a, std::string_view b) {
    return platform::UnicodeNormalization::canonicallyEqual(a, b);
}

bool gleichOpt(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a.has_value() != b.has_value()) return false;
    // Presence already matches here, so an empty a means both are empty and equal. None and ""
    // differ.
    return !a || gleich(*a, *b);
}

} // namespace TextJSON

} // namespace kelvo::ui
