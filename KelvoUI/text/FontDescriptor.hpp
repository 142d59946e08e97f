// What a text style asks of the font system: family, size, variation axes and feature settings.
// A plain value; the platform's font matching resolves it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::ui {

struct FontFeatureSetting {
    // The registry pair; none for the contextual-alternates entry, which is named by its tag only.
    std::optional<int> typeIdentifier;
    std::optional<int> selectorIdentifier;
    std::string openTypeTag;
    int value = 1;

    bool operator==(const FontFeatureSetting&) const = default;
};

struct FontDescriptor {
    // Empty: the system font.
    std::string family;
    double size = 0;
    // Keyed by the big-endian four-character code of the axis tag ("wght" = 0x77676874).
    std::map<std::uint32_t, double> variations;
    // Always ends with calt = 0.
    std::vector<FontFeatureSetting> featureSettings;

    bool operator==(const FontDescriptor&) const = default;

    // The one setting that switches contextual alternates off.
    static const std::vector<FontFeatureSetting>& caltAbschaltung();
    // The settings unchanged when one of them already names "calt", else with the calt-off entry appended.
    static std::vector<FontFeatureSetting> mitCaltAbschaltung(std::vector<FontFeatureSetting> settings);
};

} // namespace kelvo::ui
