// One stop of a paragraph's tab ruler. Leader and alignTo are carried; no layout reads them yet.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/StyledTextError.hpp"
#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

struct TabStop {
    enum class Alignment { left, right, center, decimal, comma, custom };

    // The values in field order; leader and alignTo may be left out. Nothing is checked.
    TabStop(UUID id, double position, Alignment alignment, std::optional<std::string> leader = std::nullopt,
            std::optional<double> alignTo = std::nullopt)
        : id(id)
        , position(position)
        , alignment(alignment)
        , leader(std::move(leader))
        , alignTo(alignTo) {}

    UUID id;
    double position; // points from the leading edge
    Alignment alignment;
    std::optional<std::string> leader;
    std::optional<double> alignTo;

    // How a text layout takes the stop: decimal and comma are right-aligned at their terminator
    // character, custom behaves as left.
    enum class TextAusrichtung { left, right, center };
    struct PlattformTab {
        TextAusrichtung ausrichtung;
        double location;
        std::optional<char> columnTerminator;
        bool operator==(const PlattformTab&) const = default;
    };
    PlattformTab plattformTab() const;

    json::JSONValue toJSON() const;
    // "id", "position" and "alignment" required. Throws StyledTextError naming the member path under pfad.
    static TabStop fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const TabStop& other) const;
};

template <> struct TextEnumFaelle<TabStop::Alignment> {
    static constexpr std::array<std::pair<TabStop::Alignment, std::string_view>, 6> faelle{{
        {TabStop::Alignment::left, "left"},
        {TabStop::Alignment::right, "right"},
        {TabStop::Alignment::center, "center"},
        {TabStop::Alignment::decimal, "decimal"},
        {TabStop::Alignment::comma, "comma"},
        {TabStop::Alignment::custom, "custom"},
    }};
};

} // namespace kelvo::ui
