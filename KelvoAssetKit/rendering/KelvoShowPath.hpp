// A vector path of an element tree: moves, lines, cubic curves, circular arcs and closes, in element units.
// Built by the path parser and the shape builders, measured here and replayed onto the canvas.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowGeometrie.hpp"

#include <optional>
#include <vector>

namespace kelvo::assets {

struct KelvoShowPath {
    enum class Art { bewegen, linie, kurve, bogen, schliessen };
    struct Segment {
        Art art = Art::bewegen;
        // bewegen, linie, kurve: the end point; kurve also its two control points.
        KelvoShowPunkt punkt;
        KelvoShowPunkt kontrolle1;
        KelvoShowPunkt kontrolle2;
        // bogen: centre, radius and angles in radians (a point at angle a lies at centre + r (cos a, sin a),
        // y downward); `steigend` runs through increasing angles. A line joins the current point to the
        // arc's start, as when the arc was appended to a path that already had a current point.
        KelvoShowPunkt mitte;
        double radius = 0;
        double startWinkel = 0;
        double endWinkel = 0;
        bool steigend = true;

        bool operator==(const Segment&) const = default;
    };

    std::vector<Segment> segmente;

    void bewegen(KelvoShowPunkt p) { neu(Art::bewegen).punkt = p; }
    void linie(KelvoShowPunkt p) { neu(Art::linie).punkt = p; }
    void kurve(KelvoShowPunkt k1, KelvoShowPunkt k2, KelvoShowPunkt p);
    void bogen(KelvoShowPunkt mitte, double radius, double start, double ende, bool steigend);
    void schliessen() { neu(Art::schliessen); }

    bool leer() const { return segmente.empty(); }
    // The tight bounds of what the path covers: curves by their extremes, not their control points; a move
    // counts as a point. None for a path without segments.
    std::optional<KelvoShowRechteck> grenzen() const;
    // A copy moved by the offset.
    KelvoShowPath verschoben(KelvoShowPunkt offset) const;
    // Whether every number is finite (a path with an infinite coordinate is not drawn).
    bool endlich() const;

    // Shape builders. Ovals are four cubic curves; rounded corners are quarter arcs whose radius is kept
    // within half of each side.
    static KelvoShowPath rechteck(const KelvoShowRechteck& r);
    static KelvoShowPath abgerundet(const KelvoShowRechteck& r, double radius);
    static KelvoShowPath oval(const KelvoShowRechteck& r);
    static KelvoShowPath kreis(KelvoShowPunkt mitte, double radius);
    // Closed through the points; open when `schliessen` is false. No points give an empty path.
    static KelvoShowPath polygon(const std::vector<KelvoShowPunkt>& punkte, bool schliessen = true);

    bool operator==(const KelvoShowPath&) const = default;

private:
    Segment& neu(Art art) {
        Segment& s = segmente.emplace_back();
        s.art = art;
        return s;
    }
};

} // namespace kelvo::assets
