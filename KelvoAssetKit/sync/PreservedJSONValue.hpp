// Any JSON value as a tree, for records that keep members they do not know and write them back.
// Unlike the order-keeping JSON values, integers stand apart from other numbers ("2.0" is the
// integer 2) and objects are unordered maps that compare regardless of member order.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kelvo::assets {

struct PreservedJSONValue {
    using Array = std::vector<PreservedJSONValue>;
    using Object = std::map<std::string, PreservedJSONValue>;
    using Null = std::monostate;
    // Index order is the order of the cases: bool, int, double, string, array, object, null.
    std::variant<bool, int64_t, double, std::string, Array, Object, Null> value{Null{}};

    static PreservedJSONValue fromJSON(const json::JSONValue& json);
    // Objects in the map's order; throws json::JSONError for a non-finite double.
    json::JSONValue toJSON() const;

    // Doubles numerically (NaN equals nothing), texts and member names as canonically equivalent,
    // objects whatever the order; an int never equals a double.
    bool operator==(const PreservedJSONValue& other) const;
};

// A member name of a record's JSON object, also one built from an integer (its decimal text).
struct PreservedJSONCodingKey {
    std::string stringValue;
    std::optional<int64_t> intValue;

    explicit PreservedJSONCodingKey(std::string name)
        : stringValue(std::move(name)) {}
    explicit PreservedJSONCodingKey(int64_t index);
};

} // namespace kelvo::assets
