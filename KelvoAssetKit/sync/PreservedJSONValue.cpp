/*
 * Converts order-keeping JSON values into a tree of variants and back, and compares such trees.
 * fromJSON and toJSON recurse through arrays and objects; member order and equivalent duplicate
 * names are lost on the way. Equality looks at the kind first and then at the contents, and nested
 * values come back to the same operator. Texts keep the spelling they arrived in, as normal form C
 * serves only as a key for matching names.
 */
#include "KelvoAssetKit/sync/PreservedJSONValue.hpp"

#include "KelvoAssetKit/sync/WholeNumber.hpp"
#include "KelvoPlatform/UnicodeNormalization.hpp"

#include <charconv>

namespace kelvo::assets {

PreservedJSONValue PreservedJSONValue::fromJSON(const json::JSONValue& json) {
    PreservedJSONValue out;
    switch (json.kind()) {
    // Nothing to set, since a new value already holds Null.
    case json::JSONValue::Kind::null:
        break;
    case json::JSONValue::Kind::boolean:
        out.value = *json.boolValue();
        break;
    case json::JSONValue::Kind::number: {
        const auto& number = *json.asNumber();
        // The integer is tried first because a double cannot hold every whole number above 2^53
        // exactly. A number such as 2.5 has no int64_t and becomes a double.
        if (auto whole = wholeInt64(number))
            out.value = *whole;
        else
            out.value = number.doubleValue();
        break;
    }
    case json::JSONValue::Kind::string:
        out.value = std::string(*json.asString());
        break;
    case json::JSONValue::Kind::array: {
        Array elements;
        elements.reserve(json.asArray()->size());
        for (const auto& element : *json.asArray())
            elements.push_back(fromJSON(element));
        out.value = std::move(elements);
        break;
    }
    case json::JSONValue::Kind::object: {
        Object members;
        // Names are texts: two that are canonically equivalent are one name, which keeps its first
        // spelling and its last value (a name repeated byte for byte has already done so in the parser).
        std::map<std::string, std::string> spellings;
        json.asObject()->forEach([&](const json::JSONText& name, const json::JSONValue& member) {
            // If "é" comes first as one code point and then as "e" with a combining accent, both
            // give the same key in `spellings`. The second member therefore lands under the first
            // spelling and replaces its value, where a plain insert would leave two members.
            const auto spelling =
                spellings.try_emplace(platform::UnicodeNormalization::nfc(name), std::string(name)).first;
            members.insert_or_assign(spelling->second, fromJSON(member));
        });
        out.value = std::move(members);
        break;
    }
    }
    return out;
}

json::JSONValue PreservedJSONValue::toJSON() const {
    // Has an overload for each alternative of the variant, because std::visit must be able to call
    // it with any of them.
    struct Writer {
        json::JSONValue operator()(bool b) const { return json::JSONValue(b); }
        // Since fromJSON turns 2.0 into an int64_t, it is written back as the integer 2.
        json::JSONValue operator()(int64_t i) const { return json::JSONValue::integer(i); }
        json::JSONValue operator()(double d) const { return json::JSONValue::number(d); }
        json::JSONValue operator()(const std::string& s) const { return json::JSONValue(s); }
        json::JSONValue operator()(const Array& elements) const {
            json::JSONArray out;
            out.reserve(elements.size());
            for (const auto& element : elements)
                out.push_back(element.toJSON());
            return json::JSONValue(std::move(out));
        }
        json::JSONValue operator()(const Object& members) const {
            json::JSONObject out;
            out.reserve(members.size());
            for (const auto& [name, member] : members)
                out.set(name, member.toJSON());
            return json::JSONValue(std::move(out));
        }
        json::JSONValue operator()(Null) const { return json::JSONValue(); }
    };
    return std::visit(Writer{}, value);
}

bool PreservedJSONValue::operator==(const PreservedJSONValue& other) const {
    // Must come first: the std::get calls below would throw std::bad_variant_access if the other
    // value held a different alternative.
    if (value.index() != other.value.index()) return false;
    struct Equal {
        const PreservedJSONValue& other;
        bool operator()(bool b) const { return b == std::get<bool>(other.value); }
        bool operator()(int64_t i) const { return i == std::get<int64_t>(other.value); }
        bool operator()(double d) const { return d == std::get<double>(other.value); }
        bool operator()(const std::string& s) const {
            return platform::UnicodeNormalization::canonicallyEqual(s, std::get<std::string>(other.value));
        }
        // The vector comparison checks the lengths and then calls this operator for each pair, so
        // order counts in arrays.
        bool operator()(const Array& a) const { return a == std::get<Array>(other.value); }
        bool operator()(const Object& o) const {
            // Member names compare as texts do, canonically.
            const auto& theirs = std::get<Object>(other.value);
            // The loop below walks only the members of `o`, so without this check {"a":1} would
            // equal {"a":1,"b":2}.
            if (o.size() != theirs.size()) return false;
            // Holds pointers to spare copying whole subtrees; they stay valid because `other` is
            // not changed during the call.
            std::map<std::string, const PreservedJSONValue*> byName;
            for (const auto& [name, member] : theirs)
                byName.emplace(platform::UnicodeNormalization::nfc(name), &member);
            for (const auto& [name, member] : o) {
                const auto match = byName.find(platform::UnicodeNormalization::nfc(name));
                if (match == byName.end() || !(member == *match->second)) return false;
            }
            return true;
        }
        bool operator()(Null) const { return true; }
    };
    return std::visit(Equal{other}, value);
}

PreservedJSONCodingKey::PreservedJSONCodingKey(int64_t index)
    : intValue(index) {
    // The longest text, -9223372036854775808, has 20 characters, so to_chars cannot run out of
    // room. It writes no terminator, which is why the text is taken up to the returned end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    stringValue.assign(digits, end);
}

} // namespace kelvo::assets
