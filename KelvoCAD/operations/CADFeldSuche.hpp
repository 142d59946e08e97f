// Looking a row up by its option in any of the field tables (numbers, texts, choices).
#pragma once

#include <span>
#include <string_view>

namespace kelvo::cad {

// The row with that option; none when the table has none.
template <typename Feld> const Feld* feldMitOption(std::span<const Feld> tabelle, std::string_view option) {
    for (const auto& f : tabelle)
        if (f.option == option) return &f;
    return nullptr;
}

} // namespace kelvo::cad
