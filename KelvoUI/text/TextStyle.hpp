// The resolved look of a run of text: one font, line height, alignment, variation axes, features and
// an optional placement on a path. Carried as JSON by the private pasteboard.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/text/FontDescriptor.hpp"
#include "KelvoUI/text/FontWeight.hpp"
#include "KelvoUI/text/OpenTypeFeature.hpp"
#include "KelvoUI/text/TextAlignment.hpp"
#include "KelvoUI/text/TextOnPath.hpp"

namespace kelvo::ui {

struct TextStyle {
    std::string fontFamily; // empty: the system font
    double fontSize = 0;
    double fontWeight = 400;
    std::optional<double> fontWidth; // the "wdth" axis
    bool italic = false;             // "slnt" at −12
    std::optional<double> lineHeight;
    TextAlignment alignment = TextAlignment::leading;
    std::map<std::string, double> variableAxes;
    std::vector<OpenTypeFeature> openTypeFeatures;
    std::optional<TextOnPath> textOnPath;

    FontDescriptor fontDescriptor() const;
    FontWeight fontWeightStufe() const { return kelvo::ui::fontWeightStufe(fontWeight); }

    // Tags that are not four ASCII characters are dropped.
    static std::map<std::uint32_t, double> variationDictionary(const std::map<std::string, double>& achsen);
    static std::optional<std::uint32_t> axisIdentifier(std::string_view tag);
    // Empty when a byte is 0x80 or above.
    static std::string axisTag(std::int64_t identifier);

    json::JSONValue toJSON() const;
    // Throws StyledTextError naming the member path under pfad.
    static TextStyle fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const TextStyle& other) const;
};

} // namespace kelvo::ui
