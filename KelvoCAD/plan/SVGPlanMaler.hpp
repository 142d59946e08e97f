// The painter that writes one sheet as SVG text: one element per call, clip groups as clipPath
// definitions with a group referring to them, y flipped by the sheet height.
#pragma once

#include "KelvoCAD/plan/PlanMaler.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

class SVGPlanMaler final : public PlanMaler {
public:
    explicit SVGPlanMaler(double blattHoehePt);

    void clipBeginn(const PlanRechteck& rechteck) override;
    // Without an open group: nothing.
    void clipEnde() override;
    void flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe& farbe) override;
    void pfadStrich(const std::vector<PlanPunkt>& punkte, bool geschlossen, const PlanFarbe& farbe,
                    double breitePt) override;
    void linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& farbe,
                     double breitePt) override;
    // Counter-clockwise on the page (sweep flag 0 in SVG's y-down space). A full turn (sweep at least
    // 2π less a hair) is written as two half arcs, so viewers draw it.
    void bogenStrich(const PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                     const PlanFarbe& farbe, double breitePt) override;
    void kreisStrich(const PlanPunkt& zentrum, double radiusPt, const PlanFarbe& farbe,
                     double breitePt) override;
    void rechteckStrich(const PlanRechteck& rechteck, const PlanFarbe& farbe, double breitePt) override;
    void rechteckFuellen(const PlanRechteck& rechteck, const PlanFarbe& farbe) override;
    // `bei` is the baseline. Escapes & < > and drops what XML 1.0 cannot hold.
    void text(const std::string& text, const PlanPunkt& bei, double hoehePt, const PlanFarbe& farbe) override;
    void strichmuster(const std::vector<double>& laengenPt) override;

    // The document; elements of groups still open are not in it. Reading does not clear the painter.
    std::string svg(double breitePt, double hoehePt) const;

    // "#RRGGBB": greys at 0, 63.75, 127.5, 255; rgb components × 255; halves away from zero.
    static std::string hex(const PlanFarbe& farbe);
    // ×100, rounded half away from zero, ÷100, two decimals, point separator, never "-0.00".
    static std::string zahl(double wert);
    // & < > escaped; characters outside XML 1.0's Char dropped; ill-formed UTF-8 repaired.
    static std::string escape(const std::string& text);
    // ` fill-opacity="…"` (or stroke-) for a translucent colour; empty for an opaque one.
    static std::string deckung(const char* attribut, const PlanFarbe& farbe);

private:
    struct OffeneGruppe {
        PlanRechteck rechteck;
        int nummer = 0;
    };

    double y(double wert) const { return blattHoehePt_ - wert; }
    std::string punkt(const PlanPunkt& p) const;
    std::string pfadDaten(const std::vector<PlanPunkt>& punkte, bool geschlossen) const;
    std::string rechteckAttribute(const PlanRechteck& r) const;
    void schreibe(std::string element);

    double blattHoehePt_;
    std::vector<std::vector<std::string>> stapel_{1};
    std::vector<OffeneGruppe> clipRechtecke_;
    std::string strichAttribut_;
    int gruppenGezaehlt_ = 0;
};

} // namespace kelvo::cad
