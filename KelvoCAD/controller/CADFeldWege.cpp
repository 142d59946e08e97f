// The number fields that need more than their record, read and set through the controller: its user
// frame, the storeys, the stairs' worked-out values, and moves that carry what hangs on a wall.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad::zahl_feld_weg {

namespace {

double richtungGrad(const Wand& w) {
    return std::atan2(w.achseEnde.y - w.achseStart.y, w.achseEnde.x - w.achseStart.x) * 180 /
           std::numbers::pi;
}

double geschossLage(const CADWerkzeugController& c, const UUID& geschossId) {
    const Geschoss* g = c.dokument().geschoss(geschossId);
    return g ? g->hoehenlage : 0.0;
}

// The wall's start moves to the typed coordinate of the user's frame, the other one kept.
void verschiebeStart(CADWerkzeugController& c, const UUID& id, double v, bool x) {
    const Wand* w = c.dokument().wand(id);
    if (!w) return;
    CADPoint p = c.punktAnzeige(w->achseStart);
    (x ? p.x : p.y) = v;
    const CADPoint welt = c.punktWelt(p);
    c.verschiebeWand(id, welt.x, welt.y);
}

// A body's place in plan as its rows show it: in the user's frame to six decimals (so a turn by a right
// angle shows 0, not a rounding remainder), or as it is.
CADPoint koerperAnzeige(const CADWerkzeugController& c, const CADKoerper& k) {
    const CADPoint welt{k.position.x, k.position.y};
    if (!c.ksAktiv() || !c.dokument().benutzerKS) return welt;
    const auto sechsStellen = [](double v) {
        const double r = std::round(v * 1e6) / 1e6;
        return std::isfinite(r) ? r : v;
    };
    const CADPoint p = c.punktAnzeige(welt);
    return {sechsStellen(p.x), sechsStellen(p.y)};
}

// The typed coordinate of the user's frame replaces the shown one; the body moves there in plan.
void verschiebeKoerper(CADWerkzeugController& c, const UUID& id, double v, bool x) {
    const auto i = c.dokument().koerper.indexVon(id);
    if (!i) return;
    CADPoint p = koerperAnzeige(c, c.dokument().koerper[*i]);
    (x ? p.x : p.y) = v;
    c.koerperPositionSetzen(id, c.punktWelt(p));
}

// A body's own number: one that is no finite number, and a size not above 0, are refused and logged;
// a size the shape does not carry stays unset; an unchanged value makes no step.
struct KoerperWert {
    std::string_view name;
    double (*lies)(const CADKoerper&);
    void (*setze)(CADKoerper&, double);
    // The size the value stands in; null for the place and the turn.
    std::optional<double> CADKoerper::*mass = nullptr;
};

void setzeKoerperWert(CADWerkzeugController& c, const UUID& id, double v, const KoerperWert& w) {
    const CADKoerper* k = CADElementArt<CADAuswahl::Art::koerper>::finde(c.dokument(), id);
    if (!k) return;
    // A value that is no finite number would be stored and break saving.
    if (!std::isfinite(v) || (w.mass && !(v > 0))) {
        diagnostics::KelvoLog::shared().error("cad_koerperfeld_abgelehnt", {{"feld", std::string(w.name)}});
        return;
    }
    if (w.mass && !(k->*w.mass)) return;
    if (v == w.lies(*k)) return;
    c.aktualisiereKoerper(id, [&](CADKoerper& x) { w.setze(x, v); });
}

constexpr KoerperWert koerperZWert{"positionZ", [](const CADKoerper& k) { return k.position.z; },
                                   [](CADKoerper& k, double v) { k.position.z = v; }};
constexpr KoerperWert koerperDrehungWert{"drehung", [](const CADKoerper& k) { return k.drehungGrad; },
                                         [](CADKoerper& k, double v) { k.drehungGrad = v; }};
constexpr KoerperWert koerperBreiteWert{"breite", [](const CADKoerper& k) { return k.breite.value_or(0); },
                                        [](CADKoerper& k, double v) { k.breite = v; }, &CADKoerper::breite};
constexpr KoerperWert koerperTiefeWert{"tiefe", [](const CADKoerper& k) { return k.tiefe.value_or(0); },
                                       [](CADKoerper& k, double v) { k.tiefe = v; }, &CADKoerper::tiefe};
constexpr KoerperWert koerperHoeheWert{"hoehe", [](const CADKoerper& k) { return k.hoehe.value_or(0); },
                                       [](CADKoerper& k, double v) { k.hoehe = v; }, &CADKoerper::hoehe};
constexpr KoerperWert koerperDurchmesserWert{
    "durchmesser", [](const CADKoerper& k) { return k.durchmesser.value_or(0); },
    [](CADKoerper& k, double v) { k.durchmesser = v; }, &CADKoerper::durchmesser};

template <const KoerperWert& W> constexpr CADFeldWeg<CADKoerper> koerperFeld() {
    return {[](const CADWerkzeugController&, const CADKoerper& k) { return W.lies(k); },
            [](CADWerkzeugController& c, const UUID& id, double v) { setzeKoerperWert(c, id, v, W); }};
}

} // namespace

const CADFeldWeg<Wand> wandX{
    [](const CADWerkzeugController& c, const Wand& w) { return c.punktAnzeige(w.achseStart).x; },
    [](CADWerkzeugController& c, const UUID& id, double v) { verschiebeStart(c, id, v, true); }};

const CADFeldWeg<Wand> wandY{
    [](const CADWerkzeugController& c, const Wand& w) { return c.punktAnzeige(w.achseStart).y; },
    [](CADWerkzeugController& c, const UUID& id, double v) { verschiebeStart(c, id, v, false); }};

