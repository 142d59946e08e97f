// Cell pattern fill: the cell repeated on a grid anchored at the plan origin, clipped to an outline,
// collinear pieces joined again. Pure functions on values.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/patterns/CADMuster.hpp"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad::CADMusterFuellung {

// One straight hatch stroke in plan millimetres.
struct Strich {
    CADPoint von;
    CADPoint bis;
    bool operator==(const Strich&) const = default;
};

// Work a fill drawn within a budget may do (candidate strokes, or lines and dashes of a PAT fill), so a
// tiny cell over a huge outline cannot hang a save.
inline constexpr double arbeitsBudget = 2'000'000;

// The hatch strokes of the pattern inside the polygon (either orientation). `zellenFaktor` scales the
// repetition pitch only (at least 0.01, pitch at least 1 mm); the pitch floor is the only limit on the
// tile count. Degenerate or non-finite input, and outlines whose tile indices do not fit a signed 64-bit
// integer, give no strokes.
std::vector<Strich> segmente(const CADMuster& muster, const std::vector<CADPoint>& polygon,
                             double zellenFaktor);

// A fill drawn within a stroke budget: the strokes, and the factor by which the pattern's repetition was
// made coarser to stay within it (1 when the fill fits as it is).
struct Vergroeberung {
    std::vector<Strich> striche;
    double faktor = 1;
};

// Like segmente, but a fill beyond `budget` is not dropped: its pitch grows until the tiles fit, the
// cell's elements keep their size. Input that gives no strokes at all still gives none.
Vergroeberung segmenteImBudget(const CADMuster& muster, const std::vector<CADPoint>& polygon,
                               double zellenFaktor, double budget = arbeitsBudget);

// Joins collinear strokes that overlap or are at most 0.01 mm apart (carrier lines within 0.01 mm,
// directions within 1e-6). Output: groups in the order they were opened, runs by increasing position,
// each pointing towards +x (+y when vertical). Strokes of 1e-9 mm or less and non-finite ones vanish.
std::vector<Strich> verschmelze(const std::vector<Strich>& striche);

// The parameter range [t0, t1] of a + t·d (t in 0…1) that lies inside the triangle (corners counter-
// clockwise), or none when it misses it or the piece is vanishingly short. Both fills clip with it.
std::optional<std::pair<double, double>> imDreieck(const CADPoint (&ecken)[3], const CADPoint& a,
                                                   const CADPoint& d);

// The chords of an arc (15° each, at least 2), counter-clockwise from start to end; a full turn when
// `geschlossen` or when the angles are equal modulo 360. Nothing for non-finite angles.
std::vector<Strich> bogenStrecken(const CADPoint& zentrum, double radius, double startGrad, double endeGrad,
                                  bool geschlossen);

} // namespace kelvo::cad::CADMusterFuellung
