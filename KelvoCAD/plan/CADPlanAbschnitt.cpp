/*
 * Works out whether a floor plan drawn at a fixed scale runs past its drawing area, and words the
 * warning about it. abschnitt() fixes the drawing area and the transform from document to sheet,
 * then has jedesElement walk the elements and hand over each one as a labelled box in sheet
 * points. Kinds made of plain points are boxed by their mapped points; kinds with a drawing of
 * their own are run through the CADPlanInhalt drawing functions into a painter that only measures.
 * The callback in abschnitt() merges the boxes into one extent and notes which elements are cut.
 * meldung() works from the finished result alone.
 */
#include "KelvoCAD/plan/CADPlanAbschnitt.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/model/CADArtenTabelle.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADFotoPunkt.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADSchnitt.hpp"
#include "KelvoCAD/patterns/CADPatFuellungEintrag.hpp"
#include "KelvoCAD/patterns/CADPatKatalog.hpp"
#include "KelvoCAD/plan/CADPlanInhalt.hpp"
#include "KelvoCAD/plan/CADPlanZeichnung.hpp"
#include "KelvoCAD/plan/EbenenStiftMaler.hpp"
#include "KelvoCAD/plan/PlanMaler.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo::cad::CADPlanAbschnitt {

namespace {

namespace L10n = ui::L10n;

// Start value for the box limits: no finite coordinate lies beyond it, so the first point taken
// replaces it.
constexpr double gross = std::numeric_limits<double>::max();

// A box on the sheet, empty until something widens it.
struct Kasten {
    // The box starts inside out, so a first point (3, 4) wins each comparison and gives x 3..3, y
    // 4..4.
    double x0 = gross, y0 = gross, x1 = -gross, y1 = -gross;
    // The comparison is strict: a single point or a level line has no width or height but still
    // counts as content.
    bool leer() const { return x1 < x0 || y1 < y0; }
    // The box's own value stands first in min and max, so a NaN coordinate compares false and
    // leaves the box as it was.
    void nimm(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    void nimm(const PlanPunkt& p) { nimm(p.x, p.y); }
    // An empty box has to be skipped: its inverted corners would stretch this one over the whole
    // number range.
    void nimm(const Kasten& k) {
        if (k.leer()) return;
        nimm(k.x0, k.y0);
        nimm(k.x1, k.y1);
    }
};

// A painter that draws nothing and keeps the sheet box of everything it is given: strokes by their
// points, arcs by the part of the circle they run through, texts by their line box.
class Vermesser final : public PlanMaler {
public:
    // Grows over every call and is never reset, so each element needs a painter of its own.
    Kasten kasten;

    // Clipping is ignored on purpose of the measurement: what a clip would hide is exactly the
    // overflow being looked for.
    void clipBeginn(const PlanRechteck&) override {}
    void clipEnde() override {}
    // Fewer than three points enclose no area and leave the box alone.
    void flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe&) override {
        if (punkte.size() >= 3) alle(punkte);
    }
    // The closing flag can be ignored because the closing segment lies inside the box of its end
    // points. Stroke widths are ignored too, so boxes follow the centre lines.
    void pfadStrich(const std::vector<PlanPunkt>& punkte, bool, const PlanFarbe&, double) override {
        if (punkte.size() >= 2) alle(punkte);
    }
    void linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe&, double) override {
        kasten.nimm(von);
        kasten.nimm(bis);
    }
    // The sweep is brought into 0 up to a full turn, counter-clockwise. An arc from 350° to 10°
    // gives -340°, then 20° after adding a turn. Its two end points alone would miss the bulge
    // between them, so the axis extremes inside the sweep are added.
    void bogenStrich(const PlanPunkt& c, double r, double startRad, double endRad, const PlanFarbe&,
                     double) override {
        constexpr double voll = 2 * std::numbers::pi;
        double lauf = std::fmod(endRad - startRad, voll);
        if (lauf < 0) lauf += voll;
        const auto auf = [&](double w) { kasten.nimm(c.x + r * std::cos(w), c.y + r * std::sin(w)); };
        auf(startRad);
        auf(startRad + lauf);
        // The circle's extreme points the arc passes on its way counter-clockwise.
        for (int k = 0; k < 4; ++k) {
            // The angle from the arc's start forward to extreme k. For the arc from 350° to 10°,
            // the extreme at 0° lies 10° ahead and is within the 20° sweep; the one at 90° lies
            // 100° ahead and is not.
            double w = std::fmod(k * std::numbers::pi / 2 - startRad, voll);
            if (w < 0) w += voll;
            if (w <= lauf) auf(k * std::numbers::pi / 2);
        }
    }
    void kreisStrich(const PlanPunkt& c, double r, const PlanFarbe&, double) override {
        kasten.nimm(c.x - r, c.y - r);
        kasten.nimm(c.x + r, c.y + r);
    }
    void rechteckStrich(const PlanRechteck& r, const PlanFarbe&, double) override { rechteck(r); }
    void rechteckFuellen(const PlanRechteck& r, const PlanFarbe&) override { rechteck(r); }
    // The position is the lower left corner of the line box, which grows right and up. The negated
    // comparison also drops a NaN height.
    void text(const std::string& t, const PlanPunkt& bei, double hoehePt, const PlanFarbe&) override {
        if (t.empty() || !(hoehePt > 0)) return;
        kasten.nimm(bei);
        kasten.nimm(bei.x + CADPlanZeichnung::textBreite(t, hoehePt),
                    bei.y + CADPlanZeichnung::textHoehe(hoehePt));
    }
    void strichmuster(const std::vector<double>&) override {}

private:
    void alle(const std::vector<PlanPunkt>& punkte) {
        for (const auto& p : punkte)
            kasten.nimm(p);
    }
    void rechteck(const PlanRechteck& r) {
        kasten.nimm(r.x, r.y);
        kasten.nimm(r.x + r.breite, r.y + r.hoehe);
    }
};

