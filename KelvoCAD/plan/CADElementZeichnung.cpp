#include "KelvoCAD/plan/CADElementZeichnung.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADGaubenGeometrie.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADSymbolGrafik.hpp"
#include "KelvoCAD/plan/CADSymbolZeichnung.hpp"

#include <algorithm>
#include <numbers>

namespace kelvo::cad::CADElementZeichnung {

namespace element_zeichnung {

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
    f.maler.strichmuster(s.muster);
    zeichne(s.farbe, s.breite);
    if (!s.muster.empty()) f.maler.strichmuster({});
}

} // namespace element_zeichnung

namespace EZ = element_zeichnung;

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

void treppe(const CADTreppe& t, const CADDocument& d, bool eigenesGeschoss, bool vonOben, const Strich& stift,
            Wie wie, Flaeche& f) {
    const auto umriss = EZ::abgebildet(f, CADTreppenGeometrie::laufUmriss(t, d));
    const PlanFarbe farbe = stift.farbe;
    if (eigenesGeschoss) {
        f.maler.flaecheFuellen(umriss, EZ::mitDeckkraft(zustandsFarbe(wie, f.farben.braun, f.farben), 0.12));
        EZ::mitStift(f, stift, [&](const PlanFarbe& c, double b) { f.maler.pfadStrich(umriss, true, c, b); });
        const auto kanten = CADTreppenGeometrie::stufenKanten(t, d);
        for (std::size_t i = 1; i < kanten.size(); ++i)
            f.maler.linieStrich(f.abbildung(kanten[i].first), f.abbildung(kanten[i].second), farbe, 0.6);
        const double l = CADTreppenGeometrie::lauflaenge(t, d);
        const PlanPunkt spitze = f.abbildung(CADTreppenGeometrie::lauflinienPunkt(t, l));
        f.maler.linieStrich(f.abbildung(t.antritt), spitze, farbe, 1);
        // A head 250 mm long and 180 mm wide.
        f.maler.flaecheFuellen({spitze, f.abbildung(CADTreppenGeometrie::punkt(t, l - 250, 90)),
                                f.abbildung(CADTreppenGeometrie::punkt(t, l - 250, -90))},
                               farbe);
    }
    if (vonOben) {
        f.maler.strichmuster({6, 4});
        f.maler.pfadStrich(umriss, true, farbe, 1);
        f.maler.strichmuster({});
    }
}

void dach(const CADDach& dach, const CADDocument& d, const Strich& stift, Flaeche& f,
          const std::function<bool(const UUID&)>& zeigt) {
    namespace D = CADDachGeometrie;
    const PlanFarbe farbe = stift.farbe;
    const auto traufe = EZ::abgebildet(f, D::umrissMitUeberstand(dach));
    f.maler.flaecheFuellen(traufe, EZ::mitDeckkraft(farbe, 0.1));
    EZ::mitStift(f, stift, [&](const PlanFarbe& c, double b) { f.maler.pfadStrich(traufe, true, c, b); });
    f.maler.strichmuster({5, 3});
    f.maler.pfadStrich(EZ::abgebildet(f, D::grundriss(dach)), true, farbe, 0.8);
    f.maler.strichmuster({});
    for (const auto& [a, b] : D::firstUndGrate(dach))
        f.maler.linieStrich(f.abbildung(a), f.abbildung(b), farbe, 1.2);
    for (const auto& fenster : d.dachOeffnungen(dach.id)) {
        if (!zeigt(fenster.ebeneId)) continue;
        const auto ecken = CADModellMeshes::dachOeffnungsEcken(fenster, dach, d);
        if (!ecken || ecken->size() != 4) continue;
        std::vector<CADPoint> plan;
        for (const auto& e : *ecken)
            plan.push_back({e.x, e.y});
        f.maler.strichmuster({4, 3});
        f.maler.pfadStrich(EZ::abgebildet(f, plan), true, farbe, 0.9);
        f.maler.strichmuster({});
    }
    for (const auto& gaube : d.gaubenZuDach(dach.id)) {
        if (!zeigt(gaube.ebeneId)) continue;
        const auto fuss = CADGaubenGeometrie::grundriss(gaube, dach);
        if (fuss.size() != 4) continue;
        // The front heavier than the sides and the back.
        f.maler.linieStrich(f.abbildung(fuss[0]), f.abbildung(fuss[1]), farbe, 1.4);
        for (std::size_t i = 1; i < 4; ++i)
            f.maler.linieStrich(f.abbildung(fuss[i]), f.abbildung(fuss[(i + 1) % 4]), farbe, 0.9);
    }
}

