// Smart wall edit: joined walls follow a moved wall, walls pointing at it are stretched to meet it,
// openings keep their place in the plan, neighbours beside it move along, rooms of changed walls get
// their clear outline again. The computation only reads; the application is one undo step.
#include "KelvoCAD/commands/CADSmartWandBereich.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/WandVerbindung.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvo::cad {

namespace {

using smartwand::ab;
using smartwand::kreuz;
using smartwand::laenge;
using smartwand::mal;
using smartwand::plus;
using smartwand::skalar;

using Art = CADAuswahl::Art;
using WandArt = CADElementArt<Art::wand>;

const Wand* ersteWand(const CADDocument& d, const UUID& id) {
    return d.wand(id);
}

// Changes the first element of the id in the kind's list, when there is one. The drag is a move:
// it goes through the change door as the transform routine does, unchecked.
template <Art A, typename F> void bearbeite(CADDocument& d, const UUID& id, F&& f) {
    using K = CADElementArt<A>;
    if (const auto i = smartwand::index(*K::liste(d), id))
        CADDokumentOperationen::aendereAn<typename K::Record>(d, *i, std::forward<F>(f),
                                                              CADDokumentOperationen::ungeprueft);
}

// Gives every wall named in the targets its target axis (the first wall with each id).
void setzeAchsen(CADDocument& probe, const CADWandZiele& ziele) {
    if (ziele.empty()) return;
    const auto& waende = *WandArt::liste(probe);
    for (const auto& eintrag : ziele) {
        // No structured binding: clang 14 (the fuzz build) cannot capture one.
        const CADWandZiel& ziel = eintrag.second;
        const auto it = std::find_if(waende.begin(), waende.end(),
                                     [&eintrag](const Wand& w) { return w.id == eintrag.first; });
        if (it == waende.end()) continue;
        CADDokumentOperationen::aendereAn<Wand>(
            probe, static_cast<std::size_t>(it - waende.begin()),
            [&](Wand& w) {
                w.achseStart = ziel.start;
                w.achseEnde = ziel.ende;
            },
            CADDokumentOperationen::ungeprueft);
    }
}

// The crossing of W's axis line with M's, when it lies within M and W must grow to reach it by more
// than 1 mm and at most `schwelle`: W's new axis.
std::optional<CADWandZiel> streckeZu(const Wand& w, const Wand& m, double schwelle) {
    const CADPoint s0 = w.achseStart;
    const CADPoint e = ab(w.achseEnde, s0);
    const CADPoint m0 = m.achseStart;
    const CADPoint d = ab(m.achseEnde, m0);
    const double k = kreuz(e, d);
    if (std::abs(k) <= 1e-9) return std::nullopt;
    const double s = kreuz(ab(m0, s0), e) / k;
    if (s < -1e-9 || s > 1.000000001) return std::nullopt;
    const double le = laenge(e);
    if (le <= 1e-9) return std::nullopt;
    const double t = kreuz(ab(m0, s0), d) / k;
    const CADPoint p = plus(s0, mal(e, t));
    const double c = skalar(ab(p, s0), e) / le;
    if (c >= -schwelle && c < -1.0) return CADWandZiel{p, w.achseEnde};
    if (c > le + 1.0 && c - le <= schwelle) return CADWandZiel{w.achseStart, p};
    return std::nullopt;
}

} // namespace

bool CADWerkzeugController::smartWandEingeschaltet() const {
    return dokument().smartWand.value_or(true);
}

bool CADWerkzeugController::smartNachrueckenEingeschaltet() const {
    return dokument().smartNachruecken.value_or(true);
}

// Storing the value a switch already holds changes nothing and so takes no undo step (decided for
// every controller command); an absent switch set explicitly is a change.
void CADWerkzeugController::smartWandSetzen(bool an) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.smartWand = an;
    schritt.pushWennGeaendert("cad.schritt.einstellung");
}

void CADWerkzeugController::smartNachrueckenSetzen(bool an) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.smartNachruecken = an;
    schritt.pushWennGeaendert("cad.schritt.einstellung");
}

