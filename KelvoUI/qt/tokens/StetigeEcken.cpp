#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::ui {

QPainterPath stetigesRundRechteck(const QRectF& rechteck, double radius) {
    // The corner as three cubic pieces in multiples of the radius, measured from the corner along the
    // edge (a) and away from it (b): from the edge at 1.52866 to the diagonal and on to the other edge.
    constexpr double auslauf = 1.52866483;
    QPainterPath pfad;
    const double kurz = std::min(rechteck.width(), rechteck.height());
    double r = std::isfinite(radius) ? std::max(0.0, radius) : 0.0;
    r = std::min(r, kurz / 2 / auslauf);
    if (!(r > 0)) {
        pfad.addRect(rechteck);
        return pfad;
    }
    const double l = rechteck.left(), o = rechteck.top(), re = rechteck.right(), u = rechteck.bottom();
    // One corner at (ex, ey); (ax, ay) points from the corner along the edge arriving at it, (bx, by)
    // along the edge leaving it.
    const auto ecke = [&](double ex, double ey, double ax, double ay, double bx, double by) {
        const auto p = [&](double a, double b) {
            return QPointF(ex + (ax * a + bx * b) * r, ey + (ay * a + by * b) * r);
        };
        pfad.lineTo(p(auslauf, 0));
        pfad.cubicTo(p(1.08849323, 0), p(0.86840689, 0), p(0.63149399, 0.07491100));
        pfad.cubicTo(p(0.37282392, 0.16905899), p(0.16905899, 0.37282392), p(0.07491100, 0.63149399));
        pfad.cubicTo(p(0, 0.86840689), p(0, 1.08849323), p(0, auslauf));
    };
    pfad.moveTo(l + auslauf * r, o);
    ecke(re, o, -1, 0, 0, 1); // top right: arriving from the left, leaving downwards
    ecke(re, u, 0, -1, -1, 0);
    ecke(l, u, 1, 0, 0, -1);
    ecke(l, o, 0, 1, 1, 0);
    pfad.closeSubpath();
    return pfad;
}

} // namespace kelvo::ui
