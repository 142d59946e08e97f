/*
 * Converts between parsed JSON and the one-scalar holder of the free-form maps. Reading passes
 * each member through fromJSON, so a map read fails on a non-object but not on an odd member.
 * Writing goes back through toJSON, and the two map writers differ in how they treat empty
 * holders.
 */
#include "KelvoAssetKit/sync/AnyCodable.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/WholeNumber.hpp"

namespace kelvo::assets {

AnyCodable AnyCodable::fromJSON(const json::JSONValue& json) {
    if (auto b = json.boolValue()) return AnyCodable(Value(*b));
    if (const auto* number = json.asNumber()) {
        // Whole numbers are tried before doubles, so 3.0 is held and written back as the integer
        // 3, while 2.5 goes on to the double.
        if (auto whole = wholeInt64(*number)) return AnyCodable(Value(*whole));
        if (auto real = number->parsedDouble()) return AnyCodable(Value(*real));
        return {};
    }
    if (const auto* text = json.asString()) return AnyCodable(Value(std::string(*text)));
    return {};
}

json::JSONValue AnyCodable::toJSON() const {
    if (!value) return json::JSONValue();
    struct Writer {
        json::JSONValue operator()(bool b) const { return json::JSONValue(b); }
        json::JSONValue operator()(int64_t i) const { return json::JSONValue::integer(i); }
        json::JSONValue operator()(double d) const { return json::JSONValue::number(d); }
        json::JSONValue operator()(const std::string& s) const { return json::JSONValue(s); }
    };
    return std::visit(Writer{}, *value);
}

AnyCodableMap anyCodableMap(const json::JSONValue& json, std::string_view key) {
    const auto* object = json.asObject();
    if (!object) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    AnyCodableMap out;
    object->forEach([&](const json::JSONText& name, const json::JSONValue& member) {
        // A later member of the same name replaces the earlier one.
        out.insert_or_assign(std::string(name), AnyCodable::fromJSON(member));
    });
    return out;
}

json::JSONValue anyCodableMapJSON(const AnyCodableMap& map) {
    json::JSONObject out;
    for (const auto& [name, entry] : map)
        out.set(name, entry.toJSON());
    return json::JSONValue(std::move(out));
}

json::JSONValue anyCodableValuesJSON(const AnyCodableMap& map) {
    json::JSONObject out;
    // Without this test toJSON would write null, and the key would be present instead of absent.
    for (const auto& [name, entry] : map)
        if (entry.value) out.set(name, entry.toJSON());
    return json::JSONValue(std::move(out));
}

} // namespace kelvo::assets
