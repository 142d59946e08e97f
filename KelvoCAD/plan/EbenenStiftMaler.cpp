// Layer pens over another painter.
#include "KelvoCAD/plan/EbenenStiftMaler.hpp"

#include "KelvoCAD/model/Linientyp.hpp"

namespace kelvo::cad {

// White is tested before the pen, so a coloured layer cannot tint areas drawn in white. The
// methods below name their parameter `f` because one called `farbe` would hide this method.
PlanFarbe EbenenStiftMaler::farbe(const PlanFarbe& f) const {
    if (f.art == PlanFarbe::Art::weiss) return f;
    if (stift && stift->farbe) return *stift->farbe;
    return f;
}

double EbenenStiftMaler::breite(double breitePt) const {
    return stift && stift->breitePt ? *stift->breitePt : breitePt;
}

// A pen with a pattern replaces one set earlier through strichmuster, and the painter is solid
// afterwards; the caller has to set its own pattern again. A pen without a pattern leaves the
// caller's in force.
template <typename F> void EbenenStiftMaler::strich(F&& zeichne) {
    const bool muster = stift && !stift->musterPt.empty();
    if (muster) innen.strichmuster(stift->musterPt);
    zeichne();
    if (muster) innen.strichmuster({});
}

// Line weight and pattern come in millimetres and are stored in points, as the painters expect.
// With `breite` false the strokes keep the width given by their caller.
std::optional<EbenenStiftMaler::Stift> EbenenStiftMaler::stiftFuer(const CADDocument& dokument,
                                                                   const UUID& ebeneId, bool breite) {
    const Ebene* ebene = dokument.ebene(ebeneId);
    if (!ebene) return std::nullopt;
    Stift s;
    if (ebene->farbeHex) s.farbe = PlanFarbe::markenfarbe(*ebene->farbeHex);
    if (breite) {
        if (const auto mm = dokument.strichstaerkeMm(*ebene)) s.breitePt = *mm * punkteProMillimeter;
    }
    if (ebene->linientyp) {
        for (const double mm : LinientypWerte::musterMm(*ebene->linientyp))
            s.musterPt.push_back(mm * punkteProMillimeter);
    }
    if (s.farbe || s.breitePt) return s;
    // A pen that brings only a pattern still counts. A line type with an empty pattern adds
    // nothing, so a layer with no more than that gets no pen.
    if (!s.musterPt.empty()) return Stift{std::nullopt, std::nullopt, s.musterPt};
    return std::nullopt;
}

// Fills and texts take the pen's colour only; width and pattern concern strokes.
void EbenenStiftMaler::flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe& f) {
    innen.flaecheFuellen(punkte, farbe(f));
}

void EbenenStiftMaler::pfadStrich(const std::vector<PlanPunkt>& punkte, bool geschlossen, const PlanFarbe& f,
                                  double breitePt) {
    // Colour and width are resolved inside the bracket, so `stift` must stay unchanged until the
    // stroke is done; a change applies from the next call on.
    strich([&] { innen.pfadStrich(punkte, geschlossen, farbe(f), breite(breitePt)); });
}

void EbenenStiftMaler::linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& f,
                                   double breitePt) {
    strich([&] { innen.linieStrich(von, bis, farbe(f), breite(breitePt)); });
}

void EbenenStiftMaler::bogenStrich(const PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                                   const PlanFarbe& f, double breitePt) {
    strich([&] { innen.bogenStrich(zentrum, radiusPt, startRad, endRad, farbe(f), breite(breitePt)); });
}

void EbenenStiftMaler::kreisStrich(const PlanPunkt& zentrum, double radiusPt, const PlanFarbe& f,
                                   double breitePt) {
    strich([&] { innen.kreisStrich(zentrum, radiusPt, farbe(f), breite(breitePt)); });
}

void EbenenStiftMaler::rechteckStrich(const PlanRechteck& rechteck, const PlanFarbe& f, double breitePt) {
    strich([&] { innen.rechteckStrich(rechteck, farbe(f), breite(breitePt)); });
}

void EbenenStiftMaler::rechteckFuellen(const PlanRechteck& rechteck, const PlanFarbe& f) {
    innen.rechteckFuellen(rechteck, farbe(f));
}

void EbenenStiftMaler::text(const std::string& t, const PlanPunkt& bei, double hoehePt, const PlanFarbe& f) {
    innen.text(t, bei, hoehePt, farbe(f));
}

} // namespace kelvo::cad
