// The font families installed on the machine, asked of fontconfig afresh on every call: fonts added
// or removed since (the program's own registered fonts included) show on the next call.
#pragma once

#include "KelvoAssetKit/fonts/InstalledFontFamily.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace kelvo::assets {

class InstalledFontScanner {
public:
    static InstalledFontScanner& shared();

    // Sorted by family name, byte by byte (upper case before lower case, no locale rules). A family
    // without any named style is left out.
    std::vector<InstalledFontFamily> allInstalledFamilies() const;
    // None for an empty name or a family without any named style. The name is matched exactly.
    std::optional<InstalledFontFamily> capabilities(std::string_view familyName) const;
};

} // namespace kelvo::assets