CADSmartZug CADWerkzeugController::smartZugRechne(const UUID& id, const PunktTransform& transform,
                                                  bool raeumeRechnen) const {
    const CADDocument& D = dokument();
    CADSmartZug zug;
    zug.gezogeneWandId = id;
    const Wand* gezogen = ersteWand(D, id);
    if (!gezogen) return zug;
    const CADPoint a = gezogen->achseStart, b = gezogen->achseEnde;
    const double L = laenge(ab(b, a));
    if (!(L > 1e-9)) return zug;
    const smartwand::Bereich bereich{D, gezogen->geschossId};

    CADWandZiele ziele;
    ziele[id] = CADWandZiel{transform(a), transform(b)};

    // Walls that end where the edited wall is joined follow the join; walls passing through a join
    // stay where they are.
    for (const auto& knoten : WandVerbindung::knoten(D)) {
        const bool beteiligt =
            std::any_of(knoten.wande.begin(), knoten.wande.end(),
                        [&](const WandVerbindung::KnotenWand& k) { return k.wandId == id; });
        if (!beteiligt) continue;
        const CADPoint neu = transform(knoten.position);
        for (const auto& eintrag : knoten.wande) {
            if (eintrag.wandId == id || !eintrag.ende) continue;
            const Wand* w = ersteWand(D, eintrag.wandId);
            if (!w || !bereich.aenderbar(*w)) continue;
            const auto vorhanden = ziele.find(eintrag.wandId);
            CADWandZiel ziel =
                vorhanden != ziele.end() ? vorhanden->second : CADWandZiel{w->achseStart, w->achseEnde};
            (*eintrag.ende == WandAnkerEnde::start ? ziel.start : ziel.ende) = neu;
            ziele[eintrag.wandId] = ziel;
        }
    }

    CADDocument probe = D;
    setzeAchsen(probe, ziele);

    // Walls pointing at the moved wall grow to meet it; every crossing is taken from the probe as it
    // stood before this step.
    if (const Wand* m = ersteWand(probe, id)) {
        const Wand moved = *m;
        CADWandZiele gestreckt;
        for (const auto& w : *WandArt::liste(probe)) {
            if (w.id == id || WandVerbindung::parallel(w, moved) || !bereich.aenderbar(w)) continue;
            if (auto ziel = streckeZu(w, moved, lueckenSchwelle)) gestreckt[w.id] = *ziel;
        }
        for (const auto& [wid, ziel] : gestreckt)
            ziele[wid] = ziel;
        setzeAchsen(probe, gestreckt);
    }

    for (const auto& [wid, ziel] : ziele) {
        const Wand* alt = ersteWand(D, wid);
        if (!alt) continue;
        if (laenge(ab(ziel.start, alt->achseStart)) > 1e-9 || laenge(ab(ziel.ende, alt->achseEnde)) > 1e-9)
            zug.wandAenderungen.push_back({wid, ziel.start, ziel.ende});
    }

    zug.oeffnungsAenderungen = oeffnungenNachrechnen(D, ziele, id);

    if (smartNachrueckenEingeschaltet()) {
        const CADPoint u = mal(ab(b, a), 1.0 / L);
        const CADPoint g = ab(ziele[id].start, a);
        const CADPoint q = ab(g, mal(u, skalar(u, g)));
        if (laenge(q) > 1e-9) smartwand::nachrueckende(D, bereich, *gezogen, q, nachrueckSchwelle, zug);
    }

    if (raeumeRechnen && !zug.wandAenderungen.empty()) {
        std::set<UUID> geaendert;
        for (const auto& w : zug.wandAenderungen)
            geaendert.insert(w.wandId);
        zug.raumAenderungen = raeumeNachrechnen(D, probe, geaendert);
    }
    return zug;
}

void CADWerkzeugController::wendeSmartZugAn(CADDocument& d, const CADSmartZug& zug) {
    for (const auto& w : zug.wandAenderungen) {
        bearbeite<Art::wand>(d, w.wandId, [&](Wand& wand) {
            wand.achseStart = w.achseStart;
            wand.achseEnde = w.achseEnde;
        });
    }
    for (const auto& o : zug.oeffnungsAenderungen) {
        bearbeite<Art::oeffnung>(d, o.oeffnungId,
                                 [&](Oeffnung& e) { e.abstandAufAchse = o.abstandAufAchse; });
    }
    for (const auto& s : zug.symbolVerschiebungen) {
        bearbeite<Art::symbol>(d, s.id, [&](CADSymbol& e) {
            e.einfuegepunkt.x += s.delta.x;
            e.einfuegepunkt.y += s.delta.y;
        });
    }
    for (const auto& k : zug.koerperVerschiebungen) {
        bearbeite<Art::koerper>(d, k.id, [&](CADKoerper& e) {
            e.position.x += k.delta.x;
            e.position.y += k.delta.y;
        });
    }
    for (const auto& r : zug.raumAenderungen) {
        bearbeite<Art::raum>(d, r.raumId, [&](Raum& raum) {
            raum.umriss = r.umriss;
            raum.massHinweis = r.massHinweis;
        });
    }
}

void CADWerkzeugController::setzeSmartWarnungen(const CADSmartZug& zug) {
    std::vector<UUID> warnungen;
    for (const auto& o : zug.oeffnungsAenderungen) {
        if (o.warnung) warnungen.push_back(o.oeffnungId);
    }
    smartOeffnungsWarnungen.setze(warnungen);
}

