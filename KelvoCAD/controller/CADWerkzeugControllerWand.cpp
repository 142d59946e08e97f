// Drawing walls: the stroke, its snapped live end, typed lengths, the commit with its end snap,
// chain mode and rooms for closed rings.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/controller/CADRaumTeilung.hpp"
#include "KelvoCAD/controller/CADZeigerFang.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;
} // namespace

CADFang::Ergebnis CADWerkzeugController::fangPunkt(const CADPoint& p,
                                                   std::optional<CADPoint> segmentStart) const {
    return CADZeigerFang::fang(*this, p, segmentStart);
}

void CADWerkzeugController::beginneLinie(const CADPoint& p) {
    zeichneVon.setze(p);
    zeichneBis.setze(p);
}

CADFang::Ergebnis CADWerkzeugController::aktualisiereEnde(const CADPoint& p, bool fang) {
    const CADFang::Ergebnis e =
        fang ? fangPunkt(p, zeichneVon()) : CADFang::Ergebnis{p, CADFang::Regel::keine};
    zeichneBis.setze(e.punkt);
    return e;
}

void CADWerkzeugController::wandLaengeSetzen(double laenge) {
    const auto von = zeichneVon();
    if (!von || !(laenge > 0)) return;
    CADPoint richtung{1, 0};
    if (const auto bis = zeichneBis(); bis && !(*bis == *von)) {
        const CADPoint d{bis->x - von->x, bis->y - von->y};
        const double g = std::atan2(d.y, d.x) / kRad;
        const double h = std::round(g / 15.0) * 15.0;
        if (std::abs(g - h) <= 2.0) {
            richtung = {std::cos(h * kRad), std::sin(h * kRad)};
            if (std::abs(richtung.x) < 1e-12) richtung.x = 0;
            if (std::abs(richtung.y) < 1e-12) richtung.y = 0;
        } else {
            const double l = std::hypot(d.x, d.y);
            richtung = {d.x / l, d.y / l};
        }
    }
    zeichneBis.setze(CADPoint{von->x + laenge * richtung.x, von->y + laenge * richtung.y});
}

std::optional<Wand> CADWerkzeugController::beendeWand(double dicke, double hoehe,
                                                      std::optional<bool> kettenzug) {
    const auto von = zeichneVon();
    const auto bis = zeichneBis();
    const auto strichEnde = [&] {
        zeichneVon.setze(std::nullopt);
        zeichneBis.setze(std::nullopt);
    };
    if (!von || !bis || *von == *bis || !imModell({von->x, von->y, bis->x, bis->y, dicke, hoehe})) {
        strichEnde();
        return std::nullopt;
    }
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) {
        diagnostics::KelvoLog::shared().error("cad_wand_ohne_geschoss");
        strichEnde();
        return std::nullopt;
    }

    // The end (never the start) snaps to a wall end of the same storey; the later of equal ends wins,
    // and ends on the start itself are skipped so that the wall cannot collapse.
    const double q = punkteProMM() > 1e-6 ? punkteProMM() : 1e-6;
    double beste = std::clamp(fangToleranzPt() / q, 10.0, 100.0);
    CADPoint ende = *bis;
    // The index lists every wall whose end lies in the square around the end, in list order.
    const auto& waende = dokument().waende;
    for (const auto i : planSuche(dokument(), CADPlanRahmen::um(*bis, beste)).waende) {
        const Wand& w = waende[i];
        if (w.geschossId != geschoss->id) continue;
        for (const CADPoint& p : {w.achseStart, w.achseEnde}) {
            const double abstand = bis->abstand(p);
            if (abstand <= beste && p.abstand(*von) > 1.0) {
                ende = p;
                beste = abstand;
            }
        }
    }

    // Wall and rooms go into the document in one change under one snapshot.
    CADAenderung schritt(*this);
    CADDocument& neu = schritt.dokument();
    const Wand wand = CADDokumentOperationen::legeWandAn(neu, {.geschossId = geschoss->id,
                                                               .ebeneId = ebene->id,
                                                               .von = *von,
                                                               .bis = ende,
                                                               .dicke = dicke,
                                                               .hoehe = hoehe});
    if (wandringErzeugtRaum) CADRaumTeilung::setzeEin(neu, raeumeFuer(neu, wand.id), geschoss->id);
    schritt.push("cad.schritt.wandZeichnen");
    setzeAuswahl(CADAuswahl::wand(wand.id));

    if (kettenzug.value_or(wandKettenzug())) {
        zeichneVon.setze(ende);
        zeichneBis.setze(ende);
    } else {
        strichEnde();
    }
    return wand;
}

std::optional<Wand> CADWerkzeugController::beendeLinie(double dicke, double hoehe) {
    return beendeWand(dicke, hoehe, false);
}

void CADWerkzeugController::abbrucheZeichnen() {
    zeichneVon.setze(std::nullopt);
    zeichneBis.setze(std::nullopt);
    eingabe.setze(std::string{});
    bogenWinkelOverride.setze(std::nullopt);
    polyliniePunkte.setze({});
    vorschauPolygon.setze({});
    smartVorschauMitglieder.setze({});
    // A preview or handle drag ends with the gesture: a later release must not write old geometry.
    vorschauQuelle_.clear();
    vorschauAuswahl_.reset();
    griffZug_.reset();
    griffZugDrehStart_.reset();
    griffZugTransform_ = nullptr;
    if (griffLiveWert().has_value()) griffLiveWert.setze(std::nullopt);
}

} // namespace kelvo::cad
