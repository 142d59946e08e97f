// The painter protocol every plan picture is drawn through: sheet points, origin lower left, y up.
// State kept between calls: the dash pattern and the stack of open clip groups; colour and width come
// with every call. One painter serves one drawing pass on one thread.
#pragma once

#include "KelvoCAD/plan/PlanFarbe.hpp"

#include <array>
#include <string>
#include <vector>

namespace kelvo::cad {

struct PlanPunkt {
    double x = 0;
    double y = 0;
    bool operator==(const PlanPunkt&) const = default;
};

// Corner (x, y) and size; a rectangle of positive size has its corner at the lower left.
struct PlanRechteck {
    double x = 0;
    double y = 0;
    double breite = 0;
    double hoehe = 0;
    bool operator==(const PlanRechteck&) const = default;
};

struct PlanStrecke {
    PlanPunkt von;
    PlanPunkt bis;
};

inline constexpr double punkteProMillimeter = 72.0 / 25.4;

class PlanMaler {
public:
    virtual ~PlanMaler() = default;

    // Clip groups come in properly nested pairs; everything drawn inside is cut to the rectangle.
    virtual void clipBeginn(const PlanRechteck& rechteck) = 0;
    virtual void clipEnde() = 0;
    // Closed polygon, non-zero rule; fewer than 3 points draw nothing.
    virtual void flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe& farbe) = 0;
    // Fewer than 2 points draw nothing.
    virtual void pfadStrich(const std::vector<PlanPunkt>& punkte, bool geschlossen, const PlanFarbe& farbe,
                            double breitePt) = 0;
    virtual void linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& farbe,
                             double breitePt) = 0;
    // Always counter-clockwise from start to end (radians from +x towards +y).
    virtual void bogenStrich(const PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                             const PlanFarbe& farbe, double breitePt) = 0;
    virtual void kreisStrich(const PlanPunkt& zentrum, double radiusPt, const PlanFarbe& farbe,
                             double breitePt) = 0;
    virtual void rechteckStrich(const PlanRechteck& rechteck, const PlanFarbe& farbe, double breitePt) = 0;
    virtual void rechteckFuellen(const PlanRechteck& rechteck, const PlanFarbe& farbe) = 0;
    // One line of Helvetica to the right of `bei`; no alignment, rotation or wrapping.
    virtual void text(const std::string& text, const PlanPunkt& bei, double hoehePt,
                      const PlanFarbe& farbe) = 0;
    // Dash and gap lengths in points for every following stroke; empty: solid. Fills and text ignore it.
    virtual void strichmuster(const std::vector<double>& laengenPt) = 0;

    // Batches for surfaces that draw tens of thousands of elements; the defaults draw one by one.
    // Segments in one pen.
    virtual void streckenStrich(const std::vector<PlanStrecke>& strecken, const PlanFarbe& farbe,
                                double breitePt);
    // Paths in one pen, all open or all closed.
    virtual void pfadeStrich(const std::vector<std::vector<PlanPunkt>>& pfade, bool geschlossen,
                             const PlanFarbe& farbe, double breitePt);
    // A convex quadrilateral filled.
    virtual void viereckFuellen(const std::array<PlanPunkt, 4>& ecken, const PlanFarbe& farbe);
    // Polygons filled one by one in one colour (where they overlap it adds up); `pixelgenau`: a
    // painter of pixels may snap them to whole pixels.
    virtual void flaechenFuellen(const std::vector<std::vector<PlanPunkt>>& polygone, const PlanFarbe& farbe,
                                 bool pixelgenau);
    // The outline less its holes filled by the even-odd rule, then the outline alone stroked. The
    // default fills through flaecheFuellen, the holes bridged to the outline against its direction.
    virtual void flaecheMitRand(const std::vector<PlanPunkt>& umriss,
                                const std::vector<std::vector<PlanPunkt>>& loecher, const PlanFarbe& fuellung,
                                const PlanFarbe& rand, double breitePt);
};

} // namespace kelvo::cad
