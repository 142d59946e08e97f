// A point of the canvas drawing helpers; equality is exact, unlike QPointF's fuzzy compare.
#pragma once

namespace kelvo::ui {

struct Point2D {
    double x = 0;
    double y = 0;

    bool operator==(const Point2D&) const = default;
};

} // namespace kelvo::ui
