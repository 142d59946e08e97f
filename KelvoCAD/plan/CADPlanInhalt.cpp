// The floor-plan pass: one step per element kind, in the fixed order that puts annotations on top.
#include "KelvoCAD/plan/CADPlanInhalt.hpp"

#include "KelvoCAD/geometry/CADAnsichten.hpp"
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/geometry/CADGelaendeGeometrie.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/model/CADArtenTabelle.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoCAD/patterns/CADPatFuellung.hpp"
#include "KelvoCAD/patterns/CADPatFuellungEintrag.hpp"
#include "KelvoCAD/patterns/CADPatKatalog.hpp"
#include "KelvoCAD/patterns/CADSchnittstilAufloesung.hpp"
#include "KelvoCAD/plan/CADElementGeometrie.hpp"
#include "KelvoCAD/plan/CADSymbolZeichnung.hpp"
#include "KelvoCAD/records/CADAktePlanFarbe.hpp"
#include "KelvoCAD/records/CADFortschritt.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace kelvo::cad::CADPlanInhalt {

namespace {

namespace lz = listenzugriff;
namespace EG = CADElementGeometrie;
using Stift = EbenenStiftMaler::Stift;

// Points per paper millimetre. A size written as 3 * mm is three millimetres on the sheet at every
// scale, while a size multiplied by faktor shrinks and grows with the plan.
constexpr double mm = punkteProMillimeter;
constexpr double strichPt[2] = {1.5 * mm, 1 * mm}; // dashed parts: roofs below, stairs above the cut

// Everything one pass shares.
struct Pass {
    const CADDocument& roh;
    const CADDocument& d;
    const PlanEinstellungen& e;
    // Shared, stateful painter: its pen stays set until someone replaces it, so every floor-plan
    // step calls stift or keinStift before it draws. A step without that call would draw with the
    // pen of the element before it.
    EbenenStiftMaler& maler;
    // Paper points per model unit. With ursprung it makes up the whole mapping from model to
    // sheet.
    double faktor;
    PlanPunkt ursprung;
    // Multiplier for text sized in paper millimetres. Text sized in model units uses faktor
    // instead.
    double schrift;
    // The layers stay as they are for the pass: each is looked up once, not once per element.
    mutable std::unordered_map<UUID, bool> gezeigt = {};
    // Index 0 holds the pens asked for with breite false, index 1 those with breite true. An empty
    // optional is a cached answer too, so a layer without a pen is not looked up again.
    mutable std::unordered_map<UUID, std::optional<Stift>> stifte[2] = {};

    // Scales evenly and shifts, without turning or mirroring, so arc angles need no mapping of
    // their own. With faktor 0.02 and ursprung (100, 50), the model point (5000, 1000) lands at
    // (200, 70).
    PlanPunkt pp(const CADPoint& p) const { return {p.x * faktor + ursprung.x, p.y * faktor + ursprung.y}; }
    // The returned function holds a pointer to this Pass and must not outlive it. The drawing
    // functions use it only during their call.
    Punktabbildung abbildung() const {
        return [this](const CADPoint& p) { return pp(p); };
    }
    std::vector<PlanPunkt> pp(const std::vector<CADPoint>& punkte) const {
        std::vector<PlanPunkt> r;
        r.reserve(punkte.size());
        for (const auto& p : punkte)
            r.push_back(pp(p));
        return r;
    }

