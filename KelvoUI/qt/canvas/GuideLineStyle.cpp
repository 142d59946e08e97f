/*
 * Maps each line style to its stored text, its label and its dash lengths. The stored text also
 * ends the localisation key, so changing it affects both saved records and labels.
 */
#include "KelvoUI/qt/canvas/GuideLineStyle.hpp"

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

std::string_view rawValue(GuideLineStyle style) {
    switch (style) {
    case GuideLineStyle::solid:
        return "solid";
    case GuideLineStyle::dashed:
        return "dashed";
    case GuideLineStyle::dotted:
        return "dotted";
    }
    return "solid";
}

std::optional<GuideLineStyle> guideLineStyle(std::string_view raw) {
    // Searching the list through rawValue keeps reading and writing in step; a style absent from
    // the list could be written but not read back.
    for (auto s : allGuideLineStyles)
        if (rawValue(s) == raw) return s;
    return std::nullopt;
}

std::string label(GuideLineStyle style) {
    return L10n::resolve("common.guides.lineStyle." + std::string(rawValue(style)));
}

std::vector<double> dashPattern(GuideLineStyle style) {
    switch (style) {
    case GuideLineStyle::solid:
        return {};
    case GuideLineStyle::dashed:
        return {6, 4};
    case GuideLineStyle::dotted:
        return {1, 4};
    }
    return {};
}

} // namespace kelvo::ui
