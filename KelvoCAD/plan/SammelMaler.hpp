// A painter in front of another that hands on fewer, larger calls for the same picture: consecutive
// opaque strokes of one colour, width and dash pattern go on as one batch of paths (where opaque
// strokes overlap one stroke looks the same as two), and what lies wholly outside the sheet and the
// open clip rectangles is left out. A PDF page then holds one stroke where it held thousands, each
// crossing the clip with a clip and the whole pen of its own.
//
// Order is kept: anything else first hands on the gathered batch. The inner painter's clip groups
// must save the dash pattern, as cairo's do. abschliessen() hands on what is still gathered; the
// destructor does not touch the inner painter.
#pragma once

#include "KelvoCAD/plan/PlanMaler.hpp"

#include <vector>

namespace kelvo::cad {

class SammelMaler final : public PlanMaler {
public:
    // `blatt`: the surface's whole drawable area in the inner painter's points.
    SammelMaler(PlanMaler& innen, const PlanRechteck& blatt);

    void abschliessen();

    void clipBeginn(const PlanRechteck& rechteck) override;
    void clipEnde() override;
    void flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe& farbe) override;
    void pfadStrich(const std::vector<PlanPunkt>& punkte, bool geschlossen, const PlanFarbe& farbe,
                    double breitePt) override;
    void linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& farbe,
                     double breitePt) override;
    void bogenStrich(const PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                     const PlanFarbe& farbe, double breitePt) override;
    void kreisStrich(const PlanPunkt& zentrum, double radiusPt, const PlanFarbe& farbe,
                     double breitePt) override;
    void rechteckStrich(const PlanRechteck& rechteck, const PlanFarbe& farbe, double breitePt) override;
    void rechteckFuellen(const PlanRechteck& rechteck, const PlanFarbe& farbe) override;
    void text(const std::string& text, const PlanPunkt& bei, double hoehePt, const PlanFarbe& farbe) override;
    void grundlinienText(const std::string& text, const PlanPunkt& grundlinie, double hoehePt,
                         const PlanFarbe& farbe, bool fett) override;
    void strichmuster(const std::vector<double>& laengenPt) override;
    void zuegeStrich(const Zuege& zuege, const PlanFarbe& farbe, double breitePt) override;

    // Corners as min/max; an empty area has x1 < x0.
    struct Bereich {
        double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };

private:
    bool sichtbar(const Bereich& b) const;
    // The strokes' bounds grown by what a pen of that width can reach beyond its path.
    bool strichSichtbar(Bereich b, double breitePt) const;
    void sammle(const PlanPunkt* punkte, std::size_t n, bool geschlossen, const PlanFarbe& farbe,
                double breitePt);
    void weitergeben();
    // The inner painter gets the caller's pattern before any stroke.
    void musterAnwenden();

    PlanMaler& innen_;
    std::vector<Bereich> sicht_;
    // The caller's pattern and the inner painter's; per open clip group both as they were at its start.
    std::vector<double> muster_, innenMuster_;
    struct Gruppe {
        std::vector<double> muster, innenMuster;
    };
    std::vector<Gruppe> gruppen_;
    // One pen's strokes not yet handed on, with the pattern they were given under.
    Zuege gesammelt_;
    std::vector<double> gesammeltMuster_;
    PlanFarbe farbe_;
    double breite_ = 0;
};

} // namespace kelvo::cad
