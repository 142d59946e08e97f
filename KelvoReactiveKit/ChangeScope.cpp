/*
 * Maps each scope to its raw text and back through one table indexed by the enumerator's number,
 * so the table must keep the enum's order: layout is 2 and finds the third text.
 */
#include "KelvoReactiveKit/ChangeScope.hpp"

namespace kelvo::reactive {

namespace {
constexpr std::array<std::string_view, 6> rawValues = {"selection", "content",  "layout",
                                                       "style",     "geometry", "full"};
}

std::string_view ChangeScopes::rawValue(ChangeScope scope) {
    return rawValues[static_cast<std::size_t>(scope)];
}

std::optional<ChangeScope> ChangeScopes::fromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < rawValues.size(); ++i)
        if (rawValues[i] == raw) return static_cast<ChangeScope>(i);
    return std::nullopt;
}

} // namespace kelvo::reactive
