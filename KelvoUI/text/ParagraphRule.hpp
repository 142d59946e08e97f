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

    // Every value is given at creation; nothing is checked.
    ParagraphRule(UUID id, Position position, StrokeStyle strokeStyle, double width, std::string colorHex,
                  double opacity, double leftIndent, double rightIndent, double offset)
        : id(id)
        , position(position)
        , strokeStyle(strokeStyle)
        , width(width)
        , colorHex(std::move(colorHex))
        , opacity(opacity)
        , leftIndent(leftIndent)
        , rightIndent(rightIndent)
        , offset(offset) {}

    UUID id;
    Position position;
    StrokeStyle strokeStyle;
    double width; // also the unit of the dash pattern
    std::string colorHex;
    double opacity;
    double leftIndent;
    double rightIndent;
    double offset; // gap between the line and the near edge of the stroke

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
