// What kind of thing changed, and a record of one change for callers that describe it.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace kelvo::reactive {

enum class ChangeScope { selection, content, layout, style, geometry, full };

namespace ChangeScopes {

inline constexpr std::array<ChangeScope, 6> allCases = {ChangeScope::selection, ChangeScope::content,
                                                        ChangeScope::layout,    ChangeScope::style,
                                                        ChangeScope::geometry,  ChangeScope::full};

std::string_view rawValue(ChangeScope scope);
// Only the exact raw texts ("layout", not "Layout").
std::optional<ChangeScope> fromRaw(std::string_view raw);

} // namespace ChangeScopes

// No defaults: every change names its scope, and its element or explicitly none.
struct Change {
    Change(ChangeScope scope, std::optional<UUID> elementID)
        : scope(scope)
        , elementID(std::move(elementID)) {}

    ChangeScope scope;
    // Absent for changes that concern no single element.
    std::optional<UUID> elementID;

    bool operator==(const Change&) const = default;
};

} // namespace kelvo::reactive

template <> struct std::hash<kelvo::reactive::ChangeScope> {
    std::size_t operator()(kelvo::reactive::ChangeScope scope) const noexcept {
        return std::hash<std::string_view>()(kelvo::reactive::ChangeScopes::rawValue(scope));
    }
};
