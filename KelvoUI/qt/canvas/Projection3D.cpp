/*
 * Turns boxes and extruded outlines into flat shaded polygons ready to be filled in order.
 * Cuboid3D::faces and Extrusion3D::extrude take the same path: points go through
 * Projection3D::project, a face gets its brightness from Shading3D::lambert and its depth from the
 * unprojected z, and sortFarToNear orders the list. ProjectedFace::path then turns one entry into
 * a painter path. Nothing is kept between calls.
 */
#include "KelvoUI/qt/canvas/Projection3D.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo::ui {

json::JSONValue Vec3::json() const {
    return json::JSONObject{{"x", json::JSONValue::number(x)},
                            {"y", json::JSONValue::number(y)},
                            {"z", json::JSONValue::number(z)}};
}

std::optional<Vec3> Vec3::fromJSON(const json::JSONValue& value) {
    const auto* o = value.asObject();
    if (!o) return std::nullopt;
    double c[3];
    const char* names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const auto* v = o->get(names[i]);
        // A missing key and a value that is no number both leave n empty, so one bad coordinate
        // rejects the whole vector.
        const auto n = v && v->asNumber() ? v->asNumber()->parsedDouble() : std::nullopt;
        // 1e999 reads as infinity, which no projection or shading can use.
        if (!n || !std::isfinite(*n)) return std::nullopt;
        c[i] = *n;
    }
    return Vec3{c[0], c[1], c[2]};
}

Point2D Projection3D::project(const Vec3& p) const {
    // Depth is a fixed shift per unit of z, without a vanishing point: with isometric, z = 100
    // moves a point 100 × cos 30° × 0.5 ≈ 43.3 right and 25 up.
    return {p.x + p.z * std::cos(depthAngle) * depthScale, p.y - p.z * std::sin(depthAngle) * depthScale};
}

QPainterPath ProjectedFace::path() const {
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    path.closeSubpath();
    return path;
}

namespace {

Vec3 normalized(const Vec3& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector stays zero instead of dividing by zero; lambert then gets a dot product of 0
    // and returns its floor, 0.55.
    if (length == 0) return {0, 0, 0};
    return {v.x / length, v.y / length, v.z / length};
}

void sortFarToNear(std::vector<ProjectedFace>& faces) {
    // Stable, so faces of equal depth, such as the sides of one extrusion, keep the order in which
    // they were added.
    std::stable_sort(faces.begin(), faces.end(), [](const ProjectedFace& a, const ProjectedFace& b) {
        return a.averageDepth > b.averageDepth;
    });
}

} // namespace

double Shading3D::lambert(const Vec3& normal, const Vec3& light) {
    const Vec3 n = normalized(normal), l = normalized(light);
    const double d = n.x * l.x + n.y * l.y + n.z * l.z;
    // A face turned away has a negative d, cut to 0. With the default light the front normal (0,
    // 0, −1) gives 0.758 × 0.45 + 0.55 ≈ 0.89.
    return std::max(0.0, d) * 0.45 + 0.55;
}

Cuboid3D Cuboid3D::bar(double value, double maxValue, double width, double depth, double maxHeight,
                       const Vec3& at) {
    // A value of 30 out of 40 with maxHeight 200 gives a height of 150, measured from at.y toward
    // larger y, which is down in the view.
    const double fraction = maxValue > 0 ? std::clamp(value / maxValue, 0.0, 1.0) : 0.0;
    return {at, {width, maxHeight * fraction, depth}};
}

std::vector<ProjectedFace> Cuboid3D::faces(const Projection3D& projection, const Vec3& light) const {
    const double x0 = origin.x, y0 = origin.y, z0 = origin.z;
    const double x1 = x0 + size.x, y1 = y0 + size.y, z1 = z0 + size.z;
    // Corners 0 to 3 go round the front and 4 to 7 repeat that round at z1, so c + 4 lies straight
    // behind c. The indices in sides rely on this order.
    const std::array<Vec3, 8> corner{{{x0, y0, z0},
                                      {x1, y0, z0},
                                      {x1, y1, z0},
                                      {x0, y1, z0},
                                      {x0, y0, z1},
                                      {x1, y0, z1},
                                      {x1, y1, z1},
                                      {x0, y1, z1}}};
    struct Side {
        Vec3 normal;
        std::array<int, 4> corners;
    };
    static constexpr std::array<Side, 6> sides{{{{0, 0, -1}, {0, 1, 2, 3}},
                                                {{0, 0, 1}, {5, 4, 7, 6}},
                                                {{-1, 0, 0}, {4, 0, 3, 7}},
                                                {{1, 0, 0}, {1, 5, 6, 2}},
                                                {{0, -1, 0}, {4, 5, 1, 0}},
                                                {{0, 1, 0}, {3, 2, 6, 7}}}};
    std::vector<ProjectedFace> result;
    for (const auto& side : sides) {
        std::vector<Point2D> points;
        double depthSum = 0;
        for (int c : side.corners) {
            points.push_back(projection.project(corner[c]));
            depthSum += corner[c].z;
        }
        result.emplace_back(std::move(points), depthSum / 4, Shading3D::lambert(side.normal, light));
    }
    sortFarToNear(result);
    return result;
}

std::vector<ProjectedFace> Extrusion3D::extrude(const std::vector<Point2D>& silhouette, double depth,
                                                const Projection3D& projection, const Vec3& light) {
    const size_t n = silhouette.size();
    // Written as a negated comparison so that a NaN depth is rejected too.
    if (n < 3 || !(depth > 0)) return {};
    auto front = [&](size_t i) { return projection.project({silhouette[i].x, silhouette[i].y, 0}); };
    auto back = [&](size_t i) { return projection.project({silhouette[i].x, silhouette[i].y, depth}); };

    std::vector<ProjectedFace> result;
    ProjectedFace frontFace{{}, 0, Shading3D::lambert({0, 0, -1}, light)};
    ProjectedFace backFace{{}, depth, Shading3D::lambert({0, 0, 1}, light)};
    for (size_t i = 0; i < n; ++i) {
        frontFace.points.push_back(front(i));
        // Walked backwards, so the back winds opposite to the front.
        backFace.points.push_back(back(n - 1 - i));
    }
    result.push_back(std::move(frontFace));
    result.push_back(std::move(backFace));
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const double dx = silhouette[j].x - silhouette[i].x, dy = silhouette[j].y - silhouette[i].y;
        // For a clockwise outline (dy, −dx) points outward: a top edge running right, dx = 10 and
        // dy = 0, gives (0, −1), up. Repeated points give a zero normal and shade 0.55.
        result.push_back({{front(i), front(j), back(j), back(i)},
                          depth * 0.5,
                          Shading3D::lambert(normalized({dy, -dx, 0}), light)});
    }
    sortFarToNear(result);
    return result;
}

} // namespace kelvo::ui
