#include "plan/CADPlanAbschnitt.hpp"

#include "L10n.hpp"
#include "geometry/CADDachGeometrie.hpp"
#include "geometry/CADTreppenGeometrie.hpp"
#include "geometry/CADWandGeometrie.hpp"
#include "model/CADDach.hpp"
#include "plan/CADPlanZeichnung.hpp"
#include "records/CADResources.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace kelvo::cad::CADPlanAbschnitt {

namespace {

namespace L10n = ui::L10n;

struct Pruefling {
    const char* artSchluessel;
    std::string detail;
    std::vector<CADPoint> punkte;
};

std::string ganzzahlText(double wert) {
    const double gerundet = std::round(wert); // halves away from zero
    char puffer[32];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(gerundet));
    return std::string(puffer, r.ptr);
}

// The one walk over the examined element kinds, in the order their labels are listed.
void jedesElement(const CADDocument& d, const PlanEinstellungen& e, const std::function<void(Pruefling)>& f) {
    const auto sichtbar = [&](const UUID& ebeneId) {
        const Ebene* ebene = d.ebene(ebeneId);
        return !ebene || ebene->sichtbar;
    };
    const auto aufBlatt = [&](const UUID& geschossId) {
        return !e.geschossId || *e.geschossId == geschossId;
    };
    for (const auto& w : d.waende)
        if (sichtbar(w.ebeneId) && aufBlatt(w.geschossId))
            f({"cad.plan.abschnitt.typ.wand",
               ganzzahlText(std::hypot(w.achseEnde.x - w.achseStart.x, w.achseEnde.y - w.achseStart.y)),
               CADWandGeometrie::grundrissUmriss(w)});
    for (const auto& r : d.raeume)
        if (sichtbar(r.ebeneId) && aufBlatt(r.geschossId))
            f({"cad.plan.abschnitt.typ.raum", r.name, r.umriss});
    for (const auto& s : d.symbole)
        if (sichtbar(s.ebeneId) && aufBlatt(s.geschossId))
            f({"cad.plan.abschnitt.typ.symbol",
               {},
               std::vector<CADPoint>{{s.einfuegepunkt.x, s.einfuegepunkt.y}}});
    for (const auto& l : d.linien)
        if (sichtbar(l.ebeneId))
            f({"cad.plan.abschnitt.typ.linie", {}, std::vector<CADPoint>{l.start, l.ende}});
    for (const auto& b : d.boegen)
        if (sichtbar(b.ebeneId))
            f({"cad.plan.abschnitt.typ.bogen",
               {},
               std::vector<CADPoint>{{b.mittelpunkt.x - b.radius, b.mittelpunkt.y - b.radius},
                                     {b.mittelpunkt.x + b.radius, b.mittelpunkt.y + b.radius}}});
    for (const auto& p : d.polylinien)
        if (sichtbar(p.ebeneId)) f({"cad.plan.abschnitt.typ.polylinie", {}, p.punkte});
    if (d.treppen)
        for (const auto& t : *d.treppen)
            if (sichtbar(t.ebeneId) && aufBlatt(t.geschossId))
                f({"cad.plan.abschnitt.typ.treppe", t.name, CADTreppenGeometrie::laufUmriss(t, d)});
    if (d.daecher)
        for (const auto& dach : *d.daecher)
            if (sichtbar(dach.ebeneId) && aufBlatt(dach.geschossId))
                f({"cad.plan.abschnitt.typ.dach", dach.name, CADDachGeometrie::umrissMitUeberstand(dach)});
    for (const auto& b : d.beschriftungen)
        if (sichtbar(b.ebeneId))
            f({"cad.plan.abschnitt.typ.beschriftung", {}, std::vector<CADPoint>{b.position}});
    for (const auto& b : d.bemassungen)
        if (sichtbar(b.ebeneId)) f({"cad.plan.abschnitt.typ.bemassung", {}, b.punkte});
}

} // namespace

