// Writing transformed key points back into an element, in place or as a selected copy, and the
// single-element transforms built on it.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"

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

// The transform's inputs and the new element's handle (a copy only).
struct Uebertragung {
    CADDocument& d;
    const CADAuswahl& an;
    const std::vector<CADPoint>& punkte;
    bool kopie;
    const CADWerkzeugController::PunktTransform& transform;
    std::optional<CADAuswahl>& neu;
};

bool genug(const Uebertragung& u, std::size_t n) {
    return u.punkte.size() >= n;
}

// Writes the points into the element, or appends a selected copy; false when it is missing or too
// few points came.
bool uebertrage(CADElementArt<Art::wand>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = indexMitId(d.waende, an.id);
    if (!i || !genug(u, 2)) return false;
    if (!kopie) {
        auto& w = d.waende.bearbeiten(*i);
        w.achseStart = punkte[0];
        w.achseEnde = punkte[1];
        return true;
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
    return true;
}

bool uebertrage(CADElementArt<Art::oeffnung>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = indexMitId(d.oeffnungen, an.id);
    if (!i || !genug(u, 1)) return false;
    const Oeffnung q = d.oeffnungen[*i];
    const Wand* w = q.wandId ? d.wand(*q.wandId) : nullptr;
    if (!w) return false;
    const double abstand = projektionAufAchse(*w, punkte[0]);
    if (!kopie) {
        d.oeffnungen.bearbeiten(*i).abstandAufAchse = abstand;
        return true;
    }
    Oeffnung c = q;
    c.id = UUID::generate();
    c.abstandAufAchse = abstand;
    c.zustand.reset();
    c.dachOeffnung.reset();
    d.oeffnungen.push_back(c);
    neu = CADAuswahl::oeffnung(c.id);
    return true;
}

bool uebertrage(CADElementArt<Art::raum>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = indexMitId(d.raeume, an.id);
    if (!i) return false;
    if (!kopie) {
        d.raeume.bearbeiten(*i).umriss = punkte;
        return true;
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
    return true;
}

bool uebertrage(CADElementArt<Art::linie>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = indexMitId(d.linien, an.id);
    if (!i || !genug(u, 2)) return false;
    CADLinie l = d.linien[*i];
    l.start = punkte[0];
    l.ende = punkte[1];
    if (!kopie) {
        d.linien.bearbeiten(*i) = l;
        return true;
    }
    l.id = UUID::generate();
    d.linien.push_back(l);
    neu = CADAuswahl::linie(l.id);
    return true;
}

bool uebertrage(CADElementArt<Art::bogen>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = indexMitId(d.boegen, an.id);
    if (!i || !genug(u, 1)) return false;
    CADBogen b = d.boegen[*i];
    b.mittelpunkt = punkte[0];
    if (!kopie) {
        d.boegen.bearbeiten(*i) = b;
        return true;
    }
    b.id = UUID::generate();
    d.boegen.push_back(b);
    neu = CADAuswahl::bogen(b.id);
    return true;
}

bool uebertrage(CADElementArt<Art::polylinie>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = indexMitId(d.polylinien, an.id);
    if (!i) return false;
    CADPolylinie p = d.polylinien[*i];
    p.punkte = punkte;
    if (!kopie) {
        d.polylinien.bearbeiten(*i) = p;
        return true;
    }
    p.id = UUID::generate();
    d.polylinien.push_back(p);
    neu = CADAuswahl::polylinie(p.id);
    return true;
}

bool uebertrage(CADElementArt<Art::symbol>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = indexMitId(d.symbole, an.id);
    if (!i || !genug(u, 1)) return false;
    CADSymbol s = d.symbole[*i];
    s.einfuegepunkt.x = punkte[0].x;
    s.einfuegepunkt.y = punkte[0].y;
    if (!kopie) {
        d.symbole.bearbeiten(*i) = s;
        return true;
    }
    s.id = UUID::generate();
    s.abmessung.reset();
    s.zustand.reset();
    d.symbole.push_back(s);
    neu = CADAuswahl::symbol(s.id);
    return true;
}

bool uebertrage(CADElementArt<Art::koerper>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = lz::index(d.koerper, an.id);
    if (!i || !genug(u, 1)) return false;
    auto k = lz::typisiert<CADKoerper>(d.koerper[*i]);
    if (!k) return false;
    k->position.x = punkte[0].x;
    k->position.y = punkte[0].y;
    if (!kopie) {
        lz::ersetze(d.koerper, *i, *k);
        return true;
    }
    k->id = UUID::generate();
    k->materialId.reset();
    lz::haengeAn(d.koerper, *k);
    neu = CADAuswahl::koerper(k->id);
    return true;
}

bool uebertrage(CADElementArt<Art::polyeder>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = lz::index(d.polyeder, an.id);
    if (!i) return false;
    auto p = lz::typisiert<CADPolyeder>(d.polyeder[*i]);
    if (!p) return false;
    if (!kopie) {
        lz::ersetze(d.polyeder, *i, verdreht(*p, transform));
        return true;
    }
    const CADPolyeder c =
        verdreht(CADPolyederGeometrie::dupliziert(*p, CADPoint3D{}, UUID::generate()), transform);
    lz::haengeAn(d.polyeder, c);
    neu = CADAuswahl::polyeder(c.id);
    return true;
}

bool uebertrage(CADElementArt<Art::treppe>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    if (!d.treppen || !genug(u, 1)) return false;
    const auto i = indexMitId(*d.treppen, an.id);
    if (!i) return false;
    CADTreppe t = (*d.treppen)[*i];
    t.antritt = punkte[0];
    if (!kopie) {
        d.treppen->bearbeiten(*i) = t;
        return true;
    }
    t.id = UUID::generate();
    d.treppen->push_back(t);
    neu = CADAuswahl::treppe(t.id);
    return true;
}

bool uebertrage(CADElementArt<Art::dach>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    if (!d.daecher || !genug(u, 1)) return false;
    const auto i = lz::index(*d.daecher, an.id);
    if (!i) return false;
    auto dach = lz::typisiert<CADDach>((*d.daecher)[*i]);
    if (!dach) return false;
    dach->mitte = punkte[0];
    if (!kopie) {
        lz::ersetze(*d.daecher, *i, *dach);
        return true;
    }
    dach->id = UUID::generate();
    dach->polygonUmriss.reset();
    dach->krueppelEinzugMm.reset();
    lz::haengeAn(*d.daecher, *dach);
    neu = CADAuswahl::dach(dach->id);
    return true;
}

bool uebertrage(CADElementArt<Art::schnitt>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    if (!d.schnitte || !genug(u, 2)) return false;
    const auto i = indexMitId(*d.schnitte, an.id);
    if (!i) return false;
    CADSchnitt s = (*d.schnitte)[*i];
    s.start = punkte[0];
    s.ende = punkte[1];
    if (!kopie) {
        d.schnitte->bearbeiten(*i) = s;
        return true;
    }
    s.name = CADWerkzeugController::naechsterSchnittName(d);
    s.id = UUID::generate();
    d.schnitte->push_back(s);
    neu = CADAuswahl::schnitt(s.id);
    return true;
}

bool uebertrage(CADElementArt<Art::bemassung>, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu] = u;
    const auto i = indexMitId(d.bemassungen, an.id);
    if (!i) return false;
    Bemassung b = d.bemassungen[*i];
    b.punkte = punkte;
    b.anker = freieAnker(punkte);
    if (!kopie) {
        d.bemassungen.bearbeiten(*i) = b;
        return true;
    }
    b.id = UUID::generate();
    b.pfeilform.reset();
    b.texthoeheMm.reset();
    b.koteM.reset();
    d.bemassungen.push_back(b);
    neu = CADAuswahl::bemassung(b.id);
    return true;
}

// Mesh references have no plan points.
bool uebertrage(CADElementArt<Art::referenz>, Uebertragung&) {
    return false;
}

} // namespace

std::optional<CADAuswahl> CADWerkzeugController::wendeTransformation(const CADAuswahl& an,
                                                                     const std::vector<CADPoint>& punkte,
                                                                     bool kopie,
                                                                     const PunktTransform& transform) {
    if (an.art == Art::referenz) return std::nullopt;
    CADDocument d = dokument();
    std::optional<CADAuswahl> neu;

    Uebertragung u{d, an, punkte, kopie, transform, neu};
    if (!mitElementArt(an.art, [&](auto art) { return uebertrage(art, u); })) return std::nullopt;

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
    mitElementArt(a.art, [&](auto art) {
        using K = decltype(art);
        if constexpr (requires { K::richtungGrad; }) {
            if (const auto i = art.index(d, a.id)) {
                art.bearbeiten(d, *i).*K::richtungGrad += w;
                dokument.setze(std::move(d));
            }
        }
    });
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
