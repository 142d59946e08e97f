// The in-process clipboard: copying the selection into the process-wide buffer and pasting fresh
// copies of it into a document with new ids and rewired references.
#include "KelvoCAD/commands/CADZwischenablage.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

#include <tuple>

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace kelvo::cad {

bool CADAuswahlKopie::gefuellt() const {
    return !waende.empty() || !oeffnungen.empty() || !raeume.empty() || !linien.empty() || !boegen.empty() ||
           !polylinien.empty() || !symbole.empty() || !bemassungen.empty() || !koerper.empty() ||
           !polyeder.empty() || !treppen.empty() || !daecher.empty() || !giebel.empty() || !schnitte.empty();
}

namespace {

// Created on first use (thread-safe); read and replaced on the main thread only.
CADAuswahlKopie& puffer() {
    static CADAuswahlKopie p;
    return p;
}

// The clipboard list of a record type.
template <typename T> std::vector<T>& listeIn(CADAuswahlKopie& k) {
    return std::get<std::vector<T>&>(std::tie(k.waende, k.oeffnungen, k.raeume, k.linien, k.boegen,
                                              k.polylinien, k.symbole, k.bemassungen, k.koerper, k.polyeder,
                                              k.treppen, k.daecher, k.giebel, k.schnitte));
}

CADPoint plus(const CADPoint& p, const CADPoint& d) {
    return {p.x + d.x, p.y + d.y};
}

std::vector<CADPoint> plus(const std::vector<CADPoint>& punkte, const CADPoint& d) {
    std::vector<CADPoint> out;
    out.reserve(punkte.size());
    for (const auto& p : punkte)
        out.push_back(plus(p, d));
    return out;
}

bool hatDach(const CADDocument& d, const UUID& id) {
    return listenzugriff::index(d.daecher, id).has_value();
}

} // namespace

CADAuswahlKopie CADWerkzeugController::kopierPuffer() {
    return puffer();
}

void CADWerkzeugController::setzeKopierPuffer(CADAuswahlKopie kopie) {
    puffer() = std::move(kopie);
}

bool CADWerkzeugController::kopierPufferGefuellt() {
    return puffer().gefuellt();
}

void CADWerkzeugController::kopiereAuswahlInPuffer() {
    const auto& menge = auswahlMenge();
    if (menge.empty()) return;
    const CADDocument& d = dokument();
    CADAuswahlKopie k;
    std::unordered_set<UUID> genommeneOeffnungen;
    using Art = CADAuswahl::Art;
    for (const auto& a : menge) {
        mitElementArt(a.art, [&](auto art) {
            using K = decltype(art);
            // Mesh references stay out of the clipboard.
            if constexpr (K::art != Art::referenz) {
                const auto* e = art.finde(d, a.id);
                if (!e) return;
                if constexpr (K::art == Art::oeffnung) {
                    if (genommeneOeffnungen.insert(e->id).second) k.oeffnungen.push_back(*e);
                } else {
                    listeIn<typename K::Record>(k).push_back(*e);
                }
                // A wall takes its openings along, a roof its gables.
                if constexpr (K::art == Art::wand) {
                    for (const auto& o : d.oeffnungenDerWand(e->id)) {
                        if (genommeneOeffnungen.insert(o.id).second) k.oeffnungen.push_back(o);
                    }
                }
                if constexpr (K::art == Art::dach) {
                    for (auto& g : giebelZuDach(d, e->id))
                        k.giebel.push_back(std::move(g));
                }
            }
        });
    }
    setzeKopierPuffer(std::move(k));
}

std::vector<CADAuswahl> CADWerkzeugController::fuegePufferEin(const CADPoint& um) {
    if (!kopierPufferGefuellt()) return {};
    const CADAuswahlKopie k = kopierPuffer();
    const auto zielGeschoss = aktivesGeschoss();
    const auto zielEbene = aktiveEbene();

    CADDocument d = dokument();
    const auto geschossRegel = [&](const UUID& s) {
        if (d.geschoss(s) || !zielGeschoss) return s;
        return zielGeschoss->id;
    };
    const auto ebenenRegel = [&](const UUID& l) {
        if (d.ebene(l) || !zielEbene) return l;
        return zielEbene->id;
    };

    std::unordered_map<UUID, UUID> wandKarte;
    std::unordered_map<UUID, UUID> dachKarte;
    const auto abgebildet = [](const std::unordered_map<UUID, UUID>& karte, const UUID& id) {
        const auto it = karte.find(id);
        return it == karte.end() ? id : it->second;
    };
    std::vector<CADAuswahl> neu;

    for (const auto& alt : k.waende) {
        Wand w;
        w.id = UUID::generate();
        w.geschossId = geschossRegel(alt.geschossId);
        w.ebeneId = ebenenRegel(alt.ebeneId);
        w.achseStart = plus(alt.achseStart, um);
        w.achseEnde = plus(alt.achseEnde, um);
        w.dicke = alt.dicke;
        w.hoehe = alt.hoehe;
        w.ausrichtung = alt.ausrichtung;
        w.material = alt.material;
        w.schnittstil = alt.schnittstil;
        w.schnittMusterId = alt.schnittMusterId;
        w.materialId = alt.materialId;
        d.waende.push_back(w);
        wandKarte[alt.id] = w.id;
        neu.push_back(CADAuswahl::wand(w.id));
    }

    for (const auto& alt : k.daecher) {
        CADDach dach = alt;
        dach.id = UUID::generate();
        dach.geschossId = geschossRegel(alt.geschossId);
        dach.ebeneId = ebenenRegel(alt.ebeneId);
        dach.mitte = plus(alt.mitte, um);
        // The outline holds absolute plan points: it moves with the roof's centre.
        if (alt.polygonUmriss) dach.polygonUmriss = plus(*alt.polygonUmriss, um);
        listenzugriff::haengeAn(d.daecher, dach);
        dachKarte[alt.id] = dach.id;
        neu.push_back(CADAuswahl::dach(dach.id));
    }

    for (const auto& alt : k.giebel) {
        const UUID dachId = abgebildet(dachKarte, alt.dachId);
        if (!hatDach(d, dachId)) continue;
        std::vector<CADGiebel::Oeffnung> oeffnungen = alt.oeffnungen;
        // New ids here too: a pasted gable must not share its openings' ids with the copied one.
        for (auto& o : oeffnungen)
            o.id = UUID::generate();
        const CADGiebel g(UUID::generate(), dachId, ebenenRegel(alt.ebeneId), alt.name,
                          alt.seite < 0 ? -1 : 1, alt.stil, std::move(oeffnungen));
        listenzugriff::haengeAn(d.giebel, g);
    }

    for (const auto& alt : k.oeffnungen) {
        Oeffnung o;
        o.id = UUID::generate();
        o.ebeneId = ebenenRegel(alt.ebeneId);
        o.abstandAufAchse = alt.abstandAufAchse;
        o.breite = alt.breite;
        o.hoehe = alt.hoehe;
        o.bruestung = alt.bruestung;
        o.art = alt.art;
        o.anschlag = alt.anschlag;
        o.oeffnetNachInnen = alt.oeffnetNachInnen;
        if (alt.dachOeffnung) {
            const UUID dachId = abgebildet(dachKarte, alt.dachOeffnung->dachId);
            if (!hatDach(d, dachId)) continue;
            o.wandId = std::nullopt;
            o.dachOeffnung = DachOeffnungsBezug{dachId, alt.dachOeffnung->u, alt.dachOeffnung->w};
        } else {
            if (!alt.wandId) continue;
            const UUID wandId = abgebildet(wandKarte, *alt.wandId);
            if (!d.wand(wandId)) continue;
            o.wandId = wandId;
        }
        d.oeffnungen.push_back(o);
        neu.push_back(CADAuswahl::oeffnung(o.id));
    }

    for (const auto& alt : k.raeume) {
        Raum r;
        r.id = UUID::generate();
        r.geschossId = geschossRegel(alt.geschossId);
        r.ebeneId = ebenenRegel(alt.ebeneId);
        r.umriss = plus(alt.umriss, um);
        r.name = alt.name;
        r.nummer = alt.nummer;
        r.lichteHoehe = alt.lichteHoehe;
        for (const auto& q : alt.quellWandIds) {
            if (const auto it = wandKarte.find(q); it != wandKarte.end())
                r.quellWandIds.push_back(it->second);
        }
        r.massHinweis = alt.massHinweis;
        r.musterId = alt.musterId;
        r.materialId = alt.materialId;
        r.flaechenErmittlung = FlaechenErmittlung::licht;
        d.raeume.push_back(r);
        neu.push_back(CADAuswahl::raum(r.id));
    }

    for (const auto& alt : k.linien) {
        CADLinie l = alt;
        l.id = UUID::generate();
        l.ebeneId = ebenenRegel(alt.ebeneId);
        l.start = plus(alt.start, um);
        l.ende = plus(alt.ende, um);
        d.linien.push_back(l);
        neu.push_back(CADAuswahl::linie(l.id));
    }

    for (const auto& alt : k.boegen) {
        CADBogen b = alt;
        b.id = UUID::generate();
        b.ebeneId = ebenenRegel(alt.ebeneId);
        b.mittelpunkt = plus(alt.mittelpunkt, um);
        d.boegen.push_back(b);
        neu.push_back(CADAuswahl::bogen(b.id));
    }

    for (const auto& alt : k.polylinien) {
        CADPolylinie p = alt;
        p.id = UUID::generate();
        p.ebeneId = ebenenRegel(alt.ebeneId);
        p.punkte = plus(alt.punkte, um);
        d.polylinien.push_back(p);
        neu.push_back(CADAuswahl::polylinie(p.id));
    }

    for (const auto& alt : k.symbole) {
        CADSymbol s = alt;
        s.id = UUID::generate();
        s.geschossId = geschossRegel(alt.geschossId);
        s.ebeneId = ebenenRegel(alt.ebeneId);
        s.einfuegepunkt.x += um.x;
        s.einfuegepunkt.y += um.y;
        s.abmessung.reset();
        s.zustand.reset();
        d.symbole.push_back(s);
        neu.push_back(CADAuswahl::symbol(s.id));
    }

    for (const auto& alt : k.bemassungen) {
        // Where the anchors stand now, in the document as pasted so far.
        const auto punkte = plus(alt.aktuellePunkte(d), um);
        if (punkte.size() < 2) continue;
        std::vector<BemassungsAnker> anker;
        anker.reserve(punkte.size());
        for (const auto& p : punkte)
            anker.push_back(BemassungsAnker::punkt(p));
        const Bemassung b = Bemassung::erstelle(UUID::generate(), ebenenRegel(alt.ebeneId), alt.art, punkte,
                                                alt.versatz, std::move(anker), alt.stil, alt.textVersatz);
        d.bemassungen.push_back(b);
        neu.push_back(CADAuswahl::bemassung(b.id));
    }

    for (const auto& alt : k.koerper) {
        CADKoerper kk = alt;
        kk.id = UUID::generate();
        kk.geschossId = geschossRegel(alt.geschossId);
        kk.ebeneId = ebenenRegel(alt.ebeneId);
        kk.position.x += um.x;
        kk.position.y += um.y;
        listenzugriff::haengeAn(d.koerper, kk);
        neu.push_back(CADAuswahl::koerper(kk.id));
    }

    for (const auto& alt : k.treppen) {
        CADTreppe t = alt;
        t.id = UUID::generate();
        t.geschossId = geschossRegel(alt.geschossId);
        t.ebeneId = ebenenRegel(alt.ebeneId);
        t.antritt = plus(alt.antritt, um);
        listenzugriff::haengeAn(d.treppen, t);
        neu.push_back(CADAuswahl::treppe(t.id));
    }

    for (const auto& alt : k.schnitte) {
        CADSchnitt s = alt;
        s.id = UUID::generate();
        s.ebeneId = ebenenRegel(alt.ebeneId);
        s.start = plus(alt.start, um);
        s.ende = plus(alt.ende, um);
        listenzugriff::haengeAn(d.schnitte, s);
        neu.push_back(CADAuswahl::schnitt(s.id));
    }

    for (const auto& alt : k.polyeder) {
        CADPolyeder p = CADPolyederGeometrie::dupliziert(alt, CADPoint3D{um.x, um.y, 0}, UUID::generate());
        p.geschossId = geschossRegel(alt.geschossId);
        p.ebeneId = ebenenRegel(alt.ebeneId);
        listenzugriff::haengeAn(d.polyeder, p);
        neu.push_back(CADAuswahl::polyeder(p.id));
    }

    // One snapshot and one publication, also when every record was left out.
    uebernehme(std::move(d));
    auswahlMenge.setze(nurWaehlbare(neu));
    return neu;
}

} // namespace kelvo::cad
