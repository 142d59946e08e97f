// A frame in global screen points, y growing upwards, origin at the primary screen's bottom left;
// the minimum corner is the left bottom one.
#pragma once

#include <algorithm>

namespace kelvo::ui {

struct KelvoRechteck {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }

    // 0 when the two do not overlap (touching edges included).
    double schnittFlaeche(const KelvoRechteck& o) const {
        const double w = std::min(maxX(), o.maxX()) - std::max(minX(), o.minX());
        const double h = std::min(maxY(), o.maxY()) - std::max(minY(), o.minY());
        return w > 0 && h > 0 ? w * h : 0.0;
    }

    bool operator==(const KelvoRechteck&) const = default;
};

} // namespace kelvo::ui
