/*
 * Builds paths segment by segment, maps them through an affine transform and measures the box
 * around their target points. The builder calls append to one segment list and return the path
 * itself, so they can be chained; they do not check the order of segments. Transforming makes a
 * new path and leaves the source alone, while both it and the box visit each segment by its kind.
 */
#include "kelvo_geometry/Path.hpp"

#include <cmath>
#include <type_traits>

namespace kelvo_geometry {

Path& Path::move_to(double x, double y) {
    segments.push_back(MoveTo{{x, y}});
    return *this;
}

Path& Path::line_to(double x, double y) {
    segments.push_back(LineTo{{x, y}});
    return *this;
}

Path& Path::quadratic_bezier_to(double cx, double cy, double x, double y) {
    segments.push_back(QuadraticBezierTo{{cx, cy}, {x, y}});
    return *this;
}

Path& Path::cubic_bezier_to(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    segments.push_back(CubicBezierTo{{c1x, c1y}, {c2x, c2y}, {x, y}});
    return *this;
}

Path& Path::close() {
    segments.push_back(Close{});
    return *this;
}

Path Path::transform(const Transform& t) const {
    Path out;
    out.segments.reserve(segments.size());
    for (const PathSegment& s : segments) {
        out.segments.push_back(std::visit(
            [&t](const auto& seg) -> PathSegment {
                using S = std::decay_t<decltype(seg)>;
                // The branches return different types, so the lambda names PathSegment as its
                // result. The last branch serves moves and lines, which hold just a target; a new
                // kind with control points needs its own branch.
                if constexpr (std::is_same_v<S, CubicBezierTo>)
                    return CubicBezierTo{t.apply(seg.c1), t.apply(seg.c2), t.apply(seg.to)};
                else if constexpr (std::is_same_v<S, QuadraticBezierTo>)
                    return QuadraticBezierTo{t.apply(seg.c), t.apply(seg.to)};
                else if constexpr (std::is_same_v<S, Close>)
                    return seg;
                else
                    return S{t.apply(seg.to)};
            },
            s));
    }
    return out;
}

std::optional<Rect> Path::bounding_box() const {
    bool any = false;
    // Starting from NaN lets the first point replace all four values without a special case.
    double minX = NAN, minY = NAN, maxX = NAN, maxY = NAN;
    for (const PathSegment& s : segments) {
        // The pointer leads into the segment itself, which is valid because s is a reference.
        const Point* to = std::visit(
            [](const auto& seg) -> const Point* {
                if constexpr (std::is_same_v<std::decay_t<decltype(seg)>, Close>)
                    return nullptr;
                else
                    return &seg.to;
            },
            s);
        if (to == nullptr) continue;
        // fmin and fmax keep the other value when one is not a number.
        minX = std::fmin(minX, to->x);
        minY = std::fmin(minY, to->y);
        maxX = std::fmax(maxX, to->x);
        maxY = std::fmax(maxY, to->y);
        any = true;
    }
    if (!any) return std::nullopt;
    // Targets (1, 5) and (4, 2) give x 1, y 2, width 3 and height 3.
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

} // namespace kelvo_geometry
