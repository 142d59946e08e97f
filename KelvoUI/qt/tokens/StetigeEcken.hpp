// Rounded rectangles whose corners bend with continuous curvature, for fills, outlines and clips.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace kelvo::ui {

// Each corner leaves the straight edge about 1.53 radii from the corner, without the jump in curvature
// of a circular arc. A radius too large for the rectangle is reduced so that the corners of one side
// meet at its middle; a radius of zero (or not a number) gives the plain rectangle.
QPainterPath stetigesRundRechteck(const QRectF& rechteck, double radius);

} // namespace kelvo::ui
