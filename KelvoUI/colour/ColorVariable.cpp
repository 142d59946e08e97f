/*
 * Turns colour variable references into JSON objects and back. Writing sets the identifier and
 * source as texts and adds the brand kit only when there is one. Reading passes each member
 * through small helpers that throw ColorVariableError with the offending key, so a reference is
 * returned only once every member present has been decoded.
 */
#include "KelvoUI/colour/ColorVariable.hpp"

namespace kelvo::ui {

namespace {

using Kind = ColorVariableError::Kind;

// Tells an absent key (missingKey) from a value that is not a text (wrongType); the text itself is
// not judged here.
std::string requiredText(const json::JSONObject& object, std::string_view key) {
    const json::JSONValue* member = object.get(key);
    if (member == nullptr)
        throw ColorVariableError(Kind::missingKey, "missing key \"" + std::string(key) + "\"",
                                 std::string(key));
    const auto* text = member->asString();
    if (text == nullptr)
        throw ColorVariableError(Kind::wrongType, "\"" + std::string(key) + "\" is not a text",
                                 std::string(key));
    return *text;
}

UUID identifier(const std::string& text, std::string_view key) {
    const auto uuid = UUID::parse(text);
    if (!uuid)
        throw ColorVariableError(Kind::dataCorrupted, "\"" + std::string(key) + "\" is no UUID",
                                 std::string(key));
    return *uuid;
}

} // namespace

// Must accept exactly the texts rawValue() writes, or stored references no longer read back.
std::optional<ColorVariableSource> colorVariableSourceFromRawValue(std::string_view raw) {
    if (raw == "document") return ColorVariableSource::document;
    if (raw == "brandkit") return ColorVariableSource::brandkit;
    return std::nullopt;
}

std::string_view rawValue(ColorVariableSource source) {
    // Everything but brandkit is written as "document", so a further enumerator needs its own text
    // here and in the parser above.
    return source == ColorVariableSource::brandkit ? "brandkit" : "document";
}

json::JSONValue ColorVariableReference::toJSON() const {
    json::JSONObject object;
    object.set("variableID", json::JSONValue(variableID.uuidString()));
    object.set("source", json::JSONValue(std::string(rawValue(source))));
    if (brandkitID) object.set("brandkitID", json::JSONValue(brandkitID->uuidString()));
    return json::JSONValue(std::move(object));
}

ColorVariableReference ColorVariableReference::fromJSON(const json::JSONValue& value) {
    const json::JSONObject* object = value.asObject();
    if (object == nullptr) throw ColorVariableError(Kind::notAnObject, "reference is not an object", "");
    // Checked first: if the identifier and the source are both bad, the error names "variableID".
    const UUID variableID = identifier(requiredText(*object, "variableID"), "variableID");
    // requiredText() returns by value; binding the result to a const reference keeps it alive to
    // the end of the function.
    const std::string& source = requiredText(*object, "source");
    const auto parsed = colorVariableSourceFromRawValue(source);
    if (!parsed)
        throw ColorVariableError(Kind::dataCorrupted, "unknown colour variable source \"" + source + "\"",
                                 "source");
    ColorVariableReference reference(variableID, *parsed);
    const json::JSONValue* brandkit = object->get("brandkitID");
    // Absent and null both leave brandkitID empty; any other value must be a valid UUID text, even
    // when the source is "document".
    if (brandkit != nullptr && !brandkit->isNull()) {
        const auto* text = brandkit->asString();
        if (text == nullptr)
            throw ColorVariableError(Kind::wrongType, "\"brandkitID\" is not a text", "brandkitID");
        reference.brandkitID = identifier(*text, "brandkitID");
    }
    return reference;
}

} // namespace kelvo::ui
