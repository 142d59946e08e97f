// Comparisons of family and file names that need no locale.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::assets {

// Equal after Unicode full case folding ("Straße" equals "STRASSE").
bool equalIgnoringCase(std::string_view a, std::string_view b);

} // namespace kelvo::assets
