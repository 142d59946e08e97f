// A glyph path on the 256-unit grid (origin top left, y downwards) as a list of the six drawing
// commands; the Qt layer and the plan painters turn it into their own path types.
#pragma once

#include <variant>
#include <vector>

namespace kelvo::ui {

struct GlyphPunkt {
    double x = 0;
    double y = 0;
    bool operator==(const GlyphPunkt&) const = default;
};

struct GlyphPath {
    struct Move {
        GlyphPunkt to;
        bool operator==(const Move&) const = default;
    };
    struct Line {
        GlyphPunkt to;
        bool operator==(const Line&) const = default;
    };
    // Angles in radians from +x towards +y. With clockwise false the arc runs through increasing
    // angles (clockwise on the y-down screen), with true through decreasing ones. A current point is
    // joined to the arc's start by a straight segment; without one the arc begins a subpath.
    struct Arc {
        GlyphPunkt center;
        double radius = 0;
        double startAngle = 0;
        double endAngle = 0;
        bool clockwise = false;

        // The signed angle actually swept: increasing arcs take end − start moved into [0, 2π),
        // decreasing ones the negative of start − end moved there; a full turn only when the two
        // angles lie 2π or more apart.
        double sweep() const;
        GlyphPunkt startPunkt() const;
        GlyphPunkt endPunkt() const;
        bool operator==(const Arc&) const = default;
    };
    struct Curve {
        GlyphPunkt to;
        GlyphPunkt control1;
        GlyphPunkt control2;
        bool operator==(const Curve&) const = default;
    };
    struct QuadCurve {
        GlyphPunkt to;
        GlyphPunkt control;
        bool operator==(const QuadCurve&) const = default;
    };
    struct Close {
        bool operator==(const Close&) const = default;
    };
    using Befehl = std::variant<Move, Line, Arc, Curve, QuadCurve, Close>;

    std::vector<Befehl> befehle;

    GlyphPath& moveTo(GlyphPunkt to);
    GlyphPath& addLine(GlyphPunkt to);
    GlyphPath& addArc(GlyphPunkt center, double radius, double startAngle, double endAngle, bool clockwise);
    GlyphPath& addCurve(GlyphPunkt to, GlyphPunkt control1, GlyphPunkt control2);
    GlyphPath& addQuadCurve(GlyphPunkt to, GlyphPunkt control);
    GlyphPath& closeSubpath();

    bool operator==(const GlyphPath&) const = default;
};

} // namespace kelvo::ui
