// Horizontal alignment of a paragraph.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

enum class TextAlignment { leading, center, trailing, justified };

template <> struct TextEnumFaelle<TextAlignment> {
    static constexpr std::array<std::pair<TextAlignment, std::string_view>, 4> faelle{{
        {TextAlignment::leading, "leading"},
        {TextAlignment::center, "center"},
        {TextAlignment::trailing, "trailing"},
        {TextAlignment::justified, "justified"},
    }};
};

} // namespace kelvo::ui
