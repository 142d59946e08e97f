// Type-checked filling of printf-style texts ("%@", "%d", "%.1f", "%1$@" …) from string tables.
// Table texts never reach C varargs: a specifier that does not fit its argument shows the argument
// in its natural form, and one without an argument stays in the text as written.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "KelvoUI/localisation/Locale.hpp"

namespace kelvo::ui {

using FormatArgument = std::variant<std::string, std::int64_t, std::uint64_t, double>;

// Floating conversions use the locale's decimal separator (and grouping with the ' flag); digits stay ASCII.
std::string formatString(std::string_view format, std::span<const FormatArgument> args, const Locale& locale);

template <typename T> FormatArgument makeFormatArgument(T&& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        static_assert(!std::is_same_v<V, bool>, "pass a text or number, not a Boolean");
        return std::int64_t(0);
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<V, FormatArgument>) {
        return value;
    } else {
        static_assert(std::is_convertible_v<T, std::string_view>, "unsupported format argument");
        return std::string(std::string_view(value));
    }
}

} // namespace kelvo::ui