std::optional<PlanAbschnitt> abschnitt(const CADDocument& dokument, const PlanEinstellungen& e, double w,
                                       double h) {
    if (e.einpassen || e.schnittId || e.planArt == PlanInhaltArt::ansicht) return std::nullopt;
    CADResources::bundle();
    const PlanRechteck z = CADPlanZeichnung::layout(w, h).zeichenflaeche;
    const auto t = CADPlanZeichnung::transform(e, w, h, CADPlanZeichnung::inhaltGrenzen(dokument, e));
    const double links = z.x, rechts = z.x + z.breite, unten = z.y, oben = z.y + z.hoehe;

    constexpr double gross = std::numeric_limits<double>::max();
    double x0 = gross, y0 = gross, x1 = -gross, y1 = -gross;
    bool geprueft = false;
    std::vector<std::string> betroffen;
    long long weitere = 0;
    jedesElement(dokument, e, [&](Pruefling p) {
        if (p.punkte.empty()) return;
        double ex0 = gross, ey0 = gross, ex1 = -gross, ey1 = -gross;
        for (const auto& q : p.punkte) {
            const double x = t.ursprung.x + t.faktor * q.x, y = t.ursprung.y + t.faktor * q.y;
            ex0 = std::min(ex0, x);
            ey0 = std::min(ey0, y);
            ex1 = std::max(ex1, x);
            ey1 = std::max(ey1, y);
        }
        geprueft = true;
        x0 = std::min(x0, ex0);
        y0 = std::min(y0, ey0);
        x1 = std::max(x1, ex1);
        y1 = std::max(y1, ey1);
        const bool geschnitten = ex0 < links - toleranzPt || ex1 > rechts + toleranzPt ||
                                 ey0 < unten - toleranzPt || ey1 > oben + toleranzPt;
        if (!geschnitten) return;
        if (betroffen.size() < 6) {
            const std::string art = L10n::string(p.artSchluessel);
            betroffen.push_back(p.detail.empty() ? art
                                                 : L10n::string("cad.plan.abschnitt.detail", art, p.detail));
        } else {
            ++weitere;
        }
    });
    if (!geprueft) return std::nullopt;
    const double l = std::max(0.0, links - x0), r = std::max(0.0, x1 - rechts);
    const double u = std::max(0.0, unten - y0), o = std::max(0.0, y1 - oben);
    if (l <= toleranzPt && r <= toleranzPt && u <= toleranzPt && o <= toleranzPt) return std::nullopt;
    if (weitere >= 1)
        betroffen.push_back(L10n::string("cad.plan.abschnitt.weitere", static_cast<std::int64_t>(weitere)));

    PlanAbschnitt a;
    a.linksMm = l / punkteProMillimeter;
    a.rechtsMm = r / punkteProMillimeter;
    a.untenMm = u / punkteProMillimeter;
    a.obenMm = o / punkteProMillimeter;
    a.betroffen = std::move(betroffen);
    a.massstabAnzeige = anzeige(e.massstab);
    a.istAbgeschnitten = true;
    a.blattVorschlag = CADPlanZeichnung::blattVorschlag(e.ausrichtung, (w + l + r) / punkteProMillimeter,
                                                        (h + u + o) / punkteProMillimeter, e.blattformat);
    return a;
}

std::string meldung(const PlanAbschnitt& a) {
    CADResources::bundle();
    const std::pair<const char*, double> seiten[] = {{"cad.plan.abschnitt.seite.links", a.linksMm},
                                                     {"cad.plan.abschnitt.seite.rechts", a.rechtsMm},
                                                     {"cad.plan.abschnitt.seite.unten", a.untenMm},
                                                     {"cad.plan.abschnitt.seite.oben", a.obenMm}};
    std::string seitenText;
    for (const auto& [schluessel, mm] : seiten) {
        if (!(mm > 0.005)) continue;
        if (!seitenText.empty()) seitenText += ", ";
        seitenText += L10n::string("cad.plan.abschnitt.seite.format", L10n::string(schluessel),
                                   CADPlanZeichnung::formatiere(mm, 1));
    }
    std::string elemente;
    for (const auto& b : a.betroffen) {
        if (!elemente.empty()) elemente += ", ";
        elemente += b;
    }
    std::string text = L10n::string("cad.plan.abschnitt.meldung", a.massstabAnzeige, seitenText, elemente);
    if (a.blattVorschlag)
        text += " " + L10n::string("cad.plan.abschnitt.vorschlag", anzeige(*a.blattVorschlag));
    return text;
}

} // namespace kelvo::cad::CADPlanAbschnitt
