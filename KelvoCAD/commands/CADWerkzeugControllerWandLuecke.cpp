// Deleting a wall and closing the gap it leaves: the walls that ended at it grow along their own axes
// until they meet another of them, or, for a lone wall in line with it, across its whole length.
#include "KelvoCAD/commands/CADSmartWandBereich.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/WandVerbindung.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <algorithm>
#include <string>

namespace kelvo::cad {

namespace {

using smartwand::ab;
using smartwand::kreuz;
using smartwand::laenge;
using smartwand::mal;
using smartwand::plus;
using smartwand::skalar;

struct Nachbar {
    UUID wandId;
    WandAnkerEnde ende;
    CADPoint knoten;
};

// The foot of the point on A's axis line; none for a degenerate axis.
std::optional<CADPoint> lotfuss(const Wand& A, const CADPoint& p) {
    const auto pr = WandVerbindung::projektion(A, p);
    if (!pr) return std::nullopt;
    const CADPoint q = ab(A.achseEnde, A.achseStart);
    const double l2 = skalar(q, q);
    if (!(l2 > 0)) return A.achseStart;
    return plus(A.achseStart, mal(q, pr->laengs / std::sqrt(l2)));
}

// How far the point lies outward from the end of A that met the deleted wall; none when it cannot be
// projected.
std::optional<double> luecke(const Wand& A, WandAnkerEnde ende, const CADPoint& p) {
    const auto pr = WandVerbindung::projektion(A, p);
    if (!pr) return std::nullopt;
    return ende == WandAnkerEnde::ende ? pr->laengs - A.achsenlaenge() : -pr->laengs;
}

} // namespace

bool CADWerkzeugController::loescheWandMitLueckenschluss(const UUID& id) {
    const CADDocument& D = dokument();
    const Wand* gefunden = D.wand(id);
    if (!gefunden) return false;
    const Wand X = *gefunden;
    const double laengeX = X.achsenlaenge();
    const smartwand::Bereich bereich{D, X.geschossId};

    // Neighbours of the same storey that end at the deleted wall, in graph order.
    std::vector<CADPoint> knotenPunkte;
    std::vector<Nachbar> nachbarn;
    for (const auto& k : WandVerbindung::knoten(D)) {
        const bool beteiligt =
            std::any_of(k.wande.begin(), k.wande.end(),
                        [&](const WandVerbindung::KnotenWand& e) { return e.wandId == id; });
        if (!beteiligt) continue;
        knotenPunkte.push_back(k.position);
        for (const auto& e : k.wande) {
            if (e.wandId == id || !e.ende) continue;
            const Wand* w = D.wand(e.wandId);
            if (!w || w->geschossId != X.geschossId) continue;
            nachbarn.push_back({e.wandId, *e.ende, k.position});
        }
    }

    CADWandZiele ziele;
    for (const auto& a : nachbarn) {
        const Wand* wa = D.wand(a.wandId);
        if (!wa || !bereich.aenderbar(*wa)) continue;
        const Wand& A = *wa;
        std::optional<CADPoint> bester;
        double besteLuecke = 0;
        const auto pruefe = [&](const CADPoint& ziel) {
            const auto g = luecke(A, a.ende, ziel);
            if (!g || !(*g > 1.0 && *g <= laengeX + 1.0)) return;
            if (!bester || *g < besteLuecke) {
                bester = ziel;
                besteLuecke = *g;
            }
        };

        const CADPoint o = A.achseStart, q = ab(A.achseEnde, o);
        for (const auto& b : nachbarn) {
            if (b.wandId == a.wandId) continue;
            const Wand* wb = D.wand(b.wandId);
            if (!wb) continue;
            const CADPoint p = wb->achseStart, r = ab(wb->achseEnde, p);
            const double k = kreuz(q, r);
            std::optional<CADPoint> ziel;
            if (std::abs(k) > 1e-9) {
                const double aufB = kreuz(ab(p, o), q) / k;
                if (aufB >= -1e-9 && aufB <= 1.000000001) ziel = plus(o, mal(q, kreuz(ab(p, o), r) / k));
            }
            if (!ziel && WandVerbindung::parallel(A, *wb)) {
                // Two walls in line both grow: they meet halfway instead of overlapping.
                const CADPoint bis = bereich.aenderbar(*wb) ? CADPoint{(a.knoten.x + b.knoten.x) / 2,
                                                                       (a.knoten.y + b.knoten.y) / 2}
                                                            : b.knoten;
                ziel = lotfuss(A, bis);
            }
            if (ziel) pruefe(*ziel);
        }

        // A lone wall in line grows to the join farthest from its own one, across the deleted wall.
        if (!bester && nachbarn.size() == 1 && WandVerbindung::parallel(A, X) && !knotenPunkte.empty()) {
            CADPoint fern = knotenPunkte.front();
            for (const auto& p : knotenPunkte) {
                if (p.abstand(a.knoten) > fern.abstand(a.knoten)) fern = p;
            }
            if (const auto ziel = lotfuss(A, fern)) pruefe(*ziel);
        }

        if (!bester) continue;
        const auto vorhanden = ziele.find(a.wandId);
        CADWandZiel ziel =
            vorhanden != ziele.end() ? vorhanden->second : CADWandZiel{A.achseStart, A.achseEnde};
        (a.ende == WandAnkerEnde::start ? ziel.start : ziel.ende) = *bester;
        ziele[a.wandId] = ziel;
    }

    CADSmartZug zug;
    for (const auto& [wid, ziel] : ziele) {
        const Wand* alt = D.wand(wid);
        if (!alt) continue;
        if (laenge(ab(ziel.start, alt->achseStart)) > 1e-9 || laenge(ab(ziel.ende, alt->achseEnde)) > 1e-9)
            zug.wandAenderungen.push_back({wid, ziel.start, ziel.ende});
    }
    zug.oeffnungsAenderungen = oeffnungenNachrechnen(D, ziele, std::nullopt);
    if (!zug.wandAenderungen.empty()) {
        CADDocument probe = D;
        wendeSmartZugAn(probe, zug);
        probe.waende.entferneWenn([&](const Wand& w) { return w.id == id; });
        std::set<UUID> geaendert;
        for (const auto& w : zug.wandAenderungen)
            geaendert.insert(w.wandId);
        zug.raumAenderungen = raeumeNachrechnen(D, probe, geaendert);
    }

    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.waende.entferneWenn([&](const Wand& w) { return w.id == id; });
    d.oeffnungen.entferneWenn([&](const Oeffnung& o) { return o.wandId == id; });
    wendeSmartZugAn(d, zug);
    std::vector<CADAuswahl> auswahl = auswahlMenge();
    std::erase(auswahl, CADAuswahl::wand(id));
    schritt.push("cad.schritt.loeschen");
    auswahlMenge.setze(nurWaehlbare(auswahl));
    setzeSmartWarnungen(zug);
    diagnostics::KelvoLog::shared().action("cad_wand_geloescht_luecke",
                                           {{"gewachsen", std::to_string(zug.wandAenderungen.size())}});
    return true;
}

} // namespace kelvo::cad
