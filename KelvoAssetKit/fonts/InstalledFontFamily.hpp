// One font family installed on the machine, as the font pickers list it.
#pragma once

#include "KelvoAssetKit/fonts/FontFormat.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

struct InstalledFontFamily {
    InstalledFontFamily(std::string familyName, std::vector<std::string> styles,
                        std::vector<FontFormat> formats, bool isVariable, bool supportsOpenTypeFeatures)
        : familyName(std::move(familyName))
        , styles(std::move(styles))
        , formats(std::move(formats))
        , isVariable(isVariable)
        , supportsOpenTypeFeatures(supportsOpenTypeFeatures) {}

    std::string familyName; // also its identity
    // One per face in fontconfig's order, neither sorted nor made distinct.
    std::vector<std::string> styles;
    // Distinct, sorted by display name ("OTF" before "TTF").
    std::vector<FontFormat> formats;
    bool isVariable;
    bool supportsOpenTypeFeatures;

    const std::string& id() const { return familyName; }
    bool operator==(const InstalledFontFamily&) const = default;
};

} // namespace kelvo::assets
