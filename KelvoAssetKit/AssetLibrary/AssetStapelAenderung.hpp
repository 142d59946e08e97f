// A batch change of the browser: tags to add and texts to set on every target asset.
#pragma once

#include <string>
#include <vector>

namespace kelvo::assets {

struct AssetStapelAenderung {
    std::vector<std::string> tags;
    std::string urheber;   // empty: creator unchanged
    std::string copyright; // empty: copyright unchanged
    std::string notiz;     // empty: note unchanged

    // Not trimmed: a field of blanks is not empty.
    bool istLeer() const { return tags.empty() && urheber.empty() && copyright.empty() && notiz.empty(); }
    bool operator==(const AssetStapelAenderung&) const = default;
};

} // namespace kelvo::assets
