// One scalar JSON value inside the sync records' free-form maps: a boolean, a 64-bit integer, a double
// or a text, or nothing. Arrays, objects and null read as nothing and never fail.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace kelvo::assets {

struct AnyCodable {
    using Value = std::variant<bool, int64_t, double, std::string>;
    std::optional<Value> value;

    AnyCodable() = default;
    AnyCodable(std::optional<Value> held)
        : value(std::move(held)) {}

    // Boolean, then whole number in range ("3.0" too), then other number, then text; else nothing.
    static AnyCodable fromJSON(const json::JSONValue& json);
    // Nothing is null; throws json::JSONError for a non-finite double.
    json::JSONValue toJSON() const;

    bool operator==(const AnyCodable&) const = default;
};

using AnyCodableMap = std::map<std::string, AnyCodable>;

// Throws AssetDecodingError when the value is no object; members never fail.
AnyCodableMap anyCodableMap(const json::JSONValue& json, std::string_view key);
// Every entry, one without a value as null.
json::JSONValue anyCodableMapJSON(const AnyCodableMap& map);
// Only the entries that hold a value, each as the bare JSON value.
json::JSONValue anyCodableValuesJSON(const AnyCodableMap& map);

} // namespace kelvo::assets
