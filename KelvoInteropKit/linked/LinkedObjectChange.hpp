// What a linked-object change notification carries: its name, its two user-information keys and the kind.
#pragma once

#include <optional>
#include <string_view>

namespace kelvo::interop {

enum class LinkedObjectChangeKind { updated, needsUpdate, sourceMissing };

inline constexpr std::string_view linkedObjectDidChangeNotification = "LinkedObjectDidChangeNotification";
inline constexpr std::string_view linkedObjectLinkKey = "link";
inline constexpr std::string_view linkedObjectKindKey = "kind";

constexpr std::string_view toString(LinkedObjectChangeKind kind) {
    switch (kind) {
    case LinkedObjectChangeKind::updated:
        return "updated";
    case LinkedObjectChangeKind::needsUpdate:
        return "needsUpdate";
    case LinkedObjectChangeKind::sourceMissing:
        return "sourceMissing";
    }
    return "updated";
}

// Exactly the case names; any other text gives no value.
constexpr std::optional<LinkedObjectChangeKind> linkedObjectChangeKindFromString(std::string_view text) {
    if (text == "updated") return LinkedObjectChangeKind::updated;
    if (text == "needsUpdate") return LinkedObjectChangeKind::needsUpdate;
    if (text == "sourceMissing") return LinkedObjectChangeKind::sourceMissing;
    return std::nullopt;
}

} // namespace kelvo::interop