// One examined element as jedesElement hands it over. The key points at a string literal, so the
// raw pointer stays valid; the detail is a name or a wall length, and empty when there is nothing
// to add to the kind.
struct Pruefling {
    const char* artSchluessel;
    std::string detail;
    Kasten kasten; // on the sheet
};

// Rounds to a whole number without separators: 3650.4 becomes "3650" and 2.5 becomes "3". The
// buffer holds the longest long long with its sign, which is why the conversion result isn't
// checked.
std::string ganzzahlText(double wert) {
    const double gerundet = std::round(wert); // halves away from zero
    char puffer[32];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(gerundet));
    return std::string(puffer, r.ptr);
}

// Every element of the kind that `gezeigt(layer, storey)` accepts.
template <CADAuswahl::Art A, typename G, typename F>
void abschnittJedes(const CADDocument& d, const G& gezeigt, F&& pruefe) {
    using K = CADElementArt<A>;
    // The storey comes from the kind's own accessor, as not every kind stores one; the filter
    // receives it as an optional.
    K::fuerJedes(d, [&](const auto& x) {
        if (gezeigt(x.ebeneId, K::geschossId(x))) pruefe(x);
    });
}

// The scan's steps between the kinds': records outside the kind table.
enum AbschnittSchritt : int {
    // These numbers arrive in `eigen` below as its argument; a number without a case there adds
    // nothing.
    abschnittBeschriftungen = 9,
    abschnittBaustellen = 12,
    abschnittFotoPunkte = 13,
    abschnittSchraffuren = 15,
};

