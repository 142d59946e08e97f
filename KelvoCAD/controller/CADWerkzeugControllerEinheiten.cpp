// Units, grid step, the user coordinate system and inspector focus requests.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;
}

CADVorlagenWerte::Einheiten CADWerkzeugController::effektiveEinheit() const {
    return dokument().einheit.value_or(anzeigeEinheiten());
}

void CADWerkzeugController::einheitSetzen(CADVorlagenWerte::Einheiten e) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.einheit = e;
    schritt.pushWennGeaendert("cad.schritt.einstellung");
}

double CADWerkzeugController::rasterSchrittMm() const {
    if (dokument().rasterMm) return *dokument().rasterMm;
    if (fangRasterMm()) return *fangRasterMm();
    return 100.0;
}

std::optional<double> CADWerkzeugController::fangRasterAktuell() const {
    if (!fangAktiv()) return std::nullopt;
    return rasterSchrittMm();
}

void CADWerkzeugController::rasterSchrittSetzen(double mm) {
    if (!(mm > 0) || !std::isfinite(mm)) {
        diagnostics::KelvoLog::shared().error("cad_raster_ungueltig");
        return;
    }
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.rasterMm = mm;
    schritt.pushWennGeaendert("cad.schritt.einstellung");
}

CADPoint CADWerkzeugController::punktAnzeige(const CADPoint& p) const {
    const auto& ks = dokument().benutzerKS;
    if (!ksAktiv() || !ks) return p;
    const double t = ks->drehungGrad * kRad;
    const double dx = p.x - ks->ursprung.x, dy = p.y - ks->ursprung.y;
    return {std::cos(t) * dx + std::sin(t) * dy, -std::sin(t) * dx + std::cos(t) * dy};
}

CADPoint CADWerkzeugController::punktWelt(const CADPoint& p) const {
    const auto& ks = dokument().benutzerKS;
    if (!ksAktiv() || !ks) return p;
    const double t = ks->drehungGrad * kRad;
    return {ks->ursprung.x + std::cos(t) * p.x - std::sin(t) * p.y,
            ks->ursprung.y + std::sin(t) * p.x + std::cos(t) * p.y};
}

double CADWerkzeugController::winkelAnzeige(double grad) const {
    const auto& ks = dokument().benutzerKS;
    if (!ksAktiv() || !ks) return grad;
    double r = std::fmod(grad - ks->drehungGrad, 360.0);
    if (r < 0) r += 360.0;
    // A tiny negative remainder plus 360 may round up to 360 itself.
    if (r >= 360.0) r = 0.0;
    return r;
}

double CADWerkzeugController::winkelWelt(double grad) const {
    const auto& ks = dokument().benutzerKS;
    if (!ksAktiv() || !ks) return grad;
    return grad + ks->drehungGrad;
}

void CADWerkzeugController::benutzerKSSetzen(const CADPoint3D& ursprung) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.benutzerKS = CADBenutzerKS{ursprung, 0.0};
    d.benutzerKSAktiv = true;
    schritt.pushWennGeaendert("cad.schritt.koordinatensystem");
    ksAktiv.setze(true);
}

void CADWerkzeugController::benutzerKSAusrichten(const UUID& anWand) {
    const Wand* w = dokument().wand(anWand);
    if (!w) return;
    const double theta =
        std::atan2(w->achseEnde.y - w->achseStart.y, w->achseEnde.x - w->achseStart.x) / kRad;
    const Geschoss* g = dokument().geschoss(w->geschossId);
    const CADPoint3D ursprung{w->achseStart.x, w->achseStart.y, g ? g->hoehenlage : 0.0};
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.benutzerKS = CADBenutzerKS{ursprung, theta};
    d.benutzerKSAktiv = true;
    schritt.pushWennGeaendert("cad.schritt.koordinatensystem");
    ksAktiv.setze(true);
}

namespace {
// The stored switch follows the controller's switch outside the history: it is a way of looking at
// the plan, so an undo right after it takes back the edit before it.
void ksSchalterSpeichern(CADWerkzeugController& c, bool an) {
    CADAenderung schritt(c);
    schritt.dokument().benutzerKSAktiv = an;
    if (schritt.geaendert()) {
        schritt.pushOhneSchritt();
    } else {
        schritt.revert();
    }
}
} // namespace

void CADWerkzeugController::benutzerKSAktivieren() {
    ksAktiv.setze(true);
    ksSchalterSpeichern(*this, true);
}

void CADWerkzeugController::benutzerKSAufheben() {
    ksAktiv.setze(false);
    ksSchalterSpeichern(*this, false);
}

void CADWerkzeugController::benutzerKSZuruecksetzen() {
    if (!dokument().benutzerKS) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.benutzerKS.reset();
    d.benutzerKSAktiv.reset();
    schritt.pushWennGeaendert("cad.schritt.koordinatensystem");
    ksAktiv.setze(false);
}

void CADWerkzeugController::waehleUndFokussiere(const CADAuswahl& a, CADInspektorFeld feld) {
    waehle(std::optional<CADAuswahl>(a));
    inspektorFokus.setze(feld);
}

bool CADWerkzeugController::fokusEinloesen(CADInspektorFeld feld) {
    if (inspektorFokus() != feld) return false;
    inspektorFokus.setze(std::nullopt);
    return true;
}

} // namespace kelvo::cad
