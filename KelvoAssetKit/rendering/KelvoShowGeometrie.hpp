// Points and rectangles of element trees: y grows downward, a rectangle is kept with a non-negative size.
#pragma once

#include <algorithm>
#include <cmath>

namespace kelvo::assets {

struct KelvoShowPunkt {
    double x = 0;
    double y = 0;

    KelvoShowPunkt operator+(KelvoShowPunkt o) const { return {x + o.x, y + o.y}; }
    KelvoShowPunkt operator-(KelvoShowPunkt o) const { return {x - o.x, y - o.y}; }
    KelvoShowPunkt operator*(double f) const { return {x * f, y * f}; }
    bool operator==(const KelvoShowPunkt&) const = default;
};

struct KelvoShowRechteck {
    double x = 0;
    double y = 0;
    double breite = 0;
    double hoehe = 0;

    // A negative size turns the rectangle around its origin, as a drawn rectangle would.
    static KelvoShowRechteck normiert(double x, double y, double breite, double hoehe) {
        if (breite < 0) {
            x += breite;
            breite = -breite;
        }
        if (hoehe < 0) {
            y += hoehe;
            hoehe = -hoehe;
        }
        return {x, y, breite, hoehe};
    }
    static KelvoShowRechteck zwischen(KelvoShowPunkt a, KelvoShowPunkt b) {
        return normiert(a.x, a.y, b.x - a.x, b.y - a.y);
    }

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + breite; }
    double maxY() const { return y + hoehe; }
    double midX() const { return x + breite / 2; }
    double midY() const { return y + hoehe / 2; }
    KelvoShowPunkt mitte() const { return {midX(), midY()}; }
    // Width or height zero: a line or a point, which has no area to draw in.
    bool leer() const { return !(breite > 0) || !(hoehe > 0); }
    bool endlich() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(breite) && std::isfinite(hoehe);
    }

    KelvoShowRechteck verschoben(KelvoShowPunkt d) const { return {x + d.x, y + d.y, breite, hoehe}; }
    // Not turned around: an inset beyond the middle leaves a negative size, which is empty.
    KelvoShowRechteck eingerueckt(double dx, double dy) const {
        return {x + dx, y + dy, breite - 2 * dx, hoehe - 2 * dy};
    }
    KelvoShowRechteck vereint(const KelvoShowRechteck& o) const {
        const double l = std::min(minX(), o.minX()), t = std::min(minY(), o.minY());
        return {l, t, std::max(maxX(), o.maxX()) - l, std::max(maxY(), o.maxY()) - t};
    }
    bool operator==(const KelvoShowRechteck&) const = default;
};

} // namespace kelvo::assets
