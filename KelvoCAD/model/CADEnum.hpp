// Enumerations of the model carry their stored JSON text in one table each (CADEnumTexte<E>);
// text(), ausText() and alleFaelle() work for every enumeration that has such a table.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

// Specialised per enumeration: static constexpr std::array<std::pair<E, std::string_view>, N> faelle
// (declared order) and static constexpr std::string_view name (for error texts).
template <typename E> struct CADEnumTexte;

template <typename E>
concept CADEnumMitTexten = requires {
    CADEnumTexte<E>::faelle;
};

// The stored text of a case.
template <CADEnumMitTexten E> constexpr std::string_view text(E wert) {
    for (const auto& [fall, t] : CADEnumTexte<E>::faelle) {
        if (fall == wert) return t;
    }
    return {};
}

// The case whose stored text is exactly `t` (case-sensitive); none otherwise.
template <CADEnumMitTexten E> constexpr std::optional<E> ausText(std::string_view t) {
    for (const auto& [fall, s] : CADEnumTexte<E>::faelle) {
        if (s == t) return fall;
    }
    return std::nullopt;
}

// All cases in declared order.
template <CADEnumMitTexten E> std::vector<E> alleFaelle() {
    std::vector<E> v;
    for (const auto& p : CADEnumTexte<E>::faelle)
        v.push_back(p.first);
    return v;
}

} // namespace kelvo::cad
