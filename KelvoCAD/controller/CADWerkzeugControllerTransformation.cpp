// Writing transformed key points back into an element, in place or as a selected copy, and the
// single-element transforms built on it.
#include "controller/CADWerkzeugController.hpp"
#include "model/CADDach.hpp"
#include "model/CADGaube.hpp"
#include "model/CADKoerper.hpp"
#include "model/CADListenZugriff.hpp"
#include "model/CADPolyeder.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvo::cad {

namespace lz = listenzugriff;
using Art = CADAuswahl::Art;

namespace {

template <typename T> std::optional<std::size_t> indexMitId(const CADListe<T>& liste, const UUID& id) {
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (liste[i].id == id) return i;
    }
    return std::nullopt;
}

// Distance along the host wall's axis of the foot of p; not clamped.
double projektionAufAchse(const Wand& w, const CADPoint& p) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double q = dx * dx + dy * dy;
    const double t = ((p.x - w.achseStart.x) * dx + (p.y - w.achseStart.y) * dy) / std::max(q, 1e-9);
    return std::sqrt(q) * t;
}

CADPolyeder verdreht(CADPolyeder p, const CADWerkzeugController::PunktTransform& t) {
    for (auto& v : p.vertices) {
        const CADPoint q = t({v.x, v.y});
        v.x = q.x;
        v.y = q.y;
    }
    // A mirroring transform turns every loop around; reversing them keeps the solid outside-out.
    const CADPoint o = t({0, 0}), ex = t({1000, 0}), ey = t({0, 1000});
    const double det = (ex.x - o.x) * (ey.y - o.y) - (ex.y - o.y) * (ey.x - o.x);
    if (det < 0)
        for (auto& f : p.facetten)
            std::reverse(f.schleife.begin(), f.schleife.end());
    return p;
}

std::vector<BemassungsAnker> freieAnker(const std::vector<CADPoint>& punkte) {
    std::vector<BemassungsAnker> a;
    a.reserve(punkte.size());
    for (const auto& p : punkte)
        a.push_back(BemassungsAnker::punkt(p));
    return a;
}

} // namespace