// The one walk over the examined element kinds, in the order their labels are listed. Kinds with a
// drawing of their own (symbols, labels, dimensions, openings) count with everything they draw, texts
// included; the others with their points.
void jedesElement(const CADDocument& d, const PlanEinstellungen& e, const CADPlanZeichnung::Transform& t,
                  const std::function<void(Pruefling)>& f) {
    // An element whose layer id names no layer counts as visible; only a layer that exists and is
    // switched off hides it.
    const auto sichtbar = [&](const UUID& ebeneId) {
        const Ebene* ebene = d.ebene(ebeneId);
        return !ebene || ebene->sichtbar;
    };
    // Settings without a storey accept elements of every storey.
    const auto aufBlatt = [&](const UUID& geschossId) {
        return !e.geschossId || *e.geschossId == geschossId;
    };
    // Document to sheet: scale first, then shift. With the origin at (100, 50) and a factor of
    // 0.02, the point (2000, 1000) lands on (140, 70).
    const auto pp = [&t](const CADPoint& p) {
        return PlanPunkt{t.ursprung.x + t.faktor * p.x, t.ursprung.y + t.faktor * p.y};
    };
    const CADPlanInhalt::Punktabbildung abbildung = pp;
    // Boxes a list of document points after mapping them. An empty list gives an empty box, which
    // abschnitt() passes over.
    const auto punkte = [&](const std::vector<CADPoint>& q) {
        Kasten k;
        for (const auto& p : q)
            k.nimm(pp(p));
        return k;
    };
    // Runs a drawing function against a fresh measuring painter, so no box leaks from one element
    // into the next. The wrapper is there because the drawing functions take an EbenenStiftMaler.
    const auto gezeichnet = [](const std::function<void(EbenenStiftMaler&)>& zeichne) {
        Vermesser v;
        EbenenStiftMaler huelle(v);
        zeichne(huelle);
        return v.kasten;
    };

    // The table's kinds on a shown layer and, for kinds on storeys, on the sheet's storey.
    const auto gezeigt = [&](const UUID& ebeneId, const std::optional<UUID>& geschossId) {
        return sichtbar(ebeneId) && (!geschossId || aufBlatt(*geschossId));
    };
    using Art = CADAuswahl::Art;
    // Handles one kind from the table; each case reports its elements through `f` with a label
    // key, a detail and a box.
    const auto art = [&](Art a) {
        switch (a) {
        case Art::wand:
            abschnittJedes<Art::wand>(d, gezeigt, [&](const Wand& w) {
                // Walls have their axis length as detail, in document units rounded to a whole
                // number, so that the user can tell them apart in the warning.
                f({"cad.plan.abschnitt.typ.wand",
                   ganzzahlText(std::hypot(w.achseEnde.x - w.achseStart.x, w.achseEnde.y - w.achseStart.y)),
                   punkte(CADWandGeometrie::grundrissUmriss(w))});
            });
            return;
        case Art::oeffnung:
            // Door leaves and swings may open out of the building.
            abschnittJedes<Art::oeffnung>(d, gezeigt, [&](const Oeffnung& o) {
                // An opening is drawn relative to its wall, so one without a wall, or whose wall
                // id finds nothing, is skipped. The storey is checked through the wall.
                if (!o.wandId) return;
                const Wand* w = d.wand(*o.wandId);
                if (!w || !aufBlatt(w->geschossId)) return;
                f({"cad.plan.abschnitt.typ.oeffnung", {}, gezeichnet([&](EbenenStiftMaler& m) {
                       CADPlanInhalt::zeichneOeffnung(o, *w, m, abbildung, t.faktor);
                   })});
            });
            return;
        case Art::raum:
            abschnittJedes<Art::raum>(d, gezeigt, [&](const Raum& r) {
                f({"cad.plan.abschnitt.typ.raum", r.name, punkte(r.umriss)});
            });
            return;
        case Art::linie:
            abschnittJedes<Art::linie>(d, gezeigt, [&](const CADLinie& l) {
                f({"cad.plan.abschnitt.typ.linie", {}, punkte({l.start, l.ende})});
            });
            return;
        case Art::bogen:
            abschnittJedes<Art::bogen>(d, gezeigt, [&](const CADBogen& b) {
                // Boxed by the two opposite corners of the whole circle's square, whatever part of
                // the circle the arc covers.
                f({"cad.plan.abschnitt.typ.bogen",
                   {},
                   punkte({{b.mittelpunkt.x - b.radius, b.mittelpunkt.y - b.radius},
                           {b.mittelpunkt.x + b.radius, b.mittelpunkt.y + b.radius}})});
            });
            return;
        case Art::polylinie:
            abschnittJedes<Art::polylinie>(d, gezeigt, [&](const CADPolylinie& p) {
                f({"cad.plan.abschnitt.typ.polylinie", {}, punkte(p.punkte)});
            });
            return;
        case Art::symbol:
            abschnittJedes<Art::symbol>(d, gezeigt, [&](const CADSymbol& s) {
                // The insertion point is taken first, so a symbol for which nothing is drawn still
                // has a place on the sheet.
                Kasten k = punkte({{s.einfuegepunkt.x, s.einfuegepunkt.y}});
                k.nimm(gezeichnet(
                    [&](EbenenStiftMaler& m) { CADPlanInhalt::zeichneSymbol(s, m, abbildung, t.faktor); }));
                f({"cad.plan.abschnitt.typ.symbol", {}, k});
            });
            return;
        case Art::treppe:
            abschnittJedes<Art::treppe>(d, gezeigt, [&](const CADTreppe& tr) {
                f({"cad.plan.abschnitt.typ.treppe", tr.name, punkte(CADTreppenGeometrie::laufUmriss(tr, d))});
            });
            return;
        case Art::dach:
            abschnittJedes<Art::dach>(d, gezeigt, [&](const CADDach& dach) {
                f({"cad.plan.abschnitt.typ.dach", dach.name,
                   punkte(CADDachGeometrie::umrissMitUeberstand(dach))});
            });
            return;
        case Art::schnitt:
            abschnittJedes<Art::schnitt>(d, gezeigt, [&](const CADSchnitt& sl) {
                f({"cad.plan.abschnitt.typ.schnitt", sl.name, gezeichnet([&](EbenenStiftMaler& m) {
                       CADPlanInhalt::zeichneSchnittlinie(sl, m, abbildung);
                   })});
            });
            return;
        case Art::bemassung:
            abschnittJedes<Art::bemassung>(d, gezeigt, [&](const Bemassung& b) {
                // The measured points count along with the drawn lines and texts, which may lie
                // well away from them.
                Kasten k = punkte(b.punkte);
                k.nimm(gezeichnet(
                    [&](EbenenStiftMaler& m) { CADPlanInhalt::zeichneBemassung(b, d, e, m, abbildung, 1); }));
                f({"cad.plan.abschnitt.typ.bemassung", {}, k});
            });
            return;
        // These kinds add nothing to the check. They are named instead of caught by a default, so
        // compiler warnings about unhandled enum values can still point at a new kind.
        case Art::koerper:
        case Art::polyeder:
        case Art::referenz:
            return;
        }
    };
    // Handles the steps that have no Art value, in the same way as `art` does for the kinds.
    const auto eigen = [&](int platz) {
        switch (platz) {
        case abschnittBeschriftungen:
            // Labels are filtered by layer only; the sheet's storey plays no part here.
            for (const auto& b : d.beschriftungen)
                if (sichtbar(b.ebeneId)) {
                    Kasten k = punkte({b.position});
                    k.nimm(gezeichnet([&](EbenenStiftMaler& m) {
                        CADPlanInhalt::zeichneBeschriftung(b, m, abbildung, t.faktor);
                    }));
                    f({"cad.plan.abschnitt.typ.beschriftung", {}, k});
                }
            return;
        // The annotations of the records and the hatch areas the sheet draws as well. Terrain is left out:
        // the ground around a building may run past the sheet on purpose.
        case abschnittBaustellen:
            // The list itself may be absent. A record without a layer counts as visible, but its
            // storey has to match.
            if (d.baustellen)
                for (const auto& b : *d.baustellen)
                    if ((!b.ebeneId || sichtbar(*b.ebeneId)) && aufBlatt(b.geschossId))
                        f({"cad.plan.abschnitt.typ.baustelle", b.titel, gezeichnet([&](EbenenStiftMaler& m) {
                               CADPlanInhalt::zeichneBaustelle(b, m, abbildung, t.faktor, 1);
                           })});
            return;
        case abschnittFotoPunkte:
            // Photo points are filtered by storey only.
            if (d.fotoPunkte)
                for (const auto& foto : *d.fotoPunkte)
                    if (aufBlatt(foto.geschossId))
                        f({"cad.plan.abschnitt.typ.foto", {}, gezeichnet([&](EbenenStiftMaler& m) {
                               CADPlanInhalt::zeichneFotoPunkt(foto, m, abbildung, t.faktor);
                           })});
            return;
        case abschnittSchraffuren:
            // A hatch whose pattern name the catalogue doesn't know is skipped, so it can't cause
            // a warning. The others are boxed by their contour, without a storey check.
            for (const auto& fl : listenzugriff::alle<CADPatFuellungEintrag>(d.patFuellungen))
                if (sichtbar(fl.ebeneId) && CADPatKatalog::muster(fl.musterName))
                    f({"cad.plan.abschnitt.typ.schraffur", {}, punkte(fl.kontur)});
            return;
        }
    };
    // The table's planAbschnitt column drives both handlers. Its order decides which cut elements
    // are named in the warning and which are only counted.
    CADArtenTabelle::durchlaufe<&CADArtZeile::planAbschnitt>(art, eigen);
}

} // namespace