const CADFeldWeg<Wand> wandLaenge{
    [](const CADWerkzeugController&, const Wand& w) { return w.achsenlaenge(); },
    [](CADWerkzeugController& c, const UUID& id, double v) { c.setzeWandLaenge(id, v); }};

// In [0, 360) of the user's frame; a typed angle turns the wall about its start by the difference, a
// difference of whole turns not at all.
const CADFeldWeg<Wand> wandWinkel{[](const CADWerkzeugController& c, const Wand& w) {
                                      double a = richtungGrad(w);
                                      if (a < 0) a += 360;
                                      return c.winkelAnzeige(a);
                                  },
                                  [](CADWerkzeugController& c, const UUID& id, double v) {
                                      const Wand* w = c.dokument().wand(id);
                                      if (!w) return;
                                      const CADPoint start = w->achseStart;
                                      const double delta = c.winkelWelt(v) - richtungGrad(*w);
                                      if (std::abs(std::fmod(delta, 360)) > 1e-9)
                                          c.drehe(CADAuswahl::wand(id), delta, start, false);
                                  }};

// The level is the storey's: typing it moves the whole storey with everything on it. A storey that is
// gone takes nothing.
const CADFeldWeg<Wand> wandGeschossLage{
    [](const CADWerkzeugController& c, const Wand& w) { return geschossLage(c, w.geschossId); },
    [](CADWerkzeugController& c, const UUID& id, double v) {
        if (const Wand* w = c.dokument().wand(id)) c.geschossHoehenlageSetzen(w->geschossId, v);
    }};

const CADFeldWeg<Raum> raumGeschossLage{
    [](const CADWerkzeugController& c, const Raum& r) { return geschossLage(c, r.geschossId); },
    [](CADWerkzeugController& c, const UUID& id, double v) {
        for (const auto& r : c.dokument().raeume)
            if (r.id == id) {
                c.geschossHoehenlageSetzen(r.geschossId, v);
                return;
            }
    }};

const CADFeldWeg<CADTreppe> treppeHoehe{[](const CADWerkzeugController& c, const CADTreppe& t) {
                                            return CADTreppenGeometrie::hoehe(t, c.dokument());
                                        },
                                        [](CADWerkzeugController& c, const UUID& id, double v) {
                                            c.aktualisiereTreppe(id, [v](CADTreppe& t) { t.hoeheMm = v; });
                                        }};

// The stored tread, else the step rule's.
const CADFeldWeg<CADTreppe> treppeAuftritt{
    [](const CADWerkzeugController& c, const CADTreppe& t) {
        return t.auftrittMm ? *t.auftrittMm : CADTreppenGeometrie::auftritt(t, c.dokument());
    },
    [](CADWerkzeugController& c, const UUID& id, double v) {
        c.aktualisiereTreppe(id, [v](CADTreppe& t) { t.auftrittMm = v; });
    }};

// A refused or unchanged length makes no step, which the line's property setter would.
const CADFeldWeg<CADLinie> linieLaenge{
    [](const CADWerkzeugController&, const CADLinie& l) { return l.laenge(); },
    [](CADWerkzeugController& c, const UUID& id, double laenge) {
        if (!std::isfinite(laenge) || laenge <= 0) return;
        const auto& linien = c.dokument().linien;
        const auto i = linien.indexVon(id);
        if (!i) return;
        const double alt = linien[*i].laenge();
        if (alt <= 1e-9 || std::abs(alt - laenge) <= 1e-9) return;
        const double f = laenge / alt;
        c.aktualisiereLinie(id, [f](CADLinie& l) {
            l.ende = {l.start.x + (l.ende.x - l.start.x) * f, l.start.y + (l.ende.y - l.start.y) * f};
        });
    }};

// A wall opening's distance counts from the wall's start, raised to 0; a roof window's is its place
// along the ridge from the roof's centre, on either side, and one that would leave its roof is refused.
const CADFeldWeg<Oeffnung> oeffnungAbstand{
    [](const CADWerkzeugController&, const Oeffnung& o) { return o.abstandAufAchse; },
    [](CADWerkzeugController& c, const UUID& id, double abstand) {
        const Oeffnung* o = c.dokument().oeffnung(id);
        if (!o || !std::isfinite(abstand)) return;
        const double v = abstand > 0 || o->dachOeffnung ? abstand : 0;
        // The setter's change door refuses a roof window that would leave its roof.
        c.aktualisiereOeffnung(id, [v](Oeffnung& x) { CADDokumentOperationen::setzeAbstand(x, v); });
    }};

const CADFeldWeg<CADKoerper> koerperX{
    [](const CADWerkzeugController& c, const CADKoerper& k) { return koerperAnzeige(c, k).x; },
    [](CADWerkzeugController& c, const UUID& id, double v) { verschiebeKoerper(c, id, v, true); }};
const CADFeldWeg<CADKoerper> koerperY{
    [](const CADWerkzeugController& c, const CADKoerper& k) { return koerperAnzeige(c, k).y; },
    [](CADWerkzeugController& c, const UUID& id, double v) { verschiebeKoerper(c, id, v, false); }};
const CADFeldWeg<CADKoerper> koerperZ = koerperFeld<koerperZWert>();
const CADFeldWeg<CADKoerper> koerperBreite = koerperFeld<koerperBreiteWert>();
const CADFeldWeg<CADKoerper> koerperTiefe = koerperFeld<koerperTiefeWert>();
const CADFeldWeg<CADKoerper> koerperHoehe = koerperFeld<koerperHoeheWert>();
const CADFeldWeg<CADKoerper> koerperDurchmesser = koerperFeld<koerperDurchmesserWert>();
const CADFeldWeg<CADKoerper> koerperDrehung = koerperFeld<koerperDrehungWert>();

} // namespace kelvo::cad::zahl_feld_weg
