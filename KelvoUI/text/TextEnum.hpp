// Enumerations of the text records are stored by their case names. Each enumeration specialises
// TextEnumFaelle with its cases in declaration order; the helpers below read and write the names.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace kelvo::ui {

template <typename E> struct TextEnumFaelle;

// The cases in declaration order.
template <typename E> constexpr auto allCases() {
    constexpr auto& faelle = TextEnumFaelle<E>::faelle;
    std::array<E, faelle.size()> ergebnis{};
    for (std::size_t i = 0; i < faelle.size(); ++i)
        ergebnis[i] = faelle[i].first;
    return ergebnis;
}

template <typename E> constexpr std::string_view rawValue(E fall) {
    for (const auto& [e, name] : TextEnumFaelle<E>::faelle)
        if (e == fall) return name;
    return {};
}

// Exact, case-sensitive; no case for any other text.
template <typename E> constexpr std::optional<E> ausRawValue(std::string_view name) {
    for (const auto& [e, n] : TextEnumFaelle<E>::faelle)
        if (n == name) return e;
    return std::nullopt;
}

} // namespace kelvo::ui
