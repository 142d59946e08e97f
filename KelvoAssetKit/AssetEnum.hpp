// Raw-value texts of the asset library's enumerations: one table per enumeration, exact (case-sensitive)
// matching.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace kelvo::assets {

// Specialise with `static constexpr std::array<std::pair<E, std::string_view>, N> cases` in case order.
template <typename E> struct EnumCases;

template <typename E> constexpr std::string_view rawValue(E value) {
    for (const auto& [c, text] : EnumCases<E>::cases)
        if (c == value) return text;
    return {};
}

template <typename E> constexpr std::optional<E> enumFromRaw(std::string_view text) {
    for (const auto& [c, raw] : EnumCases<E>::cases)
        if (raw == text) return c;
    return std::nullopt;
}

template <typename E> constexpr auto allCases() {
    constexpr auto& cases = EnumCases<E>::cases;
    std::array<E, cases.size()> out{};
    for (size_t i = 0; i < cases.size(); ++i)
        out[i] = cases[i].first;
    return out;
}

} // namespace kelvo::assets
