// Pseudo-3D for flat canvases: an oblique projection, one Lambert shade per face with an ambient
// floor, and faces sorted far to near so filling them in order hides the back ones.
// View coordinates: x right, y down, z into the picture.
#pragma once

#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include <QPainterPath>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/qt/canvas/Point2D.hpp"

namespace kelvo::ui {

struct Vec3 {
    constexpr Vec3(double x, double y, double z)
        : x(x)
        , y(y)
        , z(z) {}

    double x;
    double y;
    double z;

    // {"x", "y", "z"}; decoding wants all three as numbers. Throws JSONError for non-finite values.
    json::JSONValue json() const;
    static std::optional<Vec3> fromJSON(const json::JSONValue& value);
    bool operator==(const Vec3&) const = default;
};

struct Projection3D {
    constexpr Projection3D(double depthAngle, double depthScale)
        : depthAngle(depthAngle)
        , depthScale(depthScale) {}

    double depthAngle; // radians
    double depthScale;

    static const Projection3D isometric;

    // Depth moves a point right and up for angles between 0 and π/2.
    Point2D project(const Vec3& point) const;
    bool operator==(const Projection3D&) const = default;
};

inline constexpr Projection3D Projection3D::isometric{std::numbers::pi / 6, 0.5};

struct ProjectedFace {
    ProjectedFace(std::vector<Point2D> points, double averageDepth, double shade)
        : points(std::move(points))
        , averageDepth(averageDepth)
        , shade(shade) {}

    std::vector<Point2D> points;
    double averageDepth; // mean z before projection; larger is farther
    double shade;        // 0.55 … 1.0

    // Closed polygon; empty for a face without points.
    QPainterPath path() const;
    bool operator==(const ProjectedFace&) const = default;
};

namespace Shading3D {

// Unit vector along (−0.5, −0.7, −1): lights the front, the y0 and the x0 sides.
inline constexpr Vec3 defaultLight{-0.3790490217894517, -0.5306686305052324, -0.7580980435789034};

// The light points from the surface toward the light and meets the outward normal unnegated.
double lambert(const Vec3& normal, const Vec3& light);

} // namespace Shading3D

struct Cuboid3D {
    Cuboid3D(const Vec3& origin, const Vec3& size)
        : origin(origin)
        , size(size) {}

    Vec3 origin; // corner with the smallest x, y and z
    Vec3 size;   // width along x, height along y, depth along z

    // A bar of maxHeight × value / maxValue, the fraction clamped to 0…1 (0 when maxValue ≤ 0).
    static Cuboid3D bar(double value, double maxValue, double width, double depth, double maxHeight,
                        const Vec3& at);
    // All six faces (no back-face removal), far to near.
    std::vector<ProjectedFace> faces(const Projection3D& projection, const Vec3& light) const;
    bool operator==(const Cuboid3D&) const = default;
};

namespace Extrusion3D {

// Front, back and one side per silhouette edge (the closing edge included), far to near; empty for
// fewer than three points or a depth not above 0. Clockwise outlines (y down) get outward normals.
std::vector<ProjectedFace> extrude(const std::vector<Point2D>& silhouette, double depth,
                                   const Projection3D& projection, const Vec3& light);

} // namespace Extrusion3D

} // namespace kelvo::ui
