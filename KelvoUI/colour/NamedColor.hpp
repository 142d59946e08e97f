// A colour the user has named: identity, display name and six-digit hexadecimal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"

namespace kelvo::ui {

struct NamedColor {
    UUID id;
    std::string name;
    std::string hex; // written directly, it is kept as given

    // Keeps id and name, normalises hex.
    NamedColor(UUID id, std::string name, std::string_view hex);

    // "#" and six upper-case hex digits: trims, strips "#" at both ends, doubles a three-character
    // text, else "#000000". Lengths are counted in user-visible characters.
    static std::string normalize(std::string_view hex);

    // The display colour of hex (lenient reader; never fails).
    DesignTokens::KelvoColor color() const;

    // {"id", "name", "hex"} in this order.
    json::JSONValue toJSON() const;
    // All three members required with their types; hex is kept as stored.
    static std::optional<NamedColor> fromJSON(const json::JSONValue& value);

    bool operator==(const NamedColor&) const = default;
};

namespace NamedColors {
// The JSON array text kept in the user defaults.
std::string encodeList(const std::vector<NamedColor>& colors);
// An unreadable text (or any unreadable entry) gives an empty list.
std::vector<NamedColor> decodeList(std::string_view data);
} // namespace NamedColors

} // namespace kelvo::ui
