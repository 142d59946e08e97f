// Parses arbitrary bytes; whatever parses must write as JSON that parses back to the same value.
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using kelvo::json::JSONValue;

namespace {

// Equal except that lenient number literals may have become their strict form.
bool sameAfterWriting(const JSONValue& original, const JSONValue& reread) {
    if (original.kind() != reread.kind()) return false;
    switch (original.kind()) {
    case JSONValue::Kind::number: {
        const auto strict = original.asNumber()->strictLiteral();
        return strict && *strict == reread.asNumber()->literal;
    }
    case JSONValue::Kind::array: {
        const auto& a = *original.asArray();
        const auto& b = *reread.asArray();
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!sameAfterWriting(a[i], b[i])) return false;
        }
        return true;
    }
    case JSONValue::Kind::object: {
        const auto& a = *original.asObject();
        const auto& b = *reread.asObject();
        if (a.keys() != b.keys()) return false;
        for (size_t i = 0; i < a.count(); ++i) {
            if (!sameAfterWriting(a.valueAt(i), b.valueAt(i))) return false;
            if (b.get(a.keyAt(i)) != &b.valueAt(i)) return false;
        }
        return true;
    }
    default:
        return original == reread;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    JSONValue value;
    try {
        value = JSONValue::parse(input);
    } catch (const JSONValue::ParseError& error) {
        if (error.offset > size || error.reason.empty()) std::abort();
        return 0;
    }
    for (bool pretty : {false, true}) {
        const std::string text = value.serialized(pretty);
        const JSONValue reread = JSONValue::parse(text); // throws, and so crashes, if we wrote bad JSON
        if (!sameAfterWriting(value, reread)) std::abort();
        // Once strict, writing is stable byte for byte.
        if (reread.serialized(pretty) != text) std::abort();
    }
    return 0;
}
