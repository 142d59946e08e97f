// A painter in front of another that applies the pen of the current layer: its colour (white stays
// white), its width for strokes and its dash pattern around each stroke.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/PlanMaler.hpp"

#include <optional>

namespace kelvo::cad {

class EbenenStiftMaler final : public PlanMaler {
public:
    struct Stift {
        std::optional<PlanFarbe> farbe; // none keeps the caller's colour
        std::optional<double> breitePt; // none keeps the caller's width
        std::vector<double> musterPt;   // empty: the pen brings no pattern
        bool operator==(const Stift&) const = default;
    };

    explicit EbenenStiftMaler(PlanMaler& innen)
        : innen(innen) {}

    PlanMaler& innen;
    std::optional<Stift> stift;

    // White stays white; else the pen's colour when it has one; else the caller's.
    PlanFarbe farbe(const PlanFarbe& farbe) const;

    // The pen of a layer: colour from its farbeHex, width (only with `breite`) from the document's line
    // weight, dash pattern from its line type; none for an unknown layer or one without any of them.
    static std::optional<Stift> stiftFuer(const CADDocument& dokument, const UUID& ebeneId, bool breite);

    void clipBeginn(const PlanRechteck& rechteck) override { innen.clipBeginn(rechteck); }
    void clipEnde() override { innen.clipEnde(); }
    void flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe& f) override;
    void pfadStrich(const std::vector<PlanPunkt>& punkte, bool geschlossen, const PlanFarbe& f,
                    double breitePt) override;
    void linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& f,
                     double breitePt) override;
    void bogenStrich(const PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                     const PlanFarbe& f, double breitePt) override;
    void kreisStrich(const PlanPunkt& zentrum, double radiusPt, const PlanFarbe& f, double breitePt) override;
    void rechteckStrich(const PlanRechteck& rechteck, const PlanFarbe& f, double breitePt) override;
    void rechteckFuellen(const PlanRechteck& rechteck, const PlanFarbe& f) override;
    void text(const std::string& text, const PlanPunkt& bei, double hoehePt, const PlanFarbe& f) override;
    void strichmuster(const std::vector<double>& laengenPt) override { innen.strichmuster(laengenPt); }

private:
    double breite(double breitePt) const;
    // Brackets a stroke in the pen's pattern, leaving the inner painter solid afterwards.
    template <typename F> void strich(F&& zeichne);
};

} // namespace kelvo::cad
