// A horizontal line drawn above the first or below the last line of every paragraph of a style.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/StyledTextError.hpp"
#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

struct ParagraphRule {
    enum class Position { above, below };
    enum class StrokeStyle { solid, dashed, dotted };

    UUID id;
    Position position = Position::above;
    StrokeStyle strokeStyle = StrokeStyle::solid;
    double width = 1; // also the unit of the dash pattern
    std::string colorHex;
    double opacity = 1;
    double leftIndent = 0;
    double rightIndent = 0;
    double offset = 0; // gap between the line and the near edge of the stroke

    json::JSONValue toJSON() const;
    // All nine members required. Throws StyledTextError naming the member path under pfad.
    static ParagraphRule fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const ParagraphRule& other) const;
};

template <> struct TextEnumFaelle<ParagraphRule::Position> {
    static constexpr std::array<std::pair<ParagraphRule::Position, std::string_view>, 2> faelle{{
        {ParagraphRule::Position::above, "above"},
        {ParagraphRule::Position::below, "below"},
    }};
};
template <> struct TextEnumFaelle<ParagraphRule::StrokeStyle> {
    static constexpr std::array<std::pair<ParagraphRule::StrokeStyle, std::string_view>, 3> faelle{{
        {ParagraphRule::StrokeStyle::solid, "solid"},
        {ParagraphRule::StrokeStyle::dashed, "dashed"},
        {ParagraphRule::StrokeStyle::dotted, "dotted"},
    }};
};

} // namespace kelvo::ui
