// The painter protocol every plan picture is drawn through: sheet points, origin lower left, y up.
// State kept between calls: the dash pattern and the stack of open clip groups; colour and width come
// with every call. One painter serves one drawing pass on one thread.
#pragma once

#include "KelvoCAD/plan/PlanFarbe.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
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

    // Whether every coordinate is finite; painters pass nothing else on, so a backend never turns to
    // an error state or draws across the sheet.
    static bool endlich(const PlanPunkt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
    static bool endlich(const PlanRechteck& r) {
        return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.breite) && std::isfinite(r.hoehe);
    }
    static bool endlich(const std::vector<PlanPunkt>& punkte) {
        return std::all_of(punkte.begin(), punkte.end(), [](const PlanPunkt& p) { return endlich(p); });
    }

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
    // One line whose baseline starts at `grundlinie`, in Helvetica or its bold face, for listings
    // laid out by baselines. By default through `text`, in the regular face from `grundlinie` up.
    virtual void grundlinienText(const std::string& text, const PlanPunkt& grundlinie, double hoehePt,
                                 const PlanFarbe& farbe, bool fett) {
        (void)fett;
        this->text(text, grundlinie, hoehePt, farbe);
    }
    // Dash and gap lengths in points for every following stroke; empty: solid. Fills and text ignore it.
    virtual void strichmuster(const std::vector<double>& laengenPt) = 0;

    // Batches for surfaces that draw tens of thousands of elements; the defaults draw one by one.
    // Segments in one pen.
    virtual void streckenStrich(const std::vector<PlanStrecke>& strecken, const PlanFarbe& farbe,
                                double breitePt);
    // A convex quadrilateral filled.
    virtual void viereckFuellen(const std::array<PlanPunkt, 4>& ecken, const PlanFarbe& farbe);
    // Polygons filled one by one in one colour (where they overlap it adds up); `pixelgenau`: a
    // painter of pixels may snap them to whole pixels.
    virtual void flaechenFuellen(const std::vector<std::vector<PlanPunkt>>& polygone, const PlanFarbe& farbe,
                                 bool pixelgenau);
    // The same for quadrilaterals, which a batch of tens of thousands keeps without a list for each.
    virtual void viereckeFuellen(const std::vector<std::array<PlanPunkt, 4>>& vierecke,
                                 const PlanFarbe& farbe, bool pixelgenau);
    // The outline less its holes filled by the even-odd rule, then the outline alone stroked. The
    // default fills through flaecheFuellen, the holes bridged to the outline against its direction.
    virtual void flaecheMitRand(const std::vector<PlanPunkt>& umriss,
                                const std::vector<std::vector<PlanPunkt>>& loecher, const PlanFarbe& fuellung,
                                const PlanFarbe& rand, double breitePt);
    // Open and closed paths end to end, to be stroked as one.
    struct Zuege {
        std::vector<PlanPunkt> punkte;
        // Per path: one past its last point in `punkte`, and whether it closes.
        std::vector<std::pair<std::size_t, bool>> enden;
        // Ends the path of the points added since the last one ended.
        void beende(bool geschlossen) { enden.emplace_back(punkte.size(), geschlossen); }
        void haengeAn(const std::vector<PlanPunkt>& pfad, bool geschlossen) {
            punkte.insert(punkte.end(), pfad.begin(), pfad.end());
            beende(geschlossen);
        }
        bool empty() const { return enden.empty(); }
    };
    // The paths in one stroke, so that where they meet a translucent colour is laid once; by default
    // each on its own through pfadStrich.
    virtual void zuegeStrich(const Zuege& zuege, const PlanFarbe& farbe, double breitePt) {
        std::size_t von = 0;
        for (const auto& [bis, geschlossen] : zuege.enden) {
            const std::size_t anfang = von;
            von = std::max(von, std::min(bis, zuege.punkte.size()));
            if (von < anfang + 2) continue;
            pfadStrich({zuege.punkte.begin() + static_cast<std::ptrdiff_t>(anfang),
                        zuege.punkte.begin() + static_cast<std::ptrdiff_t>(von)},
                       geschlossen, farbe, breitePt);
        }
    }
    // Segments and paths no wider than a device pixel on a surface that shows a whole large plan: a
    // painter of pixels may draw each segment on its own in a simpler way. By default as the batches
    // above.
    virtual void feineStrecken(const std::vector<PlanStrecke>& strecken, const PlanFarbe& farbe,
                               double breitePt) {
        streckenStrich(strecken, farbe, breitePt);
    }
    virtual void feineZuege(const Zuege& zuege, const PlanFarbe& farbe, double breitePt) {
        zuegeStrich(zuege, farbe, breitePt);
    }
};

} // namespace kelvo::cad
