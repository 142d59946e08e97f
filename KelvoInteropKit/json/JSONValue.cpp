// Value accessors, the deep merge and the parse error.
#include "JSONValue.hpp"

#include <charconv>

namespace kelvo::json {

namespace {
std::string parseErrorMessage(const std::string& reason, size_t offset) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, offset).ptr;
    return reason + " (Byte " + std::string(digits, end) + ")";
}
} // namespace

JSONValue::ParseError::ParseError(std::string reason, size_t offset)
    : std::runtime_error(parseErrorMessage(reason, offset))
    , reason(std::move(reason))
    , offset(offset) {}

std::optional<bool> JSONValue::boolValue() const {
    if (const bool* b = std::get_if<bool>(&value_)) return *b;
    return std::nullopt;
}

std::optional<int64_t> JSONValue::intValue() const {
    if (const JSONNumber* n = asNumber()) return n->intValue();
    return std::nullopt;
}

std::optional<double> JSONValue::doubleValue() const {
    if (const JSONNumber* n = asNumber()) return n->parsedDouble();
    return std::nullopt;
}

std::optional<std::string> JSONValue::stringValue() const {
    if (const JSONText* s = asString()) return s->str();
    return std::nullopt;
}

JSONValue JSONValue::merging(const JSONValue& base, const JSONValue& overlay) {
    const JSONObject* baseObject = base.asObject();
    const JSONObject* overlayObject = overlay.asObject();
    if (baseObject && overlayObject) return JSONValue(baseObject->merging(*overlayObject));
    return overlay;
}

} // namespace kelvo::json
