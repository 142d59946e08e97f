// Drawing walls: the stroke, its snapped live end, typed lengths, the commit with its end snap,
// chain mode and rooms for closed rings.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/controller/CADZeigerFang.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/operations/CADControllerTexte.hpp"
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
    // The live end snaps to the drawing only; the origin is a point of the canvas's clicks.
    const CADFang::Ergebnis e = fang ? CADZeigerFang::objektFang(*this, p, zeichneVon())
                                     : CADFang::Ergebnis{p, CADFang::Regel::keine};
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
    if (!von || !bis) {
        strichEnde();
        return std::nullopt;
    }
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    // The end (never the start) joins a wall end of the storey within the snap distance.
    const double q = punkteProMM() > 1e-6 ? punkteProMM() : 1e-6;
    CADDokumentOperationen::CADWandAnlage anlage{.geschossId = geschoss ? geschoss->id : UUID(),
                                                 .ebeneId = ebene ? ebene->id : UUID(),
                                                 .von = *von,
                                                 .bis = *bis,
                                                 .dicke = dicke,
                                                 .hoehe = hoehe,
                                                 .endeFangMm = std::clamp(fangToleranzPt() / q, 10.0, 100.0)};
    if (wandringErzeugtRaum) anlage.raumEbeneId = anlage.ebeneId;
    Wand probe(UUID(), UUID(), UUID(), *von, *bis, dicke, hoehe, WandAusrichtung::mittig, "", "vollwand");
    // Beyond the plain stroke rules, a wall outside the model's range (a file could not store it) or
    // of no thickness or height (it could be neither drawn nor cut) is refused like an empty stroke.
    if (const auto grund = CADDokumentOperationen::wandVerstoss(probe)) {
        if (*grund == CADDokumentOperationen::CADAnlageGrund::ausserhalbModell)
            hinweis.setze(CADControllerTexte::text("cad.hinweis.ausserhalbDesModells"));
        strichEnde();
        return std::nullopt;
    }
    if (!geschoss || !ebene) {
        diagnostics::KelvoLog::shared().error("cad_wand_ohne_geschoss");
        strichEnde();
        return std::nullopt;
    }

    // Wall and rooms go into the document in one change under one snapshot.
    CADAenderung schritt(*this);
    const auto wand = CADDokumentOperationen::legeWandAn(schritt.dokument(), anlage);
    if (!wand) {
        schritt.revert();
        strichEnde();
        return std::nullopt;
    }
    schritt.push("cad.schritt.wandZeichnen");
    setzeAuswahl(CADAuswahl::wand(wand->id));
    const CADPoint ende = wand->achseEnde;

    if (kettenzug.value_or(wandKettenzug())) {
        zeichneVon.setze(ende);
        zeichneBis.setze(ende);
    } else {
        strichEnde();
    }
    return *wand;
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
