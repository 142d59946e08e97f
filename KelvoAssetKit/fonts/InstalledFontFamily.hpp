// One font family installed on the machine, as the font pickers list it.
#pragma once

#include "KelvoAssetKit/fonts/FontFormat.hpp"

#include <string>
#include <vector>

namespace kelvo::assets {

struct InstalledFontFamily {
    std::string familyName; // also its identity
    // One per face in fontconfig's order, neither sorted nor made distinct.
    std::vector<std::string> styles;
    // Distinct, sorted by display name ("OTF" before "TTF").
    std::vector<FontFormat> formats;
    bool isVariable = false;
    bool supportsOpenTypeFeatures = false;

    const std::string& id() const { return familyName; }
    bool operator==(const InstalledFontFamily&) const = default;
};

} // namespace kelvo::assets