CADSmartZug CADWerkzeugController::smartWandZug(const UUID& id, const PunktTransform& transform) {
    // Decided for every edit: no coordinate leaves the model's range. A transform that would carry the
    // wall out of it changes nothing, as the plain transform refuses it.
    if (!transformImModell({CADAuswahl::wand(id)}, transform)) return {};
    CADSmartZug zug = smartZugRechne(id, transform, true);
    if (zug.istLeer()) return zug;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    wendeSmartZugAn(d, zug);
    schritt.push("cad.schritt.wandZiehen");
    setzeSmartWarnungen(zug);
    auto& log = diagnostics::KelvoLog::shared();
    if (!smartOeffnungsWarnungen().empty())
        log.error("cad_smart_oeffnung_geklemmt",
                  {{"anzahl", std::to_string(smartOeffnungsWarnungen().size())}});
    log.action("cad_smart_wandzug", {{"mitziehend", std::to_string(zug.mitziehende().size())},
                                     {"raeume", std::to_string(zug.raumAenderungen.size())}});
    return zug;
}

std::vector<CADSmartZug::OeffnungsAenderung>
CADWerkzeugController::oeffnungenNachrechnen(const CADDocument& D, const CADWandZiele& ziele,
                                             std::optional<UUID> gezogeneWand) {
    std::vector<CADSmartZug::OeffnungsAenderung> aenderungen;
    // One pass over the openings for all walls that move, not one per wall.
    const auto jeWand = D.oeffnungenJeWand();
    for (const auto& [wid, ziel] : ziele) {
        const Wand* wand = D.wand(wid);
        if (!wand) continue;
        const CADPoint achse = ab(wand->achseEnde, wand->achseStart);
        const double l = laenge(achse);
        const CADPoint u = l > 1e-9 ? mal(achse, 1.0 / l) : CADPoint{1, 0};
        const double v = wid == gezogeneWand ? 0.0 : skalar(ab(ziel.start, wand->achseStart), u);
        const double R = laenge(ab(ziel.ende, ziel.start));
        const auto offen = jeWand.find(wid);
        if (offen == jeWand.end()) continue;
        for (const Oeffnung* oz : offen->second) {
            const Oeffnung& o = *oz;
            // A locked opening stays as it is, even where its wall changes under it.
            if (smartwand::gesperrt(D, o.ebeneId)) continue;
            const double B = o.breite, A = o.abstandAufAchse;
            if (B > R + 1e-6) {
                aenderungen.push_back({o.id, R / 2, true});
                continue;
            }
            const double X = A - v;
            const double C = std::min(R - B / 2, std::max(B / 2, X));
            if (std::abs(C - X) > 1e-9)
                aenderungen.push_back({o.id, C, true});
            else if (std::abs(C - A) > 1e-9)
                aenderungen.push_back({o.id, C, false});
        }
    }
    return aenderungen;
}

std::vector<CADSmartZug::RaumAenderung>
CADWerkzeugController::raeumeNachrechnen(const CADDocument& D, const CADDocument& probe,
                                         const std::set<UUID>& geaendert) {
    std::vector<CADSmartZug::RaumAenderung> aenderungen;
    if (geaendert.empty()) return aenderungen;
    const auto zyklen = WandZyklus::zyklen(probe);
    std::vector<std::set<UUID>> zyklusWaende;
    zyklusWaende.reserve(zyklen.size());
    for (const auto& z : zyklen) {
        std::set<UUID> ids;
        for (const auto& kante : z)
            ids.insert(kante.wand.id);
        zyklusWaende.push_back(std::move(ids));
    }
    for (const auto& raum : D.raeume) {
        if (raum.quellWandIds.empty() || smartwand::gesperrt(D, raum.ebeneId)) continue;
        const std::set<UUID> quellen(raum.quellWandIds.begin(), raum.quellWandIds.end());
        if (std::none_of(quellen.begin(), quellen.end(),
                         [&](const UUID& w) { return geaendert.contains(w); }))
            continue;
        const auto it = std::find(zyklusWaende.begin(), zyklusWaende.end(), quellen);
        if (it == zyklusWaende.end()) continue;
        const auto licht =
            WandZyklus::lichtesMass(zyklen[static_cast<std::size_t>(it - zyklusWaende.begin())]);
        if (licht.polygon.size() < 3) continue;
        bool gleich = licht.polygon.size() == raum.umriss.size() && licht.hinweis == raum.massHinweis;
        for (std::size_t i = 0; gleich && i < licht.polygon.size(); ++i)
            gleich = laenge(ab(licht.polygon[i], raum.umriss[i])) <= 1e-6;
        if (gleich) continue;
        aenderungen.push_back({raum.id, licht.polygon, licht.hinweis});
    }
    return aenderungen;
}

} // namespace kelvo::cad
