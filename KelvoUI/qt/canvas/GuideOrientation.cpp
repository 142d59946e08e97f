/*
 * Maps orientations to their stored text and back, and to a label whose key ends in that same
 * text; rawValue writes whatever is not horizontal as "vertical".
 */
#include "KelvoUI/qt/canvas/GuideOrientation.hpp"

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

std::string_view rawValue(GuideOrientation orientation) {
    return orientation == GuideOrientation::horizontal ? "horizontal" : "vertical";
}

std::optional<GuideOrientation> guideOrientation(std::string_view raw) {
    for (auto o : allGuideOrientations)
        if (rawValue(o) == raw) return o;
    return std::nullopt;
}

std::string label(GuideOrientation orientation) {
    return L10n::resolve("common.guides.orientation." + std::string(rawValue(orientation)));
}

} // namespace kelvo::ui
