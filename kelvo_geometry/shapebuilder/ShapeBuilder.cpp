/*
 * Splits overlapping shapes into separate faces and unites those that a dragged round brush
 * touches. The faces are refined one path at a time, then the drag is modelled as a capsule and
 * intersected with each face. Faces with enough shared area are merged whole, not just the part
 * under the brush. The polygon booleans exchange shapes for contour lists, so results are
 * flattened back to contours before they are fed in again.
 */
#include "kelvo_geometry/shapebuilder/ShapeBuilder.hpp"

#include "kelvo_geometry/boolean/Boolean.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace kelvo_geometry::shapebuilder {

namespace {

using boolean::boolean_polygons;
using boolean::Operation;

std::vector<Contour> contours_of_shapes(const std::vector<BooleanShape>& shapes) {
    std::vector<Contour> out;
    for (const BooleanShape& shape : shapes) {
        out.push_back(shape.outer);
        out.insert(out.end(), shape.holes.begin(), shape.holes.end());
    }
    return out;
}

double area_of_shapes(const std::vector<BooleanShape>& shapes) {
    double sum = 0;
    for (const BooleanShape& shape : shapes)
        sum += shape_area(shape);
    return sum;
}

} // namespace

double shape_area(const BooleanShape& shape) {
    // Holes wind against the outer contour, so absolute values make the subtraction independent of
    // orientation.
    double area = std::abs(boolean::signed_area(shape.outer));
    for (const Contour& hole : shape.holes)
        area -= std::abs(boolean::signed_area(hole));
    return area;
}

std::vector<Contour> shape_contours(const BooleanShape& shape) {
    return contours_of_shapes({shape});
}

// Between paths, the faces do not overlap and covered holds the union of the paths so far. Each
// new path cuts every face into the part inside it and the part outside, then adds what was not
// yet covered: two partly overlapping squares give three faces.
std::vector<BooleanShape> arrangement_faces(const std::vector<Path>& paths, double tolerance) {
    std::vector<BooleanShape> faces;
    std::vector<Contour> covered;
    for (const Path& path : paths) {
        const std::vector<Contour> c = boolean::flatten_path(path, tolerance);
        if (c.empty()) continue;
        // Intersecting the first path with itself resolves its own overlaps under the non-zero
        // rule.
        std::vector<BooleanShape> added = covered.empty() ? boolean_polygons(c, c, Operation::Intersect)
                                                          : boolean_polygons(c, covered, Operation::Subtract);
        std::vector<BooleanShape> next;
        for (const BooleanShape& face : faces) {
            const std::vector<Contour> own = shape_contours(face);
            for (BooleanShape& s : boolean_polygons(own, c, Operation::Intersect))
                next.push_back(std::move(s));
            for (BooleanShape& s : boolean_polygons(own, c, Operation::Subtract))
                next.push_back(std::move(s));
        }
        for (BooleanShape& s : added)
            next.push_back(std::move(s));
        std::vector<BooleanShape> kept;
        kept.reserve(next.size());
        // Drops slivers left by the cuts, so they are not split again by later paths.
        for (BooleanShape& s : next)
            if (shape_area(s) > 1e-9) kept.push_back(std::move(s));
        faces = std::move(kept);
        covered = covered.empty() ? contours_of_shapes(faces)
                                  : contours_of_shapes(boolean_polygons(covered, c, Operation::Union));
    }
    return faces;
}

Path capsule(Point from, Point to, double radius) {
    Path path;
    // A radius of 0 or a drag that hardly moves gives an empty path, and touched_faces_union then
    // returns nothing.
    if (radius <= 0 || std::hypot(to.x - from.x, to.y - from.y) <= 1e-6) return path;
    constexpr double pi = std::numbers::pi;
    const double theta = std::atan2(to.y - from.y, to.x - from.x);
    const auto around = [&](Point centre, double angle) {
        return Point{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    };
    const Point start = around(to, theta - pi / 2);
    path.move_to(start.x, start.y);
    // Half circle around the far end, from the right side of the drag through its front to the
    // left. The second loop covers the back of the near end, starting at k = 0 because the
    // straight side has to reach it first.
    for (int k = 1; k <= 16; ++k) {
        const Point p = around(to, theta - pi / 2 + k * pi / 16);
        path.line_to(p.x, p.y);
    }
    for (int k = 0; k <= 16; ++k) {
        const Point p = around(from, theta + pi / 2 + k * pi / 16);
        path.line_to(p.x, p.y);
    }
    path.close();
    return path;
}

std::vector<BooleanShape> touched_faces_union(const std::vector<Path>& paths, Point from, Point to,
                                              double radius, double tolerance) {
    const std::vector<BooleanShape> faces = arrangement_faces(paths, tolerance);
    if (faces.empty()) return {};
    const std::vector<Contour> cc = boolean::flatten_path(capsule(from, to, radius), tolerance);
    if (cc.empty()) return {};
    std::vector<BooleanShape> result;
    for (const BooleanShape& face : faces) {
        const std::vector<Contour> own = shape_contours(face);
        // Mere contact along an edge has no area and does not count as a touch; the negated test
        // also skips NaN.
        if (!(area_of_shapes(boolean_polygons(own, cc, Operation::Intersect)) > 1e-6)) continue;
        if (result.empty())
            result.push_back(face);
        else
            result = boolean_polygons(contours_of_shapes(result), own, Operation::Union);
    }
    return result;
}

} // namespace kelvo_geometry::shapebuilder
