// Openings: the host-wall search and placing doors, windows and passages into walls of the active
// storey, their centre kept inside the wall.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

namespace kelvo::cad {

namespace ops = CADDokumentOperationen;

double CADWerkzeugController::standardBreite(OeffnungsArt art) {
    return ops::oeffnungsVorgabe(art, ops::CADOeffnungsVorgaben::zeichnen).breite;
}

double CADWerkzeugController::standardHoehe(OeffnungsArt art) {
    return ops::oeffnungsVorgabe(art, ops::CADOeffnungsVorgaben::zeichnen).hoehe;
}

double CADWerkzeugController::standardBruestung(OeffnungsArt art) {
    return ops::oeffnungsVorgabe(art, ops::CADOeffnungsVorgaben::zeichnen).bruestung;
}

std::optional<CADWirtWand> CADWerkzeugController::wirtWand(const CADPoint& p, double toleranzFaktor,
                                                           std::optional<UUID> bevorzugt,
                                                           std::optional<UUID> nurGeschoss) const {
    const double toleranz = toleranzFaktor * 100.0;
    const Wand* beste = nullptr;
    double besteQuer = 0, besteLaengs = 0;
    for (const auto& w : dokument().waende) {
        if (nurGeschoss && w.geschossId != *nurGeschoss) continue;
        const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
        const double l2 = dx * dx + dy * dy;
        if (!(l2 > 0)) continue;
        const double t = ((p.x - w.achseStart.x) * dx + (p.y - w.achseStart.y) * dy) / l2;
        const CADPoint fuss{w.achseStart.x + t * dx, w.achseStart.y + t * dy};
        const double quer = p.abstand(fuss);
        const double laengs = std::sqrt(l2) * t;
        if (!(quer <= w.dicke * 0.5 + toleranz)) continue;
        // A wall whose axis ends before the foot point cannot take the click: else the first of two
        // collinear walls would win every tie and refuse what lies on the second.
        if (!(laengs >= -1e-6 && laengs <= std::sqrt(l2) + 1e-6)) continue;
        bool nimm = !beste || quer < besteQuer - 1e-9;
        if (beste && !nimm && std::abs(quer - besteQuer) <= 1e-9)
            nimm = bevorzugt && w.geschossId == *bevorzugt && beste->geschossId != *bevorzugt;
        if (nimm) {
            beste = &w;
            besteQuer = quer;
            besteLaengs = laengs;
        }
    }
    if (!beste) return std::nullopt;
    return CADWirtWand{*beste, besteLaengs};
}

std::optional<Oeffnung> CADWerkzeugController::oeffnungPlatzieren(OeffnungsArt art, const CADPoint& an,
                                                                  std::optional<double> breite,
                                                                  std::optional<double> hoehe,
                                                                  std::optional<double> bruestung) {
    if (!imModell({an.x, an.y, breite.value_or(0), hoehe.value_or(0), bruestung.value_or(0)}))
        return std::nullopt;
    // Only walls of the active storey host openings drawn on it.
    const auto geschoss = aktivesGeschoss();
    if (!geschoss) return std::nullopt;
    const auto wirt = wirtWand(an, 1.5, geschoss->id, geschoss->id);
    if (!wirt) return std::nullopt;
    CADAenderung schritt(*this);
    CADDocument& neu = schritt.dokument();
    const auto o = ops::legeOeffnungAn(neu, wirt->wand,
                                       {.art = art,
                                        .abstand = wirt->abstandAufAchse,
                                        .breite = breite.value_or(standardBreite(art)),
                                        .hoehe = hoehe.value_or(standardHoehe(art)),
                                        .bruestung = bruestung.value_or(standardBruestung(art))},
                                       ops::CADAusragen::mitteKlemmen);
    if (!o) return std::nullopt;
    schritt.push("cad.schritt.oeffnungEinsetzen");
    setzeAuswahl(CADAuswahl::oeffnung(o->id));
    return o;
}

} // namespace kelvo::cad
