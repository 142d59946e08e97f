// Laying a text out along a path, without a font system: the caller splits the text into characters
// (grapheme clusters) and measures each; this flattens the path and places the characters.
// Coordinates are the painter's, y pointing down.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "KelvoUI/text/TextOnPath.hpp"

namespace kelvo::ui {

struct PfadPunkt {
    PfadPunkt(double x, double y)
        : x(x)
        , y(y) {}

    double x;
    double y;
    bool operator==(const PfadPunkt&) const = default;
};

struct PfadElement {
    enum class Art { moveTo, lineTo, quadTo, curveTo, close };
    Art art = Art::moveTo;
    // moveTo, lineTo: the point; quadTo: control, end; curveTo: control 1, control 2, end.
    std::vector<PfadPunkt> punkte;
};

struct TextOnPathSegment {
    PfadPunkt start;
    PfadPunkt end;
    double length = 0;
    double angle = 0; // atan2 of end − start, radians
};

struct TextOnPathGlyph {
    TextOnPathGlyph(std::string character, PfadPunkt position, double rotation, PfadPunkt offset)
        : character(std::move(character))
        , position(position)
        , rotation(rotation)
        , offset(offset) {}

    std::string character;
    PfadPunkt position;
    double rotation;  // radians, about the glyph's baseline origin
    PfadPunkt offset; // added to position; zero on the path
    bool operator==(const TextOnPathGlyph&) const = default;
};

struct TextOnPathOptions {
    double startOffset;
    TextOnPathAlignment alignment;
    TextOnPathSide side;

    // The start offset is limited as a TextOnPath's is at creation.
    TextOnPathOptions(double startOffset, TextOnPathAlignment alignment, TextOnPathSide side)
        : startOffset(begrenzterStartOffset(startOffset))
        , alignment(alignment)
        , side(side) {}
    explicit TextOnPathOptions(const TextOnPath& t)
        : TextOnPathOptions(t.startOffset, t.alignment, t.side) {}
    bool operator==(const TextOnPathOptions&) const = default;
};

namespace TextOnPathLayout {

// Distance of a glyph above or below the path.
inline constexpr double seitenAbstand = 6;

// One polyline over all subpaths: curves in 20 steps, a close adds the first point when it differs.
std::vector<TextOnPathSegment> pathSegments(const std::vector<PfadElement>& pfad);

// The point and direction at distance d; a distance on a joint belongs to the earlier segment.
std::pair<PfadPunkt, double> pointAndAngle(double d, const std::vector<TextOnPathSegment>& segmente);

// zeichen and breiten run in parallel (ink widths). Characters that would start beyond the path's end
// are dropped.
std::vector<TextOnPathGlyph> glyphs(const std::vector<std::string>& zeichen,
                                    const std::vector<double>& breiten, const std::vector<PfadElement>& pfad,
                                    const TextOnPathOptions& optionen);

} // namespace TextOnPathLayout

} // namespace kelvo::ui
