// The painter that draws straight onto a cairo context (PDF pages, PNG bitmaps). The context's user
// space must already be the sheet in points, y up, origin lower left; the painter never changes it.
// Strokes keep cairo's defaults, which match the plan's conventions: butt caps, mitred joins.
#pragma once

#include "KelvoCAD/plan/PlanMaler.hpp"

typedef struct _cairo cairo_t;

namespace kelvo::cad {

class CairoPlanMaler final : public PlanMaler {
public:
    // The labels' font family.
    static constexpr const char* schriftFamilie = "Helvetica";

    explicit CairoPlanMaler(cairo_t* kontext);

    // Saves the whole graphics state (dash pattern included) and clips; clipEnde restores it.
    void clipBeginn(const PlanRechteck& rechteck) override;
    // Without an open group: nothing.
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
    // `bei` is the bottom of the line: the baseline lies above it by the font's descent. "Helvetica"
    // resolves through fontconfig (a metric-compatible face, else the system sans).
    void text(const std::string& text, const PlanPunkt& bei, double hoehePt, const PlanFarbe& farbe) override;
    // The baseline at `grundlinie`; bold asks fontconfig for the family's bold weight.
    void grundlinienText(const std::string& text, const PlanPunkt& grundlinie, double hoehePt,
                         const PlanFarbe& farbe, bool fett) override;
    // All paths in one cairo path and one stroke, so a translucent colour is laid once where they cross.
    void zuegeStrich(const Zuege& zuege, const PlanFarbe& farbe, double breitePt) override;
    // A list cairo cannot dash (negative, non-finite or all zero) strokes solid.
    void strichmuster(const std::vector<double>& laengenPt) override;

private:
    void farbeSetzen(const PlanFarbe& farbe);
    // One line from `bei`, its baseline lowered by the font's descent when `vonUnterkante`.
    void zeile(const std::string& text, const PlanPunkt& bei, double hoehePt, const PlanFarbe& farbe,
               bool fett, bool vonUnterkante);
    void strichen(const PlanFarbe& farbe, double breitePt);

    cairo_t* kontext_;
    // Only guards against a restore without a save, which would break the context for good.
    int offeneGruppen_ = 0;
};

} // namespace kelvo::cad
