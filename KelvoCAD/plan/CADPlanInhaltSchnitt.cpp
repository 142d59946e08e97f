// Section line symbol on floor plans, section views and elevations.
#include "KelvoCAD/geometry/CADMassAnzeige.hpp"
#include "KelvoCAD/plan/CADElementGeometrie.hpp"
#include "KelvoCAD/plan/CADPlanInhalt.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvo::cad::CADPlanInhalt {

namespace {

constexpr double mm = punkteProMillimeter;
// Heights are in points, so lettering keeps its paper size at any drawing scale.
constexpr double texthoehe = 2.5 * mm;
constexpr double titelhoehe = 3.5 * mm;

using Rechteck = CADSchnittAnsicht::Rechteck;

// The corners go around the rectangle in order, so the result serves both as a fill area and as a
// closed outline. s runs horizontally and z is the height.
std::vector<PlanPunkt> ecken(const Rechteck& r, const Punktabbildung& pp) {
    return {pp({r.s0, r.z0}), pp({r.s1, r.z0}), pp({r.s1, r.z1}), pp({r.s0, r.z1})};
}

// Ground line, openings and storey levels are the same on sections and elevations; `waende` draws
// what differs (cut solid or seen outline) between the ground line and the openings.
template <typename W>
void zeichneAnsicht(const std::optional<CADAnsichtsGrenzen>& g,
                    const std::vector<CADSchnittAnsicht::OeffnungsRechteck>& oeffnungen,
                    const std::vector<CADGeschossHoehe>& hoehen, const std::string& titel, PlanMaler& maler,
                    const Punktabbildung& pp, W&& waende) {
    // Without bounds nothing is drawn, not even the title.
    if (!g) return;
    double basis = g->z0;
    if (!hoehen.empty()) {
        // The ground line sits at the lowest storey level, whatever the order of the list: levels
        // 0, 2800 and -2500 put it at -2500. Without storeys it stays at the lower edge of the
        // content.
        basis = hoehen.front().z;
        for (const auto& h : hoehen)
            basis = std::min(basis, h.z);
    }
    maler.linieStrich(pp({g->s0 - 500, basis}), pp({g->s1 + 500, basis}), PlanFarbe::schwarz(), 0.7);
    // Walls must come before the openings, whose white fill covers the wall behind them.
    waende();
    for (const auto& o : oeffnungen) {
        const auto e = ecken(o.rechteck, pp);
        maler.flaecheFuellen(e, PlanFarbe::weiss());
        maler.pfadStrich(e, true, PlanFarbe::schwarz(), 0.5);
        if (o.art == OeffnungsArt::fenster) {
            const double zm = (o.rechteck.z0 + o.rechteck.z1) / 2;
            // Windows are told apart from other openings by a line at half height.
            maler.linieStrich(pp({o.rechteck.s0, zm}), pp({o.rechteck.s1, zm}), PlanFarbe::schwarz(), 0.3);
        }
    }
    for (const auto& h : hoehen) {
        maler.linieStrich(pp({g->s1, h.z}), pp({g->s1 + 500, h.z}), PlanFarbe::schwarz(), 0.3);
        // Levels are held in millimetres and shown in metres, so 2800 goes to kote as 2.8. The
        // text starts 100 beyond the end of its level mark.
        maler.text(h.name + " " + CADMassAnzeige::kote(h.z / 1000), pp({g->s1 + 600, h.z}), texthoehe,
                   PlanFarbe::schwarz());
    }
    maler.text(titel, pp({g->s0, g->z1 + 500}), titelhoehe, PlanFarbe::schwarz());
}

} // namespace

void zeichneSchnittlinie(const CADSchnitt& schnitt, PlanMaler& maler, const Punktabbildung& pp) {
    const auto marken = CADElementGeometrie::schnittMarken(schnitt, 750);
    // No marks means no section line either.
    if (marken.empty()) return;
    maler.strichmuster({4 * mm, 1 * mm, 0.4 * mm, 1 * mm});
    maler.linieStrich(pp(schnitt.start), pp(schnitt.ende), PlanFarbe::schwarz(), 0.7);
    // The dash pattern stays set on the painter until cleared; without this the mark strokes
    // below, and whatever is drawn later, would be dashed too.
    maler.strichmuster({});
    for (const auto& m : marken) {
        maler.linieStrich(pp(m.punkt), pp(m.strichEnde), PlanFarbe::schwarz(), 0.7);
        maler.flaecheFuellen({pp(m.pfeil[0]), pp(m.pfeil[1]), pp(m.pfeil[2])}, PlanFarbe::schwarz());
        maler.text(schnitt.name, pp(m.namensPunkt), titelhoehe, PlanFarbe::schwarz());
    }
}

void zeichneSchnitt(const CADSchnittAnsicht& ansicht, const CADSchnitt& schnitt, PlanMaler& maler,
                    const Punktabbildung& pp) {
    CADResources::bundle();
    const std::string titel = ui::L10n::string("cad.schnitt.titel", schnitt.name, schnitt.name);
    // The lambda captures locals by reference, which holds because zeichneAnsicht calls it before
    // returning. Walls and slabs share one black fill, so overlaps leave no seam.
    zeichneAnsicht(ansicht.grenzen(), ansicht.oeffnungen, ansicht.geschossHoehen, titel, maler, pp, [&] {
        for (const auto* liste : {&ansicht.waende, &ansicht.decken})
            for (const auto& r : *liste)
                maler.flaecheFuellen(ecken(r, pp), PlanFarbe::schwarz());
    });
}

void zeichneFassadenAnsicht(const CADFassadenAnsicht& ansicht, PlanMaler& maler, const Punktabbildung& pp) {
    CADResources::bundle();
    // The enum value is used as an index into faelle, so that table has to list its entries in
    // enum order. The text found there completes the localisation key.
    const std::string richtung = ui::L10n::string(
        "cad.richtung." +
        std::string(CADEnumTexte<Himmelsrichtung>::faelle[static_cast<int>(ansicht.richtung)].second));
    const std::string titel = ui::L10n::string("cad.ansicht.titel", richtung);
    zeichneAnsicht(ansicht.grenzen(), ansicht.oeffnungen, ansicht.geschossHoehen, titel, maler, pp, [&] {
        // Each wall is filled white before it is outlined, so a later wall hides the parts of
        // earlier ones it overlaps. The order of ansicht.waende therefore decides what appears in
        // front.
        for (const auto& r : ansicht.waende) {
            const auto e = ecken(r, pp);
            maler.flaecheFuellen(e, PlanFarbe::weiss());
            maler.pfadStrich(e, true, PlanFarbe::schwarz(), 0.7);
        }
    });
}

} // namespace kelvo::cad::CADPlanInhalt
