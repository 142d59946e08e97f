// Settings of a layout's text frame: margins, columns, vertical placement, wrapping, anchor and the
// links of a frame chain. Only the column count has a rule: at least one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/StyledTextError.hpp"
#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

enum class TextFrameVerticalAlignment { top, center, bottom, justified };
enum class TextWrapMode { none, boundingBox, contour };
enum class TextFrameAnchor { page, layout, flow };

// Each case needs an entry here. For one without, rawValue returns empty text and ausRawValue can
// never produce it. The array size has to grow with the entries.
template <> struct TextEnumFaelle<TextFrameVerticalAlignment> {
    static constexpr std::array<std::pair<TextFrameVerticalAlignment, std::string_view>, 4> faelle{{
        {TextFrameVerticalAlignment::top, "top"},
        {TextFrameVerticalAlignment::center, "center"},
        {TextFrameVerticalAlignment::bottom, "bottom"},
        {TextFrameVerticalAlignment::justified, "justified"},
    }};
};
// These texts are what toJSON writes, so changing one makes values stored earlier unreadable,
// while renaming only the enumerator does not. Matching is exact: "boundingbox" finds no case.
template <> struct TextEnumFaelle<TextWrapMode> {
    static constexpr std::array<std::pair<TextWrapMode, std::string_view>, 3> faelle{{
        {TextWrapMode::none, "none"},
        {TextWrapMode::boundingBox, "boundingBox"},
        {TextWrapMode::contour, "contour"},
    }};
};
template <> struct TextEnumFaelle<TextFrameAnchor> {
    static constexpr std::array<std::pair<TextFrameAnchor, std::string_view>, 3> faelle{{
        {TextFrameAnchor::page, "page"},
        {TextFrameAnchor::layout, "layout"},
        {TextFrameAnchor::flow, "flow"},
    }};
};

// A plain value whose members may be set freely, apart from the column count, which stays private
// behind its setter.
class TextFrameProperties {
public:
    // Paddings and gutter are taken as given, negative values included.
    double paddingTop;
    double paddingRight;
    double paddingBottom;
    double paddingLeft;
    double columnGutter;
    TextFrameVerticalAlignment verticalAlignment;
    TextWrapMode textWrapMode;
    TextFrameAnchor anchorMode;
    // Links are bare ids. Setting one does not touch the frame it names, so whoever links two
    // frames has to set both sides.
    std::optional<UUID> nextFrameID;
    std::optional<UUID> previousFrameID;

    TextFrameProperties(double paddingTop, double paddingRight, double paddingBottom, double paddingLeft,
                        std::int64_t columns, double columnGutter,
                        TextFrameVerticalAlignment verticalAlignment, TextWrapMode textWrapMode,
                        TextFrameAnchor anchorMode, std::optional<UUID> nextFrameID,
                        std::optional<UUID> previousFrameID);

    // At least 1, so it can be used as a divisor; there is no upper limit.
    std::int64_t columns() const { return columns_; }
    // Below 1 stores 1.
    void setColumns(std::int64_t columns) { columns_ = columns < 1 ? 1 : columns; }

    json::JSONValue toJSON() const;
    // Throws StyledTextError naming the member path under pfad; a column count below 1 reads as 1.
    static TextFrameProperties fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    // Compares every member, links included, and the doubles exactly, so 0.1 + 0.2 differs from
    // 0.3.
    bool operator==(const TextFrameProperties&) const = default;

private:
    // Has no initialiser of its own: any further constructor must set it, best through setColumns.
    std::int64_t columns_;
};

} // namespace kelvo::ui
