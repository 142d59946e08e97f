// One variation axis of an installed font, and the axes of a family as the installed font file has them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ui {

struct FontAxis {
    std::int64_t identifier = 0; // the tag as a big-endian number
    std::string tag;
    std::string name; // from the font's name table, else the tag
    double minimum = 0;
    double maximum = 0;
    double defaultValue = 0;

    bool operator==(const FontAxis&) const = default;
};

// The axes of the face fontconfig matches for the family, in the font's order; none for an empty family,
// a family that is not installed, a font without variations or one that cannot be read.
std::vector<FontAxis> availableAxes(std::string_view family);

} // namespace kelvo::ui