std::optional<CADAuswahl> CADWerkzeugController::wendeTransformation(const CADAuswahl& an,
                                                                     const std::vector<CADPoint>& punkte,
                                                                     bool kopie,
                                                                     const PunktTransform& transform) {
    if (an.art == Art::referenz) return std::nullopt;
    const auto genug = [&](std::size_t n) { return punkte.size() >= n; };
    CADDocument d = dokument();
    std::optional<CADAuswahl> neu;

    switch (an.art) {
    case Art::wand: {
        const auto i = indexMitId(d.waende, an.id);
        if (!i || !genug(2)) return std::nullopt;
        if (!kopie) {
            auto& w = d.waende.bearbeiten(*i);
            w.achseStart = punkte[0];
            w.achseEnde = punkte[1];
            break;
        }
        const Wand q = d.waende[*i];
        Wand w;
        w.id = UUID::generate();
        w.geschossId = q.geschossId;
        w.ebeneId = q.ebeneId;
        w.dicke = q.dicke;
        w.hoehe = q.hoehe;
        w.ausrichtung = q.ausrichtung;
        w.material = q.material;
        w.achseStart = punkte[0];
        w.achseEnde = punkte[1];
        d.waende.push_back(w);
        for (const Oeffnung& o : d.oeffnungenDerWand(q.id)) {
            Oeffnung c = o;
            c.id = UUID::generate();
            c.wandId = w.id;
            c.zustand.reset();
            c.dachOeffnung.reset();
            d.oeffnungen.push_back(c);
        }
        neu = CADAuswahl::wand(w.id);
        break;
    }
    case Art::oeffnung: {
        const auto i = indexMitId(d.oeffnungen, an.id);
        if (!i || !genug(1)) return std::nullopt;
        const Oeffnung q = d.oeffnungen[*i];
        const Wand* w = q.wandId ? d.wand(*q.wandId) : nullptr;
        if (!w) return std::nullopt;
        const double abstand = projektionAufAchse(*w, punkte[0]);
        if (!kopie) {
            d.oeffnungen.bearbeiten(*i).abstandAufAchse = abstand;
            break;
        }
        Oeffnung c = q;
        c.id = UUID::generate();
        c.abstandAufAchse = abstand;
        c.zustand.reset();
        c.dachOeffnung.reset();
        d.oeffnungen.push_back(c);
        neu = CADAuswahl::oeffnung(c.id);
        break;
    }
    case Art::raum: {
        const auto i = indexMitId(d.raeume, an.id);
        if (!i) return std::nullopt;
        if (!kopie) {
            d.raeume.bearbeiten(*i).umriss = punkte;
            break;
        }
        const Raum q = d.raeume[*i];
        Raum r;
        r.id = UUID::generate();
        r.geschossId = q.geschossId;
        r.ebeneId = q.ebeneId;
        r.name = q.name;
        r.nummer = q.nummer;
        r.lichteHoehe = q.lichteHoehe;
        r.massHinweis = q.massHinweis;
        r.umriss = punkte;
        r.nutzung.clear();
        r.bodenbelag.clear();
        d.raeume.push_back(r);
        neu = CADAuswahl::raum(r.id);
        break;
    }
    case Art::linie: {
        const auto i = indexMitId(d.linien, an.id);
        if (!i || !genug(2)) return std::nullopt;
        CADLinie l = d.linien[*i];
        l.start = punkte[0];
        l.ende = punkte[1];
        if (!kopie) {
            d.linien.bearbeiten(*i) = l;
            break;
        }
        l.id = UUID::generate();
        d.linien.push_back(l);
        neu = CADAuswahl::linie(l.id);
        break;
    }
    case Art::bogen: {
        const auto i = indexMitId(d.boegen, an.id);
        if (!i || !genug(1)) return std::nullopt;
        CADBogen b = d.boegen[*i];
        b.mittelpunkt = punkte[0];
        if (!kopie) {
            d.boegen.bearbeiten(*i) = b;
            break;
        }
        b.id = UUID::generate();
        d.boegen.push_back(b);
        neu = CADAuswahl::bogen(b.id);
        break;
    }
    case Art::polylinie: {
        const auto i = indexMitId(d.polylinien, an.id);
        if (!i) return std::nullopt;
        CADPolylinie p = d.polylinien[*i];
        p.punkte = punkte;
        if (!kopie) {
            d.polylinien.bearbeiten(*i) = p;
            break;
        }
        p.id = UUID::generate();
        d.polylinien.push_back(p);
        neu = CADAuswahl::polylinie(p.id);
        break;
    }
    case Art::symbol: {
        const auto i = indexMitId(d.symbole, an.id);
        if (!i || !genug(1)) return std::nullopt;
        CADSymbol s = d.symbole[*i];
        s.einfuegepunkt.x = punkte[0].x;
        s.einfuegepunkt.y = punkte[0].y;
        if (!kopie) {
            d.symbole.bearbeiten(*i) = s;
            break;
        }
        s.id = UUID::generate();
        s.abmessung.reset();
        s.zustand.reset();
        d.symbole.push_back(s);
        neu = CADAuswahl::symbol(s.id);
        break;
    }
    case Art::koerper: {
        const auto i = lz::index(d.koerper, an.id);
        if (!i || !genug(1)) return std::nullopt;
        auto k = lz::typisiert<CADKoerper>(d.koerper[*i]);
        if (!k) return std::nullopt;
        k->position.x = punkte[0].x;
        k->position.y = punkte[0].y;
        if (!kopie) {
            lz::ersetze(d.koerper, *i, *k);
            break;
        }
        k->id = UUID::generate();
        k->materialId.reset();
        lz::haengeAn(d.koerper, *k);
        neu = CADAuswahl::koerper(k->id);
        break;
    }
    case Art::polyeder: {
        const auto i = lz::index(d.polyeder, an.id);
        if (!i) return std::nullopt;
        auto p = lz::typisiert<CADPolyeder>(d.polyeder[*i]);
        if (!p) return std::nullopt;
        if (!kopie) {
            lz::ersetze(d.polyeder, *i, verdreht(*p, transform));
            break;
        }
        const CADPolyeder c = verdreht(p->dupliziert(CADPoint3D{}, UUID::generate()), transform);
        lz::haengeAn(d.polyeder, c);
        neu = CADAuswahl::polyeder(c.id);
        break;
    }
    case Art::treppe: {
        if (!d.treppen || !genug(1)) return std::nullopt;
        const auto i = indexMitId(*d.treppen, an.id);
        if (!i) return std::nullopt;
        CADTreppe t = (*d.treppen)[*i];
        t.antritt = punkte[0];
        if (!kopie) {
            d.treppen->bearbeiten(*i) = t;
            break;
        }
        t.id = UUID::generate();
        d.treppen->push_back(t);
        neu = CADAuswahl::treppe(t.id);
        break;
    }
    case Art::dach: {
        if (!d.daecher || !genug(1)) return std::nullopt;
        const auto i = lz::index(*d.daecher, an.id);
        if (!i) return std::nullopt;
        auto dach = lz::typisiert<CADDach>((*d.daecher)[*i]);
        if (!dach) return std::nullopt;
        dach->mitte = punkte[0];
        if (!kopie) {
            lz::ersetze(*d.daecher, *i, *dach);
            break;
        }
        dach->id = UUID::generate();
        dach->polygonUmriss.reset();
        dach->krueppelEinzugMm.reset();
        lz::haengeAn(*d.daecher, *dach);
        neu = CADAuswahl::dach(dach->id);
        break;
    }
    case Art::schnitt: {
        if (!d.schnitte || !genug(2)) return std::nullopt;
        const auto i = indexMitId(*d.schnitte, an.id);
        if (!i) return std::nullopt;
        CADSchnitt s = (*d.schnitte)[*i];
        s.start = punkte[0];
        s.ende = punkte[1];
        if (!kopie) {
            d.schnitte->bearbeiten(*i) = s;
            break;
        }
        s.name = naechsterSchnittName(d);
        s.id = UUID::generate();
        d.schnitte->push_back(s);
        neu = CADAuswahl::schnitt(s.id);
        break;
    }
    case Art::bemassung: {
        const auto i = indexMitId(d.bemassungen, an.id);
        if (!i) return std::nullopt;
        Bemassung b = d.bemassungen[*i];
        b.punkte = punkte;
        b.anker = freieAnker(punkte);
        if (!kopie) {
            d.bemassungen.bearbeiten(*i) = b;
            break;
        }
        b.id = UUID::generate();
        b.pfeilform.reset();
        b.texthoeheMm.reset();
        b.koteM.reset();
        d.bemassungen.push_back(b);
        neu = CADAuswahl::bemassung(b.id);
        break;
    }
    case Art::referenz:
        return std::nullopt;
    }

    dokument.setze(std::move(d));
    if (!kopie) return std::nullopt;
    setzeAuswahl(neu);
    return neu;
}

