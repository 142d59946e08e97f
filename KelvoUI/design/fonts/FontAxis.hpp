// One variation axis of an installed font, and the axes of a family as the installed font file has them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::ui {

struct FontAxis {
    FontAxis(std::int64_t identifier, std::string tag, std::string name, double minimum, double maximum,
             double defaultValue)
        : identifier(identifier)
        , tag(std::move(tag))
        , name(std::move(name))
        , minimum(minimum)
        , maximum(maximum)
        , defaultValue(defaultValue) {}

    std::int64_t identifier; // the tag as a big-endian number
    std::string tag;
    std::string name; // from the font's name table, else the tag
    double minimum;
    double maximum;
    double defaultValue;

    bool operator==(const FontAxis&) const = default;
};

// The axes of the face fontconfig matches for the family, in the font's order; none for an empty family,
// a family that is not installed, a font without variations or one that cannot be read.
std::vector<FontAxis> availableAxes(std::string_view family);

} // namespace kelvo::ui
