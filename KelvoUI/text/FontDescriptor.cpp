#include "KelvoUI/text/FontDescriptor.hpp"

#include <algorithm>

namespace kelvo::ui {

const std::vector<FontFeatureSetting>& FontDescriptor::caltAbschaltung() {
    static const std::vector<FontFeatureSetting> liste{{std::nullopt, std::nullopt, "calt", 0}};
    return liste;
}

std::vector<FontFeatureSetting> FontDescriptor::mitCaltAbschaltung(std::vector<FontFeatureSetting> settings) {
    const bool hatCalt = std::any_of(settings.begin(), settings.end(),
                                     [](const FontFeatureSetting& s) { return s.openTypeTag == "calt"; });
    if (!hatCalt) settings.push_back(caltAbschaltung().front());
    return settings;
}

} // namespace kelvo::ui
