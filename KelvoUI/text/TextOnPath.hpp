// Text set along a path: which path, where on it the text starts, how it aligns and on which side.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/StyledTextError.hpp"
#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

enum class TextOnPathAlignment { start, center, end };
enum class TextOnPathSide { onPath, above, below };

template <> struct TextEnumFaelle<TextOnPathAlignment> {
    static constexpr std::array<std::pair<TextOnPathAlignment, std::string_view>, 3> faelle{{
        {TextOnPathAlignment::start, "start"},
        {TextOnPathAlignment::center, "center"},
        {TextOnPathAlignment::end, "end"},
    }};
};
template <> struct TextEnumFaelle<TextOnPathSide> {
    static constexpr std::array<std::pair<TextOnPathSide, std::string_view>, 3> faelle{{
        {TextOnPathSide::onPath, "onPath"},
        {TextOnPathSide::above, "above"},
        {TextOnPathSide::below, "below"},
    }};
};

// The start offset given at creation is limited to 0…1 (NaN gives 1); assigning it later, and
// decoding, keep the value as it is.
double begrenzterStartOffset(double startOffset);

struct TextOnPath {
    UUID pathID;
    double startOffset;
    TextOnPathAlignment alignment;
    TextOnPathSide side;

    TextOnPath(UUID pathID, double startOffset, TextOnPathAlignment alignment, TextOnPathSide side)
        : pathID(pathID)
        , startOffset(begrenzterStartOffset(startOffset))
        , alignment(alignment)
        , side(side) {}

    json::JSONValue toJSON() const;
    // All four members required. Throws StyledTextError naming the member path under pfad.
    static TextOnPath fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const TextOnPath&) const = default;
};

} // namespace kelvo::ui
