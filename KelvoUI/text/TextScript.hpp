// Vertical position of characters: on the base line, raised or lowered.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

enum class TextScript { normal, superscript, subscript };

template <> struct TextEnumFaelle<TextScript> {
    static constexpr std::array<std::pair<TextScript, std::string_view>, 3> faelle{{
        {TextScript::normal, "normal"},
        {TextScript::superscript, "superscript"},
        {TextScript::subscript, "subscript"},
    }};
};

} // namespace kelvo::ui