bool CADWerkzeugController::smartWandPfad(const CADAuswahl& a) const {
    if (a.art != Art::wand || !smartWandAn() || !smartWandZugAusfuehren) return false;
    const Wand* w = dokument().wand(a.id);
    return w && w->achsenlaenge() > 1e-9;
}

bool CADWerkzeugController::transformiereEinzeln(const CADAuswahl& a, const PunktTransform& transform) {
    const auto k = geometriePunkte(a);
    if (!k) return false;
    if (smartWandPfad(a)) {
        smartWandZugAusfuehren(a.id, transform);
        return true;
    }
    std::vector<CADPoint> punkte;
    punkte.reserve(k->size());
    for (const auto& p : *k)
        punkte.push_back(transform(p));
    sichereFuerUndo();
    wendeTransformation(a, punkte, false, transform);
    return true;
}

void CADWerkzeugController::dreheRichtung(const CADAuswahl& a, double w) {
    CADDocument d = dokument();
    switch (a.art) {
    case Art::symbol:
        for (std::size_t i = 0; i < d.symbole.size(); ++i) {
            if (d.symbole[i].id != a.id) continue;
            d.symbole.bearbeiten(i).drehungGrad += w;
            dokument.setze(std::move(d));
            return;
        }
        return;
    case Art::koerper:
        if (const auto i = lz::index(d.koerper, a.id)) {
            if (auto k = lz::typisiert<CADKoerper>(d.koerper[*i])) {
                k->drehungGrad += w;
                lz::ersetze(d.koerper, *i, *k);
                dokument.setze(std::move(d));
            }
        }
        return;
    case Art::treppe:
        if (!d.treppen) return;
        for (std::size_t i = 0; i < d.treppen->size(); ++i) {
            if ((*d.treppen)[i].id != a.id) continue;
            d.treppen->bearbeiten(i).richtungGrad += w;
            dokument.setze(std::move(d));
            return;
        }
        return;
    case Art::dach:
        if (!d.daecher) return;
        if (const auto i = lz::index(*d.daecher, a.id)) {
            if (auto dach = lz::typisiert<CADDach>((*d.daecher)[*i])) {
                dach->richtungGrad += w;
                lz::ersetze(*d.daecher, *i, *dach);
                dokument.setze(std::move(d));
            }
        }
        return;
    default:
        return;
    }
}

void CADWerkzeugController::spiegleRichtung(const CADAuswahl& a, double beta) {
    if (a.art != Art::symbol) return;
    CADDocument d = dokument();
    for (std::size_t i = 0; i < d.symbole.size(); ++i) {
        if (d.symbole[i].id != a.id) continue;
        d.symbole.bearbeiten(i).drehungGrad = 2 * beta - d.symbole[i].drehungGrad;
        dokument.setze(std::move(d));
        return;
    }
}

} // namespace kelvo::cad
