/*
 * Provides the checked steps from which the library's records read and write their JSON. A reader
 * opens a record with object, fetches members with requiredMember or optionalMember and passes
 * each to a converter such as text or uuid. The converters take the key only to name it in the
 * AssetDecodingError they throw, so callers must pass the key they fetched. Nothing is replaced by
 * a default: the first failure ends the reading.
 */
#include "KelvoAssetKit/AssetCoding.hpp"

namespace kelvo::assets {

using json::JSONValue;
using Kind = AssetDecodingError::Kind;

namespace {
std::string describe(Kind kind, const std::string& key) {
    switch (kind) {
    case Kind::notAnObject:
        return "JSON-Objekt erwartet" + (key.empty() ? std::string() : " (" + key + ")");
    case Kind::missingKey:
        return "Schlüssel fehlt: " + key;
    case Kind::wrongType:
        return "Falscher Typ unter: " + key;
    case Kind::unknownCase:
        return "Unbekannter Wert unter: " + key;
    }
    // Reached only if kind holds none of the enumerators. The switch has no default, so a compiler
    // can warn when a new Kind lacks its text.
    return key;
}
} // namespace

// The base class is initialised before the members, so describe and KelvoError still see the full
// key; it is moved only in the last step.
AssetDecodingError::AssetDecodingError(Kind kind, std::string key)
    : KelvoError("assetDecoding", kind, describe(kind, key), key)
    , kind(kind)
    , key(std::move(key)) {}

namespace coding {

// Returns a reference and not a copy, so value has to stay alive while its members are read.
const json::JSONObject& object(const JSONValue& value) {
    const auto* obj = value.asObject();
    if (!obj) throw AssetDecodingError(Kind::notAnObject, "");
    return *obj;
}

const JSONValue* optionalMember(const json::JSONObject& object, std::string_view key) {
    const auto* member = object.get(key);
    return member && !member->isNull() ? member : nullptr;
}

const JSONValue& requiredMember(const json::JSONObject& object, std::string_view key) {
    const auto* member = optionalMember(object, key);
    if (!member) throw AssetDecodingError(Kind::missingKey, std::string(key));
    return *member;
}

std::string text(const JSONValue& value, std::string_view key) {
    const auto* s = value.asString();
    if (!s) throw AssetDecodingError(Kind::wrongType, std::string(key));
    return *s;
}

// A value that is no number and a number for which intValue gives no result fail alike with
// wrongType; nothing is rounded here to make it fit.
int64_t integer(const JSONValue& value, std::string_view key) {
    const auto* n = value.asNumber();
    auto v = n ? n->intValue() : std::nullopt;
    if (!v) throw AssetDecodingError(Kind::wrongType, std::string(key));
    return *v;
}

double real(const JSONValue& value, std::string_view key) {
    const auto* n = value.asNumber();
    auto v = n ? n->parsedDouble() : std::nullopt;
    if (!v) throw AssetDecodingError(Kind::wrongType, std::string(key));
    return *v;
}

bool flag(const JSONValue& value, std::string_view key) {
    auto v = value.boolValue();
    if (!v) throw AssetDecodingError(Kind::wrongType, std::string(key));
    return *v;
}

// Both a value that is not a string and a string that is no UUID end as wrongType, the first
// thrown by text.
UUID uuid(const JSONValue& value, std::string_view key) {
    auto parsed = UUID::parse(text(value, key));
    if (!parsed) throw AssetDecodingError(Kind::wrongType, std::string(key));
    return *parsed;
}

// One bad element fails the whole list and is reported under the list's key without its position:
// ["a", 3] under "tags" gives wrongType for "tags". An empty array is valid.
std::vector<std::string> texts(const JSONValue& value, std::string_view key) {
    const auto* array = value.asArray();
    if (!array) throw AssetDecodingError(Kind::wrongType, std::string(key));
    std::vector<std::string> out;
    out.reserve(array->size());
    for (const auto& element : *array)
        out.push_back(text(element, key));
    return out;
}

// The form is not guessed from the value: a string fails when seconds are expected, and a number
// fails when ISO 8601 text is expected.
AssetTime time(const JSONValue& value, std::string_view key, DateCoding dates) {
    if (dates == DateCoding::secondsSince1970) return timeFromSeconds(real(value, key));
    auto parsed = timeFromISO8601(text(value, key));
    if (!parsed) throw AssetDecodingError(Kind::wrongType, std::string(key));
    return *parsed;
}

// Counterpart of time: seconds become a JSON number, ISO 8601 a JSON string.
JSONValue timeValue(AssetTime time, DateCoding dates) {
    if (dates == DateCoding::secondsSince1970) return JSONValue::number(secondsSince1970(time));
    return JSONValue(iso8601Text(time));
}

JSONValue textsValue(const std::vector<std::string>& texts) {
    json::JSONArray array;
    array.reserve(texts.size());
    for (const auto& t : texts)
        array.emplace_back(t);
    return JSONValue(std::move(array));
}

} // namespace coding
} // namespace kelvo::assets
