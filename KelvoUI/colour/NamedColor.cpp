/*
 * Builds named colours and moves lists of them to and from JSON text. New colours pass through
 * normalize in the constructor, while colours read by fromJSON bypass it, so reading and writing a
 * list does not rewrite its hex texts. The list functions work entry by entry through toJSON and
 * fromJSON.
 */
#include "KelvoUI/colour/NamedColor.hpp"

#include "KelvoUI/colour/HexColor.hpp"
#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui {

namespace {

// Takes one grapheme, which may span several bytes; a longer one cannot be a digit.
bool isHexDigit(const std::string& character) {
    if (character.size() != 1) return false;
    const char c = character[0];
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

NamedColor::NamedColor(UUID id, std::string name, std::string_view hex)
    : id(id)
    , name(std::move(name))
    , hex(normalize(hex)) {}

std::string NamedColor::normalize(std::string_view input) {
    std::string text = GraphemeText::trimmingWhitespaceAndNewlines(input);
    const size_t first = text.find_first_not_of('#');
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of('#') - first + 1);
    // Graphemes, not bytes, decide the length: "äöü" counts as three, is doubled to six and then
    // fails the digit check.
    std::vector<std::string> characters = GraphemeText::graphemes(text);
    if (characters.size() == 3) {
        std::vector<std::string> doubled;
        for (const auto& c : characters) {
            // Each character is doubled in place, so "f00" becomes "ff0000" and not "f00f00".
            doubled.push_back(c);
            doubled.push_back(c);
        }
        characters = std::move(doubled);
    }
    if (characters.size() != 6) return "#000000";
    std::string result = "#";
    for (const auto& c : characters) {
        if (!isHexDigit(c)) return "#000000";
        result += (c[0] >= 'a' && c[0] <= 'f') ? static_cast<char>(c[0] - 'a' + 'A') : c[0];
    }
    return result;
}

DesignTokens::KelvoColor NamedColor::color() const {
    return HexColor::color(hex);
}

json::JSONValue NamedColor::toJSON() const {
    json::JSONObject object;
    object.set("id", json::JSONValue(id.uuidString()));
    object.set("name", json::JSONValue(name));
    object.set("hex", json::JSONValue(hex));
    return json::JSONValue(std::move(object));
}

std::optional<NamedColor> NamedColor::fromJSON(const json::JSONValue& value) {
    const json::JSONObject* object = value.asObject();
    if (object == nullptr) return std::nullopt;
    // A missing member and one of another type both give null, so a single check below covers
    // both.
    auto text = [&](std::string_view key) -> const json::JSONText* {
        const json::JSONValue* member = object->get(key);
        return member == nullptr ? nullptr : member->asString();
    };
    const auto* id = text("id");
    const auto* name = text("name");
    const auto* hex = text("hex");
    if (id == nullptr || name == nullptr || hex == nullptr) return std::nullopt;
    const auto uuid = UUID::parse(*id);
    if (!uuid) return std::nullopt;
    // Passing the stored hex here would send it through normalize; assigning it after construction
    // avoids that.
    NamedColor color(*uuid, *name, "");
    color.hex = *hex; // kept as stored
    return color;
}

std::string NamedColors::encodeList(const std::vector<NamedColor>& colors) {
    json::JSONArray array;
    for (const auto& color : colors)
        array.push_back(color.toJSON());
    return json::JSONValue(std::move(array)).serialized();
}

std::vector<NamedColor> NamedColors::decodeList(std::string_view data) {
    // Only ParseError becomes an empty list; any other exception passes on to the caller.
    try {
        const json::JSONValue value = json::JSONValue::parse(data);
        const json::JSONArray* array = value.asArray();
        if (array == nullptr) return {};
        std::vector<NamedColor> colors;
        for (const auto& entry : *array) {
            auto color = NamedColor::fromJSON(entry);
            if (!color) return {};
            colors.push_back(std::move(*color));
        }
        return colors;
    } catch (const json::JSONValue::ParseError&) {
        return {};
    }
}

} // namespace kelvo::ui