void koerper(const CADKoerper& k, Wie wie, Flaeche& f) {
    const auto umriss = k.grundrissUmriss();
    if (!umriss || umriss->size() < 3) return;
    const auto punkte = EZ::abgebildet(f, *umriss);
    if (wie == Wie::normal) {
        f.maler.flaecheFuellen(punkte, EZ::mitDeckkraft(f.farben.lila, 0.15));
        f.maler.pfadStrich(punkte, true, EZ::mitDeckkraft(f.farben.lila, 0.8), 1);
        return;
    }
    const PlanFarbe farbe = zustandsFarbe(wie, f.farben.lila, f.farben);
    f.maler.flaecheFuellen(punkte, EZ::mitDeckkraft(farbe, 0.4));
    f.maler.pfadStrich(punkte, true, farbe, 2);
}

std::vector<SchnittMarke> schnittMarken(const CADSchnitt& s) {
    const double laenge = s.start.abstand(s.ende);
    if (!(laenge > 1e-6)) return {};
    const CADPoint d{(s.ende.x - s.start.x) * (1 / laenge), (s.ende.y - s.start.y) * (1 / laenge)};
    const CADPoint n = s.blickLinks ? CADPoint{-d.y, d.x} : CADPoint{d.y, -d.x};
    const auto weg = [](const CADPoint& p, const CADPoint& r, double l) {
        return CADPoint{p.x + r.x * l, p.y + r.y * l};
    };
    std::vector<SchnittMarke> marken;
    for (const CADPoint& p : {s.start, s.ende}) {
        const CADPoint strich = weg(p, n, 500);
        marken.push_back(
            {p, strich, {weg(p, n, 650), weg(strich, d, -100), weg(strich, d, 100)}, weg(p, n, 800)});
    }
    return marken;
}

void schnitt(const CADSchnitt& s, const Strich& stift, Flaeche& f) {
    const auto marken = schnittMarken(s);
    if (marken.empty()) return;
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
        f.maler.bogenStrich(f.abbildung(b.mittelpunkt), b.radius * f.punkteProMM, b.startWinkelGrad * grad,
                            b.endWinkelGrad * grad, c, breite);
    });
}

void beschriftung(const CADBeschriftung& b, const PlanFarbe& farbe, Flaeche& f) {
    if (f.etikett) f.etikett(b.text, b.position, Schrift::text, farbe);
}

void symbol(const CADSymbol& s, Wie wie, Flaeche& f) {
    const auto z = CADSymbolGrafik::zeichnung(CADSymbolGrafik::grafik(s.symbolId),
                                              {s.einfuegepunkt.x, s.einfuegepunkt.y}, s.drehungGrad,
                                              s.skalierung, f.punkteProMM, f.abbildung);
    CADSymbolGrafik::zeichne(z, f.maler, zustandsFarbe(wie, f.farben.text, f.farben),
                             wie == Wie::normal ? 1.2 : 2);
}