std::optional<PlanAbschnitt> abschnitt(const CADDocument& dokument, const PlanEinstellungen& e, double w,
                                       double h) {
    // Decided before any measuring, so these sheets cost no walk over the document.
    if (e.einpassen || e.schnittId || e.planArt == PlanInhaltArt::ansicht) return std::nullopt;
    // Called ahead of the first L10n lookup, as in meldung(); its result isn't needed.
    CADResources::bundle();
    const PlanRechteck z = CADPlanZeichnung::layout(w, h).zeichenflaeche;
    const auto t = CADPlanZeichnung::transform(e, w, h, CADPlanZeichnung::inhaltGrenzen(dokument, e));
    // Sheet y grows upwards, so the area's origin is its lower left corner.
    const double links = z.x, rechts = z.x + z.breite, unten = z.y, oben = z.y + z.hoehe;

    // Collects the elements that fit as well as the cut ones; the overflow is read from this
    // extent once the walk is over.
    Kasten alles;
    std::vector<std::string> betroffen;
    long long weitere = 0;
    jedesElement(dokument, e, t, [&](Pruefling p) {
        const Kasten& k = p.kasten;
        if (k.leer()) return;
        alles.nimm(k);
        // Each side gets the tolerance: with the right edge at 800 pt, a box ending at 800.1 still
        // fits, one ending at 800.2 is cut.
        const bool geschnitten = k.x0 < links - toleranzPt || k.x1 > rechts + toleranzPt ||
                                 k.y0 < unten - toleranzPt || k.y1 > oben + toleranzPt;
        if (!geschnitten) return;
        // Only the first six cut elements are named, the rest are counted: nine cut elements give
        // six names and a count of three.
        if (betroffen.size() < 6) {
            const std::string art = L10n::string(p.artSchluessel);
            betroffen.push_back(p.detail.empty() ? art
                                                 : L10n::string("cad.plan.abschnitt.detail", art, p.detail));
        } else {
            ++weitere;
        }
    });
    // Nothing measurable was found, and the inverted limits must not reach the subtractions below.
    if (alles.leer()) return std::nullopt;
    // Overflow per side in points, zero where the content stays inside: a left edge at 20 and
    // content from 5 give 15.
    const double l = std::max(0.0, links - alles.x0), r = std::max(0.0, alles.x1 - rechts);
    const double u = std::max(0.0, unten - alles.y0), o = std::max(0.0, alles.y1 - oben);
    if (l <= toleranzPt && r <= toleranzPt && u <= toleranzPt && o <= toleranzPt) return std::nullopt;
    // Comes after the names, so the list has at most seven entries and ends with the count.
    if (weitere >= 1)
        betroffen.push_back(L10n::string("cad.plan.abschnitt.weitere", static_cast<std::int64_t>(weitere)));

    // Overflow is handed on in millimetres. The suggestion is sought for the present sheet
    // enlarged by the overflow, which keeps its margins: 210 mm with 15 mm over on the left and 5
    // mm on the right asks for 230 mm.
    return PlanAbschnitt(l / punkteProMillimeter, r / punkteProMillimeter, u / punkteProMillimeter,
                         o / punkteProMillimeter, std::move(betroffen), anzeige(e.massstab), true,
                         CADPlanZeichnung::blattVorschlag(e.ausrichtung, (w + l + r) / punkteProMillimeter,
                                                          (h + u + o) / punkteProMillimeter, e.blattformat));
}

std::string meldung(const PlanAbschnitt& a) {
    CADResources::bundle();
    // This order is also the order of the sides in the message.
    const std::pair<const char*, double> seiten[] = {{"cad.plan.abschnitt.seite.links", a.linksMm},
                                                     {"cad.plan.abschnitt.seite.rechts", a.rechtsMm},
                                                     {"cad.plan.abschnitt.seite.unten", a.untenMm},
                                                     {"cad.plan.abschnitt.seite.oben", a.obenMm}};
    std::string seitenText;
    for (const auto& [schluessel, mm] : seiten) {
        // Leaves out sides without overflow; written as a negation so that NaN is left out too.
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
    // The second sentence appears only when a suggested format is present.
    if (a.blattVorschlag) {
        text += ' ';
        text += L10n::string("cad.plan.abschnitt.vorschlag", anzeige(*a.blattVorschlag));
    }
    return text;
}

} // namespace kelvo::cad::CADPlanAbschnitt
