/*
 * Turns plan elements into calls on a painter: the functions take an element's geometry, map its
 * points from model millimetres to the painter's points through Flaeche::abbildung, and fill and
 * stroke the result in the layer's or the state's colour. Rooms, walls, openings and mesh
 * references pass through collector objects, which draw some elements at once and hold others back
 * per colour or pen; what they hold appears only when ende() is called. Lines and polylines can
 * likewise go into a caller's bundle that buendel() strokes later. The painter's dash pattern is
 * shared state: code that sets one puts solid back before it returns, and strokes made without a
 * pattern rely on that.
 */
#include "KelvoCAD/plan/CADElementZeichnung.hpp"

#include "KelvoCAD/basis/CADAchsenMathe.hpp"
#include "KelvoCAD/basis/CADPunktRahmen.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADSymbolGrafik.hpp"
#include "KelvoCAD/plan/CADElementGeometrie.hpp"
#include "KelvoCAD/plan/CADSymbolZeichnung.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace kelvo::cad::CADElementZeichnung {

namespace element_zeichnung {

// Multiplies rather than sets the opacity, so a colour that is already translucent gets fainter
// still: 0.5 with a share of 0.08 gives 0.04. The colour comes in by value, so the surface's own
// stays as it was.
PlanFarbe mitDeckkraft(PlanFarbe f, double anteil) {
    f.deckkraft *= anteil;
    return f;
}

std::vector<PlanPunkt> abgebildet(const Flaeche& f, const std::vector<CADPoint>& punkte) {
    std::vector<PlanPunkt> r;
    r.reserve(punkte.size());
    for (const auto& p : punkte)
        r.push_back(f.abbildung(p));
    return r;
}

// A stroke in the element's layer pen; the painter's dashes are left solid afterwards.
void mitStift(Flaeche& f, const Strich& s, const std::function<void(const PlanFarbe&, double)>& zeichne) {
    // An empty pattern is set as well, which makes a solid pen solid whatever was in force before;
    // that is also why only a dashed pen needs the reset below.
    f.maler.strichmuster(s.muster);
    zeichne(s.farbe, s.breite);
    if (!s.muster.empty()) f.maler.strichmuster({});
}

CADPoint plus(const CADPoint& a, const CADPoint& b) {
    return {a.x + b.x, a.y + b.y};
}

CADPoint mal(const CADPoint& a, double k) {
    return {a.x * k, a.y * k};
}

// A door's swing about its hinge in 12 steps, in the painter's points, added to `ziel`: the swing of
// Fluegel::schwung, each step turned from the last rather than from its own sine and cosine, which a
// plan of a hundred thousand doors feels.
void tuerSchwung(const CADElementGeometrie::Fluegel& fluegel, const Flaeche& f,
                 std::vector<PlanPunkt>& ziel) {
    namespace AM = achsen_mathe;
    // Twelve steps make thirteen points, since both ends of the swing are included; the buffer and
    // the loop below count on the extra one.
    constexpr int schritte = 12;
    // Doors mostly turn through the same few angles: their sines and cosines are kept per thread.
    thread_local AM::SinCos sinCos;
    const CADPoint& h = fluegel.scharnier;
    // The swing starts in the direction of `gegen` as seen from the hinge and ends in that of
    // `blattEnde`; only these directions count, the distance comes from `radius`.
    const double a0 = AM::atan2(fluegel.gegen.y - h.y, fluegel.gegen.x - h.x);
    const double a1 = AM::atan2(fluegel.blattEnde.y - h.y, fluegel.blattEnde.x - h.x);
    double sweep = a1 - a0;
    // Both angles lie within ±pi, so their difference can be off by one full turn at most and a
    // single correction yields the shorter way round. From 170° to -100° the difference is -270°,
    // which becomes +90°.
    if (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
    if (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
    // The turn of one step, constant over the swing: a sweep of 90° gives 7.5°.
    const auto schritt = sinCos(sweep / schritte);
    const double schrittCos = schritt.cos, schrittSin = schritt.sin;
    const auto anfang = sinCos(a0);
    double c = anfang.cos, s = anfang.sin;
    // Room on the stack left unset until written: points made zero first cost a store loop per door.
    alignas(PlanPunkt) std::byte speicher[sizeof(PlanPunkt) * (schritte + 1)];
    // The points are assigned into raw bytes and never constructed or destroyed, so PlanPunkt has
    // to stay a plain, trivially copyable type for this to hold.
    auto* const punkte = reinterpret_cast<PlanPunkt*>(speicher);
    for (int k = 0; k <= schritte; ++k) {
        punkte[k] = f.abbildung({h.x + fluegel.radius * c, h.y + fluegel.radius * s});
        // Angle addition: cos(x+d) = cos x cos d - sin x sin d, and the sine likewise. The new
        // cosine waits in `weiter` because the sine on the next line still needs the old one.
        const double weiter = c * schrittCos - s * schrittSin;
        s = s * schrittCos + c * schrittSin;
        c = weiter;
    }
    // Appends and never clears, so several swings can share one vector; a caller that wants a
    // single swing empties the vector first.
    ziel.insert(ziel.end(), punkte, punkte + schritte + 1);
}

} // namespace element_zeichnung

namespace EZ = element_zeichnung;

// Reached only when no scale was set. A default-constructed Abbildung holds no function, and
// calling it throws std::bad_function_call.
PlanPunkt Abbildung::ueberFunktion(const CADPoint& p) const {
    return f_(p);
}

// The state's colour replaces the element's own entirely, opacity included; callers that want it
// fainter dim the result. Hovered and previewed elements look alike here.
PlanFarbe zustandsFarbe(Wie wie, const PlanFarbe& eigen, const Farben& farben) {
    switch (wie) {
    case Wie::gewaehlt:
        return farben.orange;
    case Wie::ueberfahren:
    case Wie::vorschau:
        return farben.akzent;
    case Wie::normal:
        break;
    }
    return eigen;
}

// Compares the shorter side of the bounding box with the label height: a room of 1500 by 4000 mm
// at 0.005 points per mm is 7.5 points across and counts as small under a line height of 10. With
// the default height of 0 no room does.
bool kleinerRaum(const Raum& r, const Flaeche& f) {
    if (!r.loecher.empty() || r.umriss.empty()) return false;
    const auto k = CADPunktRahmen::von(r.umriss);
    return std::min(k.maxX - k.minX, k.maxY - k.minY) * f.punkteProMM < f.zeilenHoehe;
}

void RaumBild::raum(const Raum& r, const std::string& beschriftung, Wie wie) {
    if (r.umriss.empty()) return;
    const PlanFarbe farbe = zustandsFarbe(wie, f_.farben.tuerkis, f_.farben);
    // ende() applies the same two shares to the gathered rooms, so a change to either has to be
    // made there too, or small and large rooms will differ in tone.
    const PlanFarbe fuellung = EZ::mitDeckkraft(farbe, 0.08), rand = EZ::mitDeckkraft(farbe, 0.6);
    if (kleinerRaum(r, f_)) {
        // A whole large plan in view holds tens of thousands of them.
        auto gruppe =
            std::find_if(klein_.begin(), klein_.end(), [&](const auto& g) { return g.first == farbe; });
        // Groups are keyed by the undimmed colour of the state. As long as the surface's colours
        // stay put that is turquoise, orange or accent, so the linear search passes three groups
        // at most.
        if (gruppe == klein_.end()) gruppe = klein_.insert(klein_.end(), {farbe, {}});
        gruppe->second.push_back(EZ::abgebildet(f_, r.umriss));
        // The label is handed over right away, although the room's fill and outline wait for
        // ende().
        etikett(r, beschriftung);
        return;
    }
    std::vector<std::vector<PlanPunkt>> loecher;
    loecher.reserve(r.loecher.size());
    for (const auto& loch : r.loecher)
        loecher.push_back(EZ::abgebildet(f_, loch));
    f_.maler.flaecheMitRand(EZ::abgebildet(f_, r.umriss), loecher, fuellung, rand, 1);
    // The hole outlines reuse the points mapped for the fill. The pattern is set once around the
    // loop and only when there is a hole, so plain rooms cost no pattern changes.
    if (!loecher.empty()) {
        f_.maler.strichmuster({4, 3});
        for (const auto& loch : loecher)
            f_.maler.pfadStrich(loch, true, rand, 1);
        f_.maler.strichmuster({});
    }
    etikett(r, beschriftung);
}

// Also called by raum() for small and large rooms alike. Nothing is drawn without a text, without
// a label function on the surface, or when the room yields no anchor.
void RaumBild::etikett(const Raum& r, const std::string& beschriftung) {
    if (beschriftung.empty() || !f_.etikett) return;
    if (const auto anker = CADElementGeometrie::raumEtikettAnker(r))
        f_.etikett(beschriftung, *anker, Schrift::beschriftung, f_.farben.text);
}

void RaumBild::ende() {
    // Fills a few pixels across, snapped to whole pixels, each on its own: one path of them all costs
    // a rasteriser far more than the calls.
    for (const auto& [farbe, polygone] : klein_) {
        // Groups come in the order their colours first turned up, with a group's fills before its
        // outlines; where rooms of two colours overlap, the later group's fill lies over the
        // earlier one's outline.
        f_.maler.flaechenFuellen(polygone, EZ::mitDeckkraft(farbe, 0.08), true);
        PlanMaler::Zuege raender;
        for (const auto& p : polygone)
            raender.haengeAn(p, true);
        f_.maler.feineZuege(raender, EZ::mitDeckkraft(farbe, 0.6), 1);
    }
    // Leaves the object ready for further rooms; a second ende() without any draws nothing.
    klein_.clear();
}

void WandBild::wand(const Wand& w, const Strich& stift, const PlanFarbe& fuellung, Wie wie) {
    // The sign of the thickness is dropped, so a negative one is measured by its size in the pixel
    // thresholds below.
    const double d = std::abs(w.dicke);
    // A thin solid axis may go into one call with others of its pen.
    const bool alsLinie = stift.muster.empty() && stift.breite * f_.geraetProPunkt <= 1;
    const bool hervor = wie != Wie::normal;
    // A highlighted body takes the state's colour at half strength; a normal one keeps `fuellung`
    // exactly as given.
    const PlanFarbe fuell =
        hervor ? EZ::mitDeckkraft(zustandsFarbe(wie, fuellung, f_.farben), 0.5) : fuellung;
    // The body's thickness in device pixels: 115 mm at 0.01 points per mm and 2 pixels per point
    // is 2.3.
    const double pixel = d * f_.punkteProMM * f_.geraetProPunkt;
    // Decides whether the axis is gathered. With a thin solid pen, 115 mm at 2.3 pixels is narrow:
    // body drawn, axis gathered. 240 mm at 4.8 pixels is not: its axis is stroked at once. A
    // narrow wall under one pixel keeps its body only when highlighted.
    const bool schmal = alsLinie && pixel < 4;
    // Thinner than half a point on screen the body adds nothing the axis does not show.
    const bool mitKoerper = schmal ? pixel >= 1 || hervor : d * f_.punkteProMM >= 0.5;
    // Highlighted bodies never join a batch, as they are filled at once. With the default limit of
    // 0 no body does, because a thickness is never below zero.
    if (mitKoerper && !hervor && pixel < f_.vereinfachtBisPixel) {
        auto gruppe =
            std::find_if(koerper_.begin(), koerper_.end(), [&](const auto& g) { return g.first == fuell; });
        if (gruppe == koerper_.end()) gruppe = koerper_.insert(koerper_.end(), {fuell, {}});
        gruppe->second.push_back(EZ::abgebildet(f_, CADElementGeometrie::wandUmriss(w)));
    } else if (mitKoerper) {
        const auto umriss = CADElementGeometrie::wandUmriss(w);
        // The usual four corners go to the painter in a fixed array, which spares a vector of
        // mapped points per wall; outlines with another number of corners take the general path.
        if (umriss.size() == 4) {
            f_.maler.viereckFuellen({f_.abbildung(umriss[0]), f_.abbildung(umriss[1]),
                                     f_.abbildung(umriss[2]), f_.abbildung(umriss[3])},
                                    fuell);
        } else if (!umriss.empty()) {
            f_.maler.flaecheFuellen(EZ::abgebildet(f_, umriss), fuell);
        }
    }
    const PlanStrecke achse{f_.abbildung(w.achseStart), f_.abbildung(w.achseEnde)};
    if (schmal) {
        // Searched from the back, so the pen opened last is tried first. Colour and width identify
        // a pen here; dashes need no comparing, since only solid pens get this far.
        auto gruppe = std::find_if(achsen_.rbegin(), achsen_.rend(), [&](const Achsen& a) {
            return a.farbe == stift.farbe && a.breite == stift.breite;
        });
        if (gruppe == achsen_.rend()) {
            achsen_.push_back({stift.farbe, stift.breite, {}});
            // push_back may move the vector's storage and invalidates the old end, so the iterator
            // is fetched anew; the last element is the group just added.
            gruppe = achsen_.rbegin();
        }
        gruppe->strecken.push_back(achse);
    } else if (alsLinie) {
        // Sets no pattern itself: the pen is solid in this branch and the painter is expected to
        // be solid already.
        f_.maler.streckenStrich({achse}, stift.farbe, stift.breite);
    } else {
        EZ::mitStift(f_, stift,
                     [&](const PlanFarbe& c, double b) { f_.maler.linieStrich(achse.von, achse.bis, c, b); });
    }
}

// Gathered bodies come before gathered axes, so that these axes stay visible on top of the fills.
void WandBild::ende() {
    for (const auto& [farbe, polygone] : koerper_)
        f_.maler.flaechenFuellen(polygone, farbe, true);
    koerper_.clear();
    for (const auto& a : achsen_)
        f_.maler.feineStrecken(a.strecken, a.farbe, a.breite);
    achsen_.clear();
}

void OeffnungsBild::oeffnung(const Oeffnung& o, const Wand& w, bool markiert, Wie wie,
                             const CADElementGeometrie::OeffnungsGeometrie* geometrie) {
    // Without geometry the opening is worked out here and the function calls itself once with it;
    // the pointer stays valid because `eigene` outlives that call. An opening that yields no
    // geometry draws nothing.
    if (!geometrie) {
        // Worked out apart: the path with the geometry handed in then keeps no room for its own.
        if (const auto eigene = CADElementGeometrie::oeffnung(o, w)) oeffnung(o, w, markiert, wie, &*eigene);
        return;
    }
    const auto* g = geometrie;
    // Start left, end left, end right, start right.
    const auto& ecken = g->rechteck;
    const double pixel = std::abs(w.dicke) * f_.punkteProMM * f_.geraetProPunkt;
    // Measured like the host in WandBild::wand and against the same limit, so a wall and its
    // openings simplify together. A highlighted opening is always drawn in full.
    const bool kasten = wie == Wie::normal && pixel < f_.vereinfachtBisPixel;
    if (kasten) {
        // The outline 1.5 points wide covers a blank this thin whole: the box it reaches, filled, is the
        // same picture.
        const PlanPunkt a = f_.abbildung(ecken[1]), b = f_.abbildung(ecken[2]), d = f_.abbildung(ecken[0]);
        // The midpoint of a diagonal is the centre of the rectangle; the box is then built from it
        // with two half vectors.
        const PlanPunkt m = f_.abbildung(EZ::mal(EZ::plus(ecken[0], ecken[2]), 0.5));
        // Half the width along the wall and half the thickness across it, each grown by 0.75 points.
        const auto halb = [](const PlanPunkt& von, const PlanPunkt& bis) {
            const PlanPunkt v{(von.x - bis.x) / 2, (von.y - bis.y) / 2};
            const double l = achsen_mathe::hypot(v.x, v.y);
            // 0.75 is half the outline's 1.5 points. A side mapped to (8, 0) has the half vector
            // (4, 0) and the factor 4.75 / 4, giving (4.75, 0). A side of no length stays zero
            // instead of dividing by zero.
            const double k = l > 0 ? (l + 0.75) / l : 0;
            return PlanPunkt{v.x * k, v.y * k};
        };
        const PlanPunkt h = halb(a, d), t = halb(a, b);
        // Slot 1 holds the flagged boxes, slot 0 the others, as ende() expects. The corners run
        // round the box: end left, end right, start right, start left; another order could make
        // its sides cross.
        v_.kaesten[markiert ? 1 : 0].push_back(
            {PlanPunkt{m.x + h.x + t.x, m.y + h.y + t.y}, PlanPunkt{m.x + h.x - t.x, m.y + h.y - t.y},
             PlanPunkt{m.x - h.x - t.x, m.y - h.y - t.y}, PlanPunkt{m.x - h.x + t.x, m.y - h.y + t.y}});
    } else {
        const std::array<PlanPunkt, 4> rechteck{f_.abbildung(ecken[0]), f_.abbildung(ecken[1]),
                                                f_.abbildung(ecken[2]), f_.abbildung(ecken[3])};
        // White hides only what is already painted, so WandBild::ende() has to run before this for
        // the blank to cover a wall's gathered body and axis.
        f_.maler.viereckFuellen(rechteck, f_.farben.weiss);
        // A state's colour wins over the flag: a flagged opening shows red only while it is
        // normal.
        f_.maler.pfadStrich({rechteck.begin(), rechteck.end()}, true,
                            zustandsFarbe(wie, markiert ? f_.farben.rot : f_.farben.blau, f_.farben), 1.5);
    }
    if (o.art != OeffnungsArt::tuer) return;
    if (kasten) {
        EZ::tuerSchwung(g->fluegel, f_, v_.boegen.punkte);
        // Ends this door's path right after its thirteen points; without it the next door's swing
        // would be joined to this one.
        v_.boegen.beende(false);
    } else {
        // The member vector keeps its room between doors but must be emptied, because
        // tuerSchwung() appends.
        schwung_.clear();
        EZ::tuerSchwung(g->fluegel, f_, schwung_);
        f_.maler.pfadStrich(schwung_, false, zustandsFarbe(wie, f_.farben.blau, f_.farben), 1);
    }
}

void OeffnungsBild::ende() {
    // A device pixel wide: a wider stroke would be filled as its outline, which costs a path of that
    // many edges several passes.
    for (int i = 0; i < 2; ++i) {
        if (!v_.kaesten[i].empty())
            f_.maler.viereckeFuellen(v_.kaesten[i], i ? f_.farben.rot : f_.farben.blau, true);
    }
    if (!v_.boegen.empty()) f_.maler.feineZuege(v_.boegen, f_.farben.blau, 1);
    leeren();
}

namespace {

// Cleared, not freed: the room stays for the next paint, unless it is many times what this paint used
// (the view zoomed in from a whole large plan).
template <typename T> void leer(std::vector<T>& v) {
    // Taken before clear(), which would set the size to 0. With 16-byte elements a capacity of 100
    // 000 is 1.6 MB: after 20 000 used it is given back, after 30 000 it is kept. Up to 1 MiB is
    // kept whatever was used.
    const bool viel = v.capacity() > 4 * v.size() && v.capacity() * sizeof(T) > (std::size_t{1} << 20);
    v.clear();
    if (viel) v.shrink_to_fit();
}

} // namespace

void OeffnungsBild::leeren() {
    for (auto& k : v_.kaesten)
        leer(k);
    leer(v_.boegen.punkte);
    leer(v_.boegen.enden);
}

// The two flags are independent: with both set the dashed outline lies over the full drawing, with
// neither nothing is painted.
void treppe(const CADTreppe& t, const CADDocument& d, bool eigenesGeschoss, bool vonOben, const Strich& stift,
            Wie wie, Flaeche& f) {
    const auto g = CADElementGeometrie::treppe(t, d);
    const auto umriss = EZ::abgebildet(f, g.umriss);
    const PlanFarbe farbe = stift.farbe;
    if (eigenesGeschoss) {
        // The only place where `wie` has an effect; the lines take the pen's colour, so the caller
        // has to put the state into `stift` as well.
        f.maler.flaecheFuellen(umriss, EZ::mitDeckkraft(zustandsFarbe(wie, f.farben.braun, f.farben), 0.12));
        EZ::mitStift(f, stift, [&](const PlanFarbe& c, double b) { f.maler.pfadStrich(umriss, true, c, b); });
        for (const auto& stufe : g.stufen)
            f.maler.linieStrich(f.abbildung(stufe.kante.first), f.abbildung(stufe.kante.second), farbe, 0.6);
        f.maler.linieStrich(f.abbildung(g.lauflinie.first), f.abbildung(g.lauflinie.second), farbe, 1);
        f.maler.flaecheFuellen(EZ::abgebildet(f, {g.pfeil.begin(), g.pfeil.end()}), farbe);
    }
    if (vonOben) {
        f.maler.strichmuster({6, 4});
        f.maler.pfadStrich(umriss, true, farbe, 1);
        f.maler.strichmuster({});
    }
}

void dach(const CADDach& dach, const CADDocument& d, const Strich& stift, Flaeche& f,
          const std::function<bool(const UUID&)>& zeigt) {
    // `zeigt` is passed on to the geometry, so the loops below draw whatever windows and dormers
    // it returns without asking again.
    const auto g = CADElementGeometrie::dach(dach, d, zeigt);
    const PlanFarbe farbe = stift.farbe;
    const auto traufe = EZ::abgebildet(f, g.traufe);
    f.maler.flaecheFuellen(traufe, EZ::mitDeckkraft(farbe, 0.1));
    EZ::mitStift(f, stift, [&](const PlanFarbe& c, double b) { f.maler.pfadStrich(traufe, true, c, b); });
    // The footprint, like the windows further down, has its own dashes in place of the layer's;
    // solid is restored straight after, as the ridge, hips and dormers are stroked without setting
    // a pattern.
    f.maler.strichmuster({5, 3});
    f.maler.pfadStrich(EZ::abgebildet(f, g.grundriss), true, farbe, 0.8);
    f.maler.strichmuster({});
    for (const auto& [a, b] : g.firstUndGrate)
        f.maler.linieStrich(f.abbildung(a), f.abbildung(b), farbe, 1.2);
    for (const auto& fenster : g.fenster) {
        f.maler.strichmuster({4, 3});
        f.maler.pfadStrich(EZ::abgebildet(f, {fenster.begin(), fenster.end()}), true, farbe, 0.9);
        f.maler.strichmuster({});
    }
    for (const auto& fuss : g.gauben) {
        // The front heavier than the sides and the back.
        f.maler.linieStrich(f.abbildung(fuss[0]), f.abbildung(fuss[1]), farbe, 1.4);
        // Edges 1-2, 2-3 and 3-0, the modulo closing the ring; the front, edge 0-1, is already
        // drawn above.
        for (std::size_t i = 1; i < 4; ++i)
            f.maler.linieStrich(f.abbildung(fuss[i]), f.abbildung(fuss[(i + 1) % 4]), farbe, 0.9);
    }
}

void koerper(const CADKoerper& k, Wie wie, Flaeche& f) {
    const auto umriss = k.grundrissUmriss();
    // Fewer than three points enclose no area, so such a body is skipped like one without a
    // footprint.
    if (!umriss || umriss->size() < 3) return;
    const auto punkte = EZ::abgebildet(f, *umriss);
    if (wie == Wie::normal) {
        f.maler.flaecheFuellen(punkte, EZ::mitDeckkraft(f.farben.lila, 0.15));
        f.maler.pfadStrich(punkte, true, EZ::mitDeckkraft(f.farben.lila, 0.8), 1);
        return;
    }
    // In another state the body is both stronger and heavier: fill at 0.4 instead of 0.15, outline
    // undimmed and 2 wide instead of 0.8 of its opacity and 1 wide.
    const PlanFarbe farbe = zustandsFarbe(wie, f.farben.lila, f.farben);
    f.maler.flaecheFuellen(punkte, EZ::mitDeckkraft(farbe, 0.4));
    f.maler.pfadStrich(punkte, true, farbe, 2);
}

void schnitt(const CADSchnitt& s, const Strich& stift, Flaeche& f) {
    const auto marken = CADElementGeometrie::schnittMarken(s);
    // Without marks the line itself is left out too, not just its ends.
    if (marken.empty()) return;
    // Dash 10, gap 3, dot 2, gap 3: the pattern repeats every 18 points. It is cleared before the
    // marks, whose strokes are solid.
    f.maler.strichmuster({10, 3, 2, 3});
    f.maler.linieStrich(f.abbildung(s.start), f.abbildung(s.ende), stift.farbe, stift.breite);
    f.maler.strichmuster({});
    for (const auto& m : marken) {
        f.maler.linieStrich(f.abbildung(m.punkt), f.abbildung(m.strichEnde), stift.farbe, stift.breite);
        f.maler.flaecheFuellen(EZ::abgebildet(f, {m.pfeil.begin(), m.pfeil.end()}), stift.farbe);
        if (f.etikett) f.etikett(s.name, m.namensPunkt, Schrift::beschriftungFett, stift.farbe);
    }
}

void bogen(const CADBogen& b, const Strich& stift, Flaeche& f) {
    constexpr double grad = std::numbers::pi / 180;
    EZ::mitStift(f, stift, [&](const PlanFarbe& c, double breite) {
        // The centre goes through the mapping, but the radius is only multiplied by punkteProMM,
        // so that value has to agree with the scale of `abbildung` or the arc will not meet its
        // neighbours. Angles are turned from degrees to radians: 90 becomes about 1.571.
        f.maler.bogenStrich(f.abbildung(b.mittelpunkt), b.radius * f.punkteProMM, b.startWinkelGrad * grad,
                            b.endWinkelGrad * grad, c, breite);
    });
}

void beschriftung(const CADBeschriftung& b, const PlanFarbe& farbe, Flaeche& f) {
    if (f.etikett) f.etikett(b.text, b.position, Schrift::text, farbe);
}

void symbol(const CADSymbol& s, Wie wie, Flaeche& f) {
    // Scale and mapping go into the geometry call, so the result is passed to the painter without
    // another mapping here.
    const auto z = CADElementGeometrie::symbol(s, f.punkteProMM, f.abbildung);
    CADSymbolGrafik::zeichne(z, f.maler, zustandsFarbe(wie, f.farben.text, f.farben),
                             wie == Wie::normal ? 1.2 : 2);
}

namespace element_zeichnung {

// A state's stroke: its colour, at least 2 wide, the pen's dashes.
Strich imZustand(Wie wie, const Strich& stift, const Farben& farben) {
    // Widens thin pens only: 0.5 becomes 2, while 3 stays 3.
    return {zustandsFarbe(wie, stift.farbe, farben), std::max(stift.breite, 2.0), stift.muster};
}

void zug(Flaeche& f, Buendel& b, const std::vector<CADPoint>& punkte, bool geschlossen) {
    for (const auto& p : punkte)
        b.punkte.push_back(f.abbildung(p));
    b.beende(geschlossen);
}

// Ends a path after every pair of points, so the separate lines are not joined into one polyline.
void strecken(Flaeche& f, Buendel& b, const std::vector<CADLiveHilfslinie>& linien) {
    for (const auto& l : linien) {
        b.punkte.push_back(f.abbildung(l.anfang));
        b.punkte.push_back(f.abbildung(l.ende));
        b.beende(false);
    }
}

} // namespace element_zeichnung

void linie(const CADLinie& l, const Strich& stift, Wie wie, Flaeche& f, Buendel* b) {
    // In this branch `stift` is not looked at, so a bundle may only collect lines of one pen.
    // Elements in another state bypass the bundle and are painted at once, before the bundle's own
    // stroke.
    if (wie == Wie::normal && b) {
        b->punkte.push_back(f.abbildung(l.start));
        b->punkte.push_back(f.abbildung(l.ende));
        b->beende(false);
        return;
    }
    // The conditional produces a temporary Strich, which lives until mitStift() has returned; the
    // pen must not be kept beyond that.
    EZ::mitStift(f, wie == Wie::normal ? stift : EZ::imZustand(wie, stift, f.farben),
                 [&](const PlanFarbe& c, double breite) {
                     f.maler.linieStrich(f.abbildung(l.start), f.abbildung(l.ende), c, breite);
                 });
}

void polylinie(const CADPolylinie& p, const Strich& stift, Wie wie, Flaeche& f, Buendel* b) {
    // Tested before the bundle is touched, so a path of a single point never gets into it.
    if (p.punkte.size() < 2) return;
    if (wie == Wie::normal && b) {
        EZ::zug(f, *b, p.punkte, p.geschlossen);
        return;
    }
    const auto punkte = EZ::abgebildet(f, p.punkte);
    EZ::mitStift(
        f, wie == Wie::normal ? stift : EZ::imZustand(wie, stift, f.farben),
        [&](const PlanFarbe& c, double breite) { f.maler.pfadStrich(punkte, p.geschlossen, c, breite); });
}

void buendel(Buendel& b, const Strich& stift, Flaeche& f) {
    // Returns before the pen is set, so an empty bundle leaves the painter untouched.
    if (b.empty()) return;
    EZ::mitStift(f, stift, [&](const PlanFarbe& c, double breite) { f.maler.zuegeStrich(b, c, breite); });
    b = {};
}

void MeshReferenzBild::referenz(const CADMeshReferenz& r, Wie wie) {
    if (wie != Wie::normal) {
        // Only the address is kept, so a highlighted reference has to stay alive and in place
        // until ende(). Normal ones are mapped at once and need not.
        besondere_.emplace_back(&r, wie);
        return;
    }
    for (const auto& [a, e] : r.kanten()) {
        // Only x and y enter the plan; an edge that differs in neither shrinks to a point.
        normal_.punkte.push_back(f_.abbildung({a.x, a.y}));
        normal_.punkte.push_back(f_.abbildung({e.x, e.y}));
        normal_.beende(false);
    }
}

void MeshReferenzBild::ende() {
    if (!normal_.empty()) f_.maler.zuegeStrich(normal_, EZ::mitDeckkraft(f_.farben.orange, 0.35), 0.5);
    // Highlighted references get a bundle of their own, since their colours may differ, and come
    // after the normal ones so that they lie on top.
    for (const auto& [r, w] : besondere_) {
        Buendel kanten;
        for (const auto& [a, e] : r->kanten()) {
            kanten.punkte.push_back(f_.abbildung({a.x, a.y}));
            kanten.punkte.push_back(f_.abbildung({e.x, e.y}));
            kanten.beende(false);
        }
        if (!kanten.empty()) f_.maler.zuegeStrich(kanten, zustandsFarbe(w, f_.farben.orange, f_.farben), 1);
    }
    normal_ = {};
    besondere_.clear();
}

void bemassung(const CADBemassungsDarstellung& d, const BemassungsFarben& farben, Wie wie, Flaeche& f) {
    Buendel hilfs;
    EZ::strecken(f, hilfs, d.hilfslinien);
    if (!hilfs.empty()) f.maler.zuegeStrich(hilfs, farben.hilfslinie, 0.5);
    // The state changes only the width of this line here; its colour has to come in through
    // `farben` already.
    f.maler.pfadStrich(EZ::abgebildet(f, d.masslinie), false, farben.linie, wie == Wie::normal ? 1 : 2);
    Buendel anschlaege;
    EZ::strecken(f, anschlaege, d.anschlaege);
    if (!anschlaege.empty()) f.maler.zuegeStrich(anschlaege, farben.linie, 1);
    for (const auto& pfeil : d.pfeile)
        f.maler.flaecheFuellen(EZ::abgebildet(f, pfeil), farben.linie);
    // Texts come last, so leaving here skips nothing but the labels on a surface that sets none.
    if (!f.etikett) return;
    const Schrift schrift = d.serifText() ? Schrift::beschriftungSerif : Schrift::beschriftung;
    // Partial texts replace the main text, they are not added to it.
    if (d.teiltexte.empty()) {
        f.etikett(d.massText, d.textPosition, schrift, farben.text);
        return;
    }
    for (const auto& teil : d.teiltexte)
        f.etikett(teil.text, teil.position, schrift, farben.text);
}

void wandMarke(const Wand& wand, const PlanFarbe& farbe, Flaeche& f) {
    const auto umriss = CADElementGeometrie::wandUmriss(wand);
    // The colour is used as given, undimmed, and the wall is filled however thin it is on screen;
    // the pixel limits of WandBild do not apply.
    if (!umriss.empty()) f.maler.flaecheFuellen(EZ::abgebildet(f, umriss), farbe);
}

} // namespace kelvo::cad::CADElementZeichnung