namespace element_zeichnung {

// A state's stroke: its colour, at least 2 wide, the pen's dashes.
Strich imZustand(Wie wie, const Strich& stift, const Farben& farben) {
    return {zustandsFarbe(wie, stift.farbe, farben), std::max(stift.breite, 2.0), stift.muster};
}

void zug(Flaeche& f, Buendel& b, const std::vector<CADPoint>& punkte, bool geschlossen) {
    for (const auto& p : punkte)
        b.punkte.push_back(f.abbildung(p));
    b.beende(geschlossen);
}

void strecken(Flaeche& f, Buendel& b, const std::vector<CADLiveHilfslinie>& linien) {
    for (const auto& l : linien) {
        b.punkte.push_back(f.abbildung(l.anfang));
        b.punkte.push_back(f.abbildung(l.ende));
        b.beende(false);
    }
}

} // namespace element_zeichnung

void linie(const CADLinie& l, const Strich& stift, Wie wie, Flaeche& f, Buendel* b) {
    if (wie == Wie::normal && b) {
        b->punkte.push_back(f.abbildung(l.start));
        b->punkte.push_back(f.abbildung(l.ende));
        b->beende(false);
        return;
    }
    EZ::mitStift(f, wie == Wie::normal ? stift : EZ::imZustand(wie, stift, f.farben),
                 [&](const PlanFarbe& c, double breite) {
                     f.maler.linieStrich(f.abbildung(l.start), f.abbildung(l.ende), c, breite);
                 });
}

void polylinie(const CADPolylinie& p, const Strich& stift, Wie wie, Flaeche& f, Buendel* b) {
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
    if (b.empty()) return;
    EZ::mitStift(f, stift, [&](const PlanFarbe& c, double breite) { f.maler.zuegeStrich(b, c, breite); });
    b = {};
}

void meshReferenzen(const CADListe<CADMeshReferenz>& referenzen,
                    const std::function<Wie(const CADMeshReferenz&)>& wie, Flaeche& f) {
    Buendel normal;
    std::vector<std::pair<const CADMeshReferenz*, Wie>> besondere;
    for (const auto& r : referenzen) {
        const Wie w = wie(r);
        if (w != Wie::normal) {
            besondere.emplace_back(&r, w);
            continue;
        }
        for (const auto& [a, e] : r.kanten()) {
            normal.punkte.push_back(f.abbildung({a.x, a.y}));
            normal.punkte.push_back(f.abbildung({e.x, e.y}));
            normal.beende(false);
        }
    }
    if (!normal.empty()) f.maler.zuegeStrich(normal, EZ::mitDeckkraft(f.farben.orange, 0.35), 0.5);
    for (const auto& [r, w] : besondere) {
        Buendel kanten;
        for (const auto& [a, e] : r->kanten()) {
            kanten.punkte.push_back(f.abbildung({a.x, a.y}));
            kanten.punkte.push_back(f.abbildung({e.x, e.y}));
            kanten.beende(false);
        }
        if (!kanten.empty()) f.maler.zuegeStrich(kanten, zustandsFarbe(w, f.farben.orange, f.farben), 1);
    }
}

void bemassung(const CADBemassungsDarstellung& d, const BemassungsFarben& farben, Wie wie, Flaeche& f) {
    Buendel hilfs;
    EZ::strecken(f, hilfs, d.hilfslinien);
    if (!hilfs.empty()) f.maler.zuegeStrich(hilfs, farben.hilfslinie, 0.5);
    f.maler.pfadStrich(EZ::abgebildet(f, d.masslinie), false, farben.linie, wie == Wie::normal ? 1 : 2);
    Buendel anschlaege;
    EZ::strecken(f, anschlaege, d.anschlaege);
    if (!anschlaege.empty()) f.maler.zuegeStrich(anschlaege, farben.linie, 1);
    for (const auto& pfeil : d.pfeile)
        f.maler.flaecheFuellen(EZ::abgebildet(f, pfeil), farben.linie);
    if (!f.etikett) return;
    const Schrift schrift = d.serifText() ? Schrift::beschriftungSerif : Schrift::beschriftung;
    if (d.teiltexte.empty()) {
        f.etikett(d.massText, d.textPosition, schrift, farben.text);
        return;
    }
    for (const auto& teil : d.teiltexte)
        f.etikett(teil.text, teil.position, schrift, farben.text);
}

} // namespace kelvo::cad::CADElementZeichnung