    // An element without a layer is visible, and so is one whose layer the document does not have;
    // only a layer found and switched off hides it.
    bool sichtbar(const std::optional<UUID>& ebeneId) const {
        if (!ebeneId) return true;
        // One lookup both finds and reserves the entry. The true stored here is a placeholder that
        // the block below overwrites the first time a layer is met.
        const auto [it, neu] = gezeigt.try_emplace(*ebeneId, true);
        if (neu) {
            const Ebene* ebene = d.ebene(*ebeneId);
            it->second = !ebene || ebene->sichtbar;
        }
        return it->second;
    }
    // A sheet without a storey takes everything. A sheet with one rejects an element that names no
    // storey, so callers that want such elements on every sheet must test for the missing storey
    // first.
    bool aufBlatt(const std::optional<UUID>& geschossId) const {
        if (!e.geschossId) return true;
        return geschossId && *geschossId == *e.geschossId;
    }
    void stift(const UUID& ebeneId, bool breite = false) const {
        auto& bekannt = stifte[breite ? 1 : 0];
        auto it = bekannt.find(ebeneId);
        if (it == bekannt.end())
            it = bekannt.emplace(ebeneId, EbenenStiftMaler::stiftFuer(d, ebeneId, breite)).first;
        // Also assigns an empty result, which removes the previous element's pen rather than
        // leaving it in force.
        maler.stift = it->second;
    }
    void keinStift() const { maler.stift.reset(); }
    // The dash pattern is state of the inner painter and outlasts the call. Each use needs a
    // durchgezogen after it, or all later lines of the sheet come out dashed.
    void gestrichelt() const { maler.innen.strichmuster({strichPt[0], strichPt[1]}); }
    void durchgezogen() const { maler.innen.strichmuster({}); }
};

// Draws every element of the kind on a shown layer, and, for a kind on storeys, on the sheet's storey.
template <CADAuswahl::Art A, typename F> void sichtbare(const Pass& p, F&& zeichne) {
    using K = CADElementArt<A>;
    K::fuerJedes(p.d, [&](const auto& e) {
        if (!p.sichtbar(K::ebeneId(e))) return;
        // The storey test applies only when the element has a storey. One without it is drawn on
        // every storey's sheet, which aufBlatt alone would refuse.
        if (const std::optional<UUID> g = K::geschossId(e); g && !p.aufBlatt(g)) return;
        zeichne(p, e);
    });
}

PlanFarbe hexFarbe(std::string_view hex) {
    return PlanFarbe::markenfarbe(hex);
}

// --- step 1 to 3: walls, openings, reference lines ---

void waende(const Pass& p, const Wand& w) {
    p.stift(w.ebeneId);
    const std::vector<CADPoint> umriss = EG::wandUmriss(w);
    const std::vector<PlanPunkt> o = p.pp(umriss);
    const auto stil = CADSchnittstilAufloesung::aufloesen(w, p.d);
    const CADSchnittstil* fest = stil.festerStil();
    // A solid cut is one filled area in the pen's colour, or black when the pen has none, and gets
    // no outline. Every other style goes through white ground, hatch and outline.
    if (fest && *fest == CADSchnittstil::vollwand) {
        const PlanFarbe f =
            p.maler.stift && p.maler.stift->farbe ? *p.maler.stift->farbe : PlanFarbe::schwarz();
        p.maler.flaecheFuellen(o, f);
    } else {
        // The white ground comes first so that the hatch lies on it, and the outline comes last so
        // that it covers the ends of the hatch strokes. The ground goes straight to the inner
        // painter, past the layer pen.
        p.maler.innen.flaecheFuellen(o, PlanFarbe::weiss());
        // The branch after this one dereferences fest, so it relies on a resolved style without a
        // pattern of its own having a fixed style.
        if (const CADMuster* m = stil.eigenesMuster())
            zeichneMuster(*m, umriss, p.maler, p.abbildung(), 0.4, PlanFarbe::schwarz());
        else if (*fest == CADSchnittstil::leicht)
            zeichneMuster(CADMusterKatalog::leichtSchraffur(), umriss, p.maler, p.abbildung(), 0.4,
                          PlanFarbe::schwarz());
        else
            zeichneDaemmung(umriss, p.maler, p.abbildung());
        p.maler.pfadStrich(o, true, PlanFarbe::schwarz(), 0.7);
    }
    // Layer boundaries come after the fill, which would otherwise cover them.
    const PlanFarbe grenze = schichtGrenzenFarbe(w, p.d);
    for (const auto& [a, b] : EG::wandSchichtGrenzen(w, p.d))
        p.maler.linieStrich(p.pp(a), p.pp(b), grenze, 0.3);
}

// An opening takes its storey from its host wall. The result is null when no wall is named, the
// wall does not exist or it stands on another storey; the wall's layer is not asked, only the
// opening's own.
const Wand* gastWand(const Pass& p, const Oeffnung& o) {
    if (!o.wandId) return nullptr;
    const Wand* w = p.d.wand(*o.wandId);
    return w && p.aufBlatt(w->geschossId) ? w : nullptr;
}

void oeffnungen(const Pass& p, const Oeffnung& o) {
    const Wand* w = gastWand(p, o);
    if (!w) return;
    p.stift(o.ebeneId);
    zeichneOeffnung(o, *w, p.maler, p.abbildung(), p.faktor);
}

void referenzlinien(const Pass& p, const Wand& w) {
    p.stift(w.ebeneId);
    p.maler.linieStrich(p.pp(w.achseStart), p.pp(w.achseEnde), PlanFarbe::grau(), 0.3);
}

// --- steps 4 to 7: rooms, photo points, progress, building sites ---

void patStriche(const Pass& p, const CADPatMuster& m, const std::vector<CADPoint>& polygon, double skalierung,
                double winkel) {
    // The segments come back in model units and are mapped here, so scale and angle act on the
    // pattern before it reaches paper. The budget counts afresh for each polygon, not for the
    // sheet as a whole.
    for (const auto& s :
         CADPatFuellung::segmenteImBudget(m, polygon, skalierung, winkel, fuellBudget).striche)
        p.maler.linieStrich(p.pp(s.von), p.pp(s.bis), PlanFarbe::grau(), 0.3);
}

std::string erste3Zeichen(const std::string& text);

void raeume(const Pass& p, const Raum& r) {
    const auto o = p.pp(r.umriss);
    // The colour fill and both hatches are drawn without a layer pen; it is set only for the
    // outlines and the label further down. The fill and the hatches must precede those, or they
    // would cover them.
    p.keinStift();
    if (const auto hex = CADAktePlanFarbe::farbeHex(r.id, p.d)) p.maler.flaecheFuellen(o, hexFarbe(*hex));
    if (r.musterId)
        if (const auto m = CADMusterKatalog::muster(*r.musterId, p.d))
            zeichneMuster(*m, r.umriss, p.maler, p.abbildung(), 0.3, PlanFarbe::grau());
    // Not an alternative to the cell pattern above: a room that names both gets both, one over the
    // other. Rooms use the PAT pattern unscaled and unrotated.
    if (r.patMusterName)
        if (const auto m = CADPatKatalog::muster(*r.patMusterName)) patStriche(p, *m, r.umriss, 1.0, 0.0);
    p.stift(r.ebeneId);
    p.maler.pfadStrich(o, true, PlanFarbe::schwarz(), 0.7);
    // The mapped holes are kept because the label placement below needs them as well as the
    // outline.
    std::vector<std::vector<PlanPunkt>> loecher;
    for (const auto& loch : r.loecher) {
        loecher.push_back(p.pp(loch));
        p.maler.pfadStrich(loecher.back(), true, PlanFarbe::schwarz(), 0.5);
    }
    if (o.empty()) return;
    const double flaeche = EG::raumFlaecheQuadratmeter(r, p.d, EG::CADRaumEtikettFlaeche::nachErmittlung);
    const std::string F = CADPlanZeichnung::formatiere(flaeche, 2) + " m²";
    const std::string N = r.nummer.empty() ? r.name : r.nummer + " " + r.name;
    std::string B;
    // The sign is written separately and the number formatted from its absolute value: -150 gives
    // "-" and 0.15. A zero offset leaves the part out of the label.
    if (r.fussbodenVersatz != 0)
        B = std::string("FB ") + (r.fussbodenVersatz > 0 ? "+" : "-") +
            CADPlanZeichnung::formatiere(std::abs(r.fussbodenVersatz) / 1000, 2) + " m";
    const std::string G = r.gefaelle ? CADPlanZeichnung::gefaelleText(*r.gefaelle) : std::string();
    // Three wordings of one label are prepared: one line, stacked lines and a short form.
    // raumEtikett receives them all with the outline and holes, and what it returns decides text,
    // place and height. For number "1.04" and name "Büro" the line begins "1.04 Büro - " and the
    // short form is "1.04"; without the number it is "Bür".
    std::string einzeilig = N + " - " + F;
    if (!B.empty()) einzeilig += " - " + B;
    if (!G.empty()) einzeilig += " - " + G;
    std::vector<std::string> gestapelt;
    for (const std::string* t : std::initializer_list<const std::string*>{&r.nummer, &r.name, &F, &B, &G})
        if (!t->empty()) gestapelt.push_back(*t);
    const std::string kurz = r.nummer.empty() ? erste3Zeichen(r.name) : r.nummer;
    for (const auto& z :
         CADPlanZeichnung::raumEtikett(einzeilig, gestapelt, kurz, o, loecher, 3 * mm * p.schrift))
        p.maler.text(z.text, z.bei, z.hoehePt, PlanFarbe::schwarz());
}

// The first three characters (code points) of a UTF-8 text.
std::string erste3Zeichen(const std::string& text) {
    // i counts bytes and n characters. Each round takes one lead byte and then its continuation
    // bytes (10xxxxxx), so a character is never split. In "Büro" i goes 1, 3, 4, and the first
    // four bytes are "Bür". A shorter text comes back whole.
    std::size_t i = 0;
    for (int n = 0; n < 3 && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return text.substr(0, i);
}

void fotoPunkte(const Pass& p) {
    // Clearing the pen once is enough, since zeichneFotoPunkt never sets one. Photo points are
    // filtered by storey alone, not by layer.
    p.keinStift();
    for (const auto& f : lz::alle<CADFotoPunkt>(p.d.fotoPunkte)) {
        if (!p.aufBlatt(f.geschossId)) continue;
        zeichneFotoPunkt(f, p.maler, p.abbildung(), p.faktor);
    }
}

void fortschritt(const Pass& p) {
    // Draws only when the sheet names a progress state and the document holds it; an unknown id
    // ends the step further down without a mark.
    if (!p.e.fortschrittStandId || !p.d.fortschrittsStaende) return;
    std::optional<CADFortschrittsStand> stand;
    for (const auto& s : *p.d.fortschrittsStaende)
        if (s.id == *p.e.fortschrittStandId) {
            stand = s;
            break;
        }
    if (!stand) return;
    // The outlines below carry the state in their colour, so they are drawn without a layer pen.
    // They retrace walls and openings that earlier steps have already drawn.
    p.keinStift();
    const auto farbe = [&](const UUID& id) {
        switch (CADFortschritt::zustand(id, *stand, p.d)) {
        case CADBauteilZustand::abbruch:
            return hexFarbe("#D32F2F");
        case CADBauteilZustand::neu:
            return hexFarbe("#1976D2");
        case CADBauteilZustand::bestand:
            break;
        }
        return PlanFarbe::grau();
    };
    using Art = CADAuswahl::Art;
    sichtbare<Art::wand>(p, [&](const Pass&, const Wand& w) {
        p.maler.pfadStrich(p.pp(EG::wandUmriss(w)), true, farbe(w.id), 1.1);
    });
    sichtbare<Art::oeffnung>(p, [&](const Pass&, const Oeffnung& o) {
        const Wand* w = gastWand(p, o);
        const auto g = w ? EG::oeffnung(o, *w) : std::nullopt;
        if (!g) return;
        p.maler.pfadStrich(p.pp({g->rechteck.begin(), g->rechteck.end()}), true, farbe(o.id), 0.9);
    });
    sichtbare<Art::symbol>(p, [&](const Pass&, const CADSymbol& s) {
        // The circle follows the symbol's scale but never drops below 3 points. With faktor 0.02 a
        // scale of 1 gives 6 points, while 0.2 gives 1.2 and is raised to 3. Scales under 0.1,
        // negative ones included, count as 0.1.
        const double r = std::max(3.0, std::max(s.skalierung, 0.1) * 300 * p.faktor);
        p.maler.kreisStrich(p.pp({s.einfuegepunkt.x, s.einfuegepunkt.y}), r, farbe(s.id), 0.9);
    });
}

void baustellen(const Pass& p) {
    for (const auto& b : lz::alle<CADBaustelle>(p.d.baustellen)) {
        if (!p.sichtbar(b.ebeneId) || !p.aufBlatt(b.geschossId)) continue;
        p.keinStift();
        zeichneBaustelle(b, p.maler, p.abbildung(), p.faktor, p.schrift);
    }
}

// --- steps 8 to 12: terrain, PAT areas, section lines, roofs, stairs ---

void gelaende(const Pass& p) {
    for (const auto& g : lz::alle<CADGelaende>(p.d.gelaende)) {
        if (!p.sichtbar(g.ebeneId)) continue;
        // Terrain without a storey belongs on every sheet, hence the test before aufBlatt.
        if (g.geschossId && !p.aufBlatt(g.geschossId)) continue;
        for (const auto& f : g.flaechen) {
            if (f.umriss.size() < 3) continue;
            p.keinStift();
            zeichneGelaendeFlaeche(g, f, p.maler, p.abbildung(), p.schrift);
        }
    }
}

void patFlaechen(const Pass& p) {
    for (const auto& f : lz::alle<CADPatFuellungEintrag>(p.d.patFuellungen)) {
        if (!p.sichtbar(f.ebeneId)) continue;
        const auto m = CADPatKatalog::muster(f.musterName);
        // An entry whose pattern name the catalogue does not know is skipped without a trace on
        // the sheet.
        if (!m) continue;
        p.stift(f.ebeneId);
        patStriche(p, *m, f.kontur, f.skalierung, f.winkelZusatzGrad);
    }
}

void schnittlinien(const Pass& p, const CADSchnitt& s) {
    p.stift(s.ebeneId);
    zeichneSchnittlinie(s, p.maler, p.abbildung());
}

// Reads exactly four corners, so the caller must pass at least that many, in order around the
// shape. The modulo closes it: k = 3 joins corner 3 to corner 0.
void viereck(const Pass& p, const std::vector<CADPoint>& ecken, double breite) {
    for (std::size_t k = 0; k < 4; ++k)
        p.maler.linieStrich(p.pp(ecken[k]), p.pp(ecken[(k + 1) % 4]), PlanFarbe::schwarz(), breite);
}

void daecher(const Pass& p, const CADDach& dach) {
    p.stift(dach.ebeneId);
    // The geometry asks about further layers through the pass, so it follows the same visibility
    // rule and cache as the rest of the sheet.
    const auto g = EG::dach(dach, p.d, [&p](const UUID& ebene) { return p.sichtbar(ebene); });
    p.maler.pfadStrich(p.pp(g.traufe), true, PlanFarbe::schwarz(), 0.5);
    // Only the grundriss outline is dashed here. The pattern must be off again before the ridges
    // and hips, which are solid.
    p.gestrichelt();
    p.maler.pfadStrich(p.pp(g.grundriss), true, PlanFarbe::schwarz(), 0.3);
    p.durchgezogen();
    for (const auto& [a, b] : g.firstUndGrate)
        p.maler.linieStrich(p.pp(a), p.pp(b), PlanFarbe::schwarz(), 0.4);
    for (const auto& fenster : g.fenster) {
        p.gestrichelt();
        viereck(p, {fenster.begin(), fenster.end()}, 0.4);
        p.durchgezogen();
    }
    // The first edge is drawn heavier than the other three, so the order of the corners matters
    // and not just their shape.
    for (const auto& ecken : g.gauben)
        for (std::size_t k = 0; k < 4; ++k)
            p.maler.linieStrich(p.pp(ecken[k]), p.pp(ecken[(k + 1) % 4]), PlanFarbe::schwarz(),
                                k == 0 ? 0.5 : 0.3);
    char puffer[64];
    // Rounds to whole degrees, so 37.6 becomes "38". An absurdly large value is cut to the buffer
    // and still terminated.
    std::snprintf(puffer, sizeof puffer, "%.0f", dach.neigungGrad);
    p.maler.text(std::string(puffer) + "°", p.pp(g.neigungsPunkt), 2.5 * mm, PlanFarbe::schwarz());
}

void treppen(const Pass& p) {
    for (const auto& t : lz::alle<CADTreppe>(p.d.treppen)) {
        if (!p.sichtbar(t.ebeneId)) continue;
        // A stair can appear on two sheets: in full on its own storey, and as a dashed outline on
        // the storey above. A sheet without a storey accepts both, so there both drawings land on
        // top of each other.
        const bool eigen = p.aufBlatt(t.geschossId);
        const Geschoss* oberes = CADTreppenGeometrie::oberesGeschoss(t, p.d);
        const bool oben = oberes && p.aufBlatt(oberes->id);
        if (!eigen && !oben) continue;
        p.stift(t.ebeneId);
        const auto g = EG::treppe(t, p.d);
        const auto R = p.pp(g.umriss);
        if (eigen) {
            p.maler.pfadStrich(R, true, PlanFarbe::schwarz(), 0.5);
            for (const auto& stufe : g.stufen) {
                // The dash is switched for each step, because steps below and above the cut come
                // from the same list.
                if (stufe.ueberSchnitt) p.gestrichelt();
                p.maler.linieStrich(p.pp(stufe.kante.first), p.pp(stufe.kante.second), PlanFarbe::schwarz(),
                                    0.3);
                if (stufe.ueberSchnitt) p.durchgezogen();
            }
            p.maler.linieStrich(p.pp(g.lauflinie.first), p.pp(g.lauflinie.second), PlanFarbe::schwarz(), 0.4);
            p.maler.flaecheFuellen(p.pp({g.pfeil.begin(), g.pfeil.end()}), PlanFarbe::schwarz());
            p.maler.pfadStrich(p.pp({g.schnittZeichen.begin(), g.schnittZeichen.end()}), false,
                               PlanFarbe::schwarz(), 0.7);
        }
        if (oben) {
            p.gestrichelt();
            p.maler.pfadStrich(R, true, PlanFarbe::schwarz(), 0.5);
            // The crossing diagonals join opposite corners and make sense only for a four-cornered
            // outline; any other outline stays without them.
            if (R.size() == 4) {
                p.maler.linieStrich(R[0], R[2], PlanFarbe::schwarz(), 0.3);
                p.maler.linieStrich(R[1], R[3], PlanFarbe::schwarz(), 0.3);
            }
            p.durchgezogen();
        }
    }
}

// --- steps 13 to 18: symbols, free elements, labels, dimensions ---

void symbole(const Pass& p, const CADSymbol& s) {
    p.stift(s.ebeneId);
    zeichneSymbol(s, p.maler, p.abbildung(), p.faktor);
}

void freieLinien(const Pass& p, const CADLinie& l) {
    // Free lines, arcs and polylines are the steps that ask for the pen with breite true, so they
    // use the second pen cache.
    p.stift(l.ebeneId, true);
    p.maler.linieStrich(p.pp(l.start), p.pp(l.ende), PlanFarbe::schwarz(), 0.5);
}
void freieBoegen(const Pass& p, const CADBogen& b) {
    p.stift(b.ebeneId, true);
    // The radius is a length and needs the factor. The angles only change from degrees to radians,
    // 90 becoming pi/2, because the mapping does not turn the drawing.
    p.maler.bogenStrich(p.pp(b.mittelpunkt), b.radius * p.faktor, b.startWinkelGrad * std::numbers::pi / 180,
                        b.endWinkelGrad * std::numbers::pi / 180, PlanFarbe::schwarz(), 0.5);
}
void freiePolylinien(const Pass& p, const CADPolylinie& l) {
    p.stift(l.ebeneId, true);
    p.maler.pfadStrich(p.pp(l.punkte), l.geschlossen, PlanFarbe::schwarz(), 0.5);
}

void beschriftungen(const Pass& p) {
    for (const CADBeschriftung& b : p.d.beschriftungen) {
        // Labels are filtered by layer alone. No storey is tested, so a visible label shows on the
        // sheet of every storey.
        if (!p.sichtbar(b.ebeneId)) continue;
        p.stift(b.ebeneId);
        zeichneBeschriftung(b, p.maler, p.abbildung(), p.faktor);
    }
}

void bemassungen(const Pass& p, const Bemassung& b) {
    p.stift(b.ebeneId);
    zeichneBemassung(b, p.d, p.e, p.maler, p.abbildung(), p.schrift);
}

// A kind's step; the kinds the sheet leaves out draw nothing.
void artSchritt(const Pass& p, CADAuswahl::Art art) {
    using Art = CADAuswahl::Art;
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // out a newly added kind.
    switch (art) {
    case Art::wand:
        return sichtbare<Art::wand>(p, waende);
    case Art::oeffnung:
        return sichtbare<Art::oeffnung>(p, oeffnungen);
    case Art::raum:
        return sichtbare<Art::raum>(p, raeume);
    case Art::schnitt:
        return sichtbare<Art::schnitt>(p, schnittlinien);
    case Art::dach:
        return sichtbare<Art::dach>(p, daecher);
    case Art::treppe:
        // Stairs also show on the storey above: they walk themselves.
        return treppen(p);
    case Art::symbol:
        return sichtbare<Art::symbol>(p, symbole);
    case Art::linie:
        return sichtbare<Art::linie>(p, freieLinien);
    case Art::bogen:
        return sichtbare<Art::bogen>(p, freieBoegen);
    case Art::polylinie:
        return sichtbare<Art::polylinie>(p, freiePolylinien);
    case Art::bemassung:
        return sichtbare<Art::bemassung>(p, bemassungen);
    case Art::koerper:
    case Art::polyeder:
    case Art::referenz:
        return;
    }
}

// The sheet's steps between the kinds': records outside the kind table and the walls' reference lines.
enum BlattSchritt : int {
    // These numbers share one sequence with the planBlatt places of the kind table and so fix what
    // is drawn over what. A new step needs its number here, an entry in the assertion below and a
    // case in eigenerSchritt.
    blattReferenzlinien = 3,
    blattFotoPunkte = 5,
    blattFortschritt = 6,
    blattBaustellen = 7,
    blattGelaende = 8,
    blattPatFlaechen = 9,
    blattBeschriftungen = 17,
};
template <int... Plaetze> constexpr bool keinerEinerArt() {
    // True when no kind occupies any of the given places, which stops the build if the table grows
    // into one of them. Two own steps with the same number are caught elsewhere: their case labels
    // in eigenerSchritt would clash.
    return (!CADArtenTabelle::artAuf<&CADArtZeile::planBlatt>(Plaetze) && ...);
}
static_assert(keinerEinerArt<blattReferenzlinien, blattFotoPunkte, blattFortschritt, blattBaustellen,
                             blattGelaende, blattPatFlaechen, blattBeschriftungen>(),
              "the sheet's own steps stand at places no kind holds");

void eigenerSchritt(const Pass& p, int platz) {
    // A place without a case draws nothing, so gaps in the numbering do no harm.
    switch (platz) {
    case blattReferenzlinien:
        return sichtbare<CADAuswahl::Art::wand>(p, referenzlinien);
    case blattFotoPunkte:
        return fotoPunkte(p);
    case blattFortschritt:
        return fortschritt(p);
    case blattBaustellen:
        return baustellen(p);
    case blattGelaende:
        return gelaende(p);
    case blattPatFlaechen:
        return patFlaechen(p);
    case blattBeschriftungen:
        return beschriftungen(p);
    }
}

// The one walk over the element kinds; its order is the drawing order.
void grundriss(const Pass& p) {
    // The walk hands over either a kind or a bare place number, which is how the sheet's own steps
    // fall between the kinds.
    CADArtenTabelle::durchlaufe<&CADArtZeile::planBlatt>([&](CADAuswahl::Art art) { artSchritt(p, art); },
                                                         [&](int platz) { eigenerSchritt(p, platz); });
}

} // namespace

void zeichnePlaninhalt(const CADDocument& rohDokument, const CADDocument& dokument,
                       const PlanEinstellungen& einstellungen, EbenenStiftMaler& maler,
                       const CADPlanZeichnung::Transform& t, double schriftFaktor) {
    // Lives until the end of this function, and with it the layer caches and every mapping made
    // from it.
    const Pass p{rohDokument, dokument, einstellungen, maler, t.faktor, t.ursprung, schriftFaktor};
    // An elevation wins over a section id when the settings carry both. Both views are built from
    // rohDokument, while the floor plan reads dokument.
    if (einstellungen.planArt == PlanInhaltArt::ansicht) {
        zeichneFassadenAnsicht(CADAnsichten::fassadenAnsicht(rohDokument, einstellungen.ansichtRichtung,
                                                             einstellungen.geschossId),
                               maler, p.abbildung());
    } else if (einstellungen.schnittId) {
        // A section id that the document does not know leaves out the section view only; the
        // floor-plan pass still runs.
        if (const CADSchnitt* s = rohDokument.schnitt(*einstellungen.schnittId))
            zeichneSchnitt(CADAnsichten::schnittAnsicht(rohDokument, *s), *s, maler, p.abbildung());
    }
    // Runs after a section or elevation too, so what appears beside the view depends on what
    // dokument holds.
    grundriss(p);
}

void zeichneOeffnung(const Oeffnung& o, const Wand& w, EbenenStiftMaler& maler, const Punktabbildung& pp,
                     double faktor) {
    const auto g = EG::oeffnung(o, w);
    if (!g) return;
    std::vector<PlanPunkt> r;
    for (const CADPoint& q : g->rechteck)
        r.push_back(pp(q));
    // Blanks the stretch of wall beneath, which is why walls have to be drawn before openings.
    maler.innen.flaecheFuellen(r, PlanFarbe::weiss());
    maler.pfadStrich(r, true, PlanFarbe::schwarz(), 0.5);
    // Only windows end here. Every other kind of opening gets the leaf and swing below.
    if (o.art == OeffnungsArt::fenster) {
        for (const auto& [von, bis] : g->fensterLinien)
            maler.linieStrich(pp(von), pp(bis), PlanFarbe::schwarz(), 0.5);
        return;
    }
    // Doors and passages: the leaf stands open at right angles to the wall, the swing runs back to the
    // other jamb.
    const auto& f = g->fluegel;
    maler.linieStrich(pp(f.scharnier), pp(f.blattEnde), PlanFarbe::schwarz(), 0.5);
    maler.bogenStrich(pp(f.scharnier), f.radius * faktor, f.vonRad, f.bisRad, PlanFarbe::schwarz(), 0.5);
}

void zeichneFotoPunkt(const CADFotoPunkt& f, PlanMaler& maler, const Punktabbildung& pp, double faktor) {
    // 150 model units, but at least 2 points: faktor 0.02 gives 3, and 0.01 would give 1.5 and is
    // raised to 2.
    const double r = std::max(2.0, 150 * faktor);
    const PlanPunkt P = pp(f.position);
    maler.kreisStrich(P, r, PlanFarbe::dunkelgrau(), 0.5);
    const double t = f.blickrichtungGrad * std::numbers::pi / 180;
    // The end of the viewing line is computed in model space, so it shrinks with the plan and has
    // no minimum. Angle 0 points along +x and 90 along +y.
    maler.linieStrich(P, pp({f.position.x + 500 * std::cos(t), f.position.y + 500 * std::sin(t)}),
                      PlanFarbe::dunkelgrau(), 0.5);
}

void zeichneBaustelle(const CADBaustelle& b, PlanMaler& maler, const Punktabbildung& pp, double faktor,
                      double schriftFaktor) {
    // Both radii have a lower limit so that the mark stays readable at small scales: faktor 0.005
    // would give 2 and 2.5 and yields 4 and 6. r2 is always the larger, which keeps the title's
    // anchor outside the circle.
    const double r1 = std::max(4.0, 400 * faktor), r2 = std::max(6.0, 500 * faktor);
    const double h = std::max(8.0, 3 * mm * schriftFaktor);
    const PlanFarbe c = hexFarbe(b.status == CADBaustellenStatus::geplant   ? "#F9A825"
                                 : b.status == CADBaustellenStatus::laufend ? "#D32F2F"
                                                                            : "#2E7D32");
    PlanPunkt anker;
    // With fewer than three corners the site is drawn as a marker at its point. If it has no point
    // either, nothing appears, not even the title.
    if (b.umriss.size() < 3) {
        if (!b.punkt) return;
        const PlanPunkt P = pp(*b.punkt);
        maler.kreisStrich(P, r1, c, 1.2);
        maler.linieStrich({P.x - 6, P.y}, {P.x + 6, P.y}, c, 1.2);
        maler.linieStrich({P.x, P.y - 6}, {P.x, P.y + 6}, c, 1.2);
        anker = {P.x, P.y + r2};
    } else {
        std::vector<PlanPunkt> o;
        for (const auto& q : b.umriss)
            o.push_back(pp(q));
        maler.pfadStrich(o, true, c, 1.2);
        // Averages the corners, relying on anker starting at zero: (0,0), (8,0), (8,4), (0,4) give
        // (4,2). It is not the centre of area, so in an angled outline the title can fall outside.
        for (const auto& q : o)
            anker = {anker.x + q.x / o.size(), anker.y + q.y / o.size()};
    }
    maler.text(b.titel, anker, h, c);
}

void zeichneGelaendeFlaeche(const CADGelaende& g, const CADGelaendeFlaeche& f, PlanMaler& maler,
                            const Punktabbildung& pp, double schriftFaktor) {
    std::vector<PlanPunkt> o;
    for (const auto& q : f.umriss)
        o.push_back(pp(q));
    maler.pfadStrich(o, true, PlanFarbe::grau(), 0.8);
    for (const auto& t : CADGelaendeGeometrie::dreiecksEcken(g, f.id)) {
        // The plan uses x and z of the terrain corners; y plays no part here. An edge shared by
        // two triangles is stroked once for each.
        const PlanPunkt a = pp({t.a.x, t.a.z}), b = pp({t.b.x, t.b.z}), c = pp({t.c.x, t.c.z});
        maler.linieStrich(a, b, PlanFarbe::grau(), 0.3);
        maler.linieStrich(b, c, PlanFarbe::grau(), 0.3);
        maler.linieStrich(c, a, PlanFarbe::grau(), 0.3);
    }
    for (const UUID& id : f.punktIds) {
        const auto it =
            std::find_if(g.punkte.begin(), g.punkte.end(), [&](const auto& q) { return q.id == id; });
        // An id without a matching point is skipped, and the remaining heights are still written.
        if (it == g.punkte.end()) continue;
        // Sign and magnitude are written separately: 1250 gives "+" and 1.25, and a height of
        // exactly zero also gets "+".
        const std::string text = std::string(it->hoeheMm >= 0 ? "+" : "-") +
                                 CADPlanZeichnung::formatiere(std::abs(it->hoeheMm) / 1000, 2) + " m";
        maler.text(text, pp(it->position), std::max(7.0, 2.5 * mm * schriftFaktor), PlanFarbe::schwarz());
    }
}

void zeichneSymbol(const CADSymbol& s, PlanMaler& maler, const Punktabbildung& pp, double faktor) {
    CADSymbolGrafik::zeichne(EG::symbol(s, faktor, pp), maler, PlanFarbe::schwarz(), 0.5);
    const auto eintrag = CADSymbolKatalog::eintrag(s.symbolId);
    // A symbol missing from the catalogue is labelled with its raw id instead of a display name.
    maler.text(eintrag ? eintrag->anzeigeName() : s.symbolId, pp(EG::symbolNamensPunkt(s)), 2.5 * mm,
               PlanFarbe::schwarz());
}

void zeichneBeschriftung(const CADBeschriftung& b, PlanMaler& maler, const Punktabbildung& pp,
                         double faktor) {
    // The text height is in model units and scales with the plan: 250 at faktor 0.02 gives 5
    // points. The text scale factor does not apply.
    maler.text(b.text, pp(b.position), b.schrifthoehe * faktor, PlanFarbe::schwarz());
}

void zeichneBemassung(const Bemassung& b, const CADDocument& d, const PlanEinstellungen& e, PlanMaler& maler,
                      const Punktabbildung& pp, double schriftFaktor) {
    const auto dar = EG::bemassung(b, d, static_cast<double>(nenner(e.massstab)));
    // A dimension for which no geometry can be built leaves no mark at all.
    if (!dar) return;
    const auto abgebildet = [&](const std::vector<CADPoint>& punkte) {
        std::vector<PlanPunkt> r;
        r.reserve(punkte.size());
        for (const auto& q : punkte)
            r.push_back(pp(q));
        return r;
    };
    if (dar->masslinie.size() >= 2)
        maler.pfadStrich(abgebildet(dar->masslinie), false, PlanFarbe::grau(), 0.3);
    for (const auto* liste : {&dar->hilfslinien, &dar->anschlaege})
        for (const auto& h : *liste)
            maler.linieStrich(pp(h.anfang), pp(h.ende), PlanFarbe::grau(), 0.3);
    for (const auto& f : dar->pfeile)
        if (f.size() >= 3) maler.flaecheFuellen(abgebildet(f), PlanFarbe::schwarz());
    // The dimension's own text height, or 2.5, counts in paper millimetres and is then multiplied:
    // 3.5 with a factor of 2 prints 7 mm high.
    const double h = (b.texthoeheMm ? *b.texthoeheMm * mm : 2.5 * mm) * schriftFaktor;
    // Partial texts replace the overall text; the two are never written together.
    if (!dar->teiltexte.empty()) {
        for (const auto& t : dar->teiltexte)
            maler.text(t.text, pp(t.position), h, PlanFarbe::grau());
    } else {
        maler.text(dar->massText, pp(dar->textPosition), h, PlanFarbe::grau());
    }
}

PlanPunkt papierPunkt(const CADPoint& fuer, const PlanEinstellungen& einstellungen, double blattBreitePt,
                      double blattHoehePt, const std::optional<PlanRechteck>& inhaltGrenzen) {
    const auto t = CADPlanZeichnung::transform(einstellungen, blattBreitePt, blattHoehePt, inhaltGrenzen);
    // The same formula as Pass::pp. The two must stay alike, or a point computed here no longer
    // meets what the pass has drawn.
    return {fuer.x * t.faktor + t.ursprung.x, fuer.y * t.faktor + t.ursprung.y};
}

} // namespace kelvo::cad::CADPlanInhalt
