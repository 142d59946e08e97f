// A point of the canvas drawing helpers; equality is exact, unlike QPointF's fuzzy compare.
#pragma once

namespace kelvo::ui {

struct Point2D {
    Point2D(double x, double y)
        : x(x)
        , y(y) {}

    double x;
    double y;

    bool operator==(const Point2D&) const = default;
};

} // namespace kelvo::ui
