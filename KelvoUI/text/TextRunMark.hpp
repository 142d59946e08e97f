// A mark a text run carries, such as a tracked change ("aenderung" with "eingefuegt" or
// "geloescht"). Stored as {"art": …, "wert": …}; both members required.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

struct TextRunMark {
    std::string art;
    std::string wert;

    json::JSONValue toJSON() const;
    // Throws StyledTextError naming the member path under pfad.
    static TextRunMark fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const TextRunMark&) const = default;
};

} // namespace kelvo::ui

template <> struct std::hash<kelvo::ui::TextRunMark> {
    std::size_t operator()(const kelvo::ui::TextRunMark& m) const noexcept;
};
