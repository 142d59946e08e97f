// The three handles of the primary selection: drags with live preview, typed handle values and the
// numeric wall edits of the inspector.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace kelvo::cad {

namespace {
CADWerkzeugController::PunktTransform verschiebung(double dx, double dy) {
    return [=](const CADPoint& q) { return CADPoint{q.x + dx, q.y + dy}; };
}
} // namespace

std::optional<CADPoint> CADWerkzeugController::griffSchwerpunkt(const CADAuswahl& a) const {
    const auto k = geometriePunkte(a);
    if (!k || k->empty()) return std::nullopt;
    CADPoint s;
    for (const auto& p : *k) {
        s.x += p.x;
        s.y += p.y;
    }
    return CADPoint{s.x / double(k->size()), s.y / double(k->size())};
}

std::map<CADGriffArt, CADPoint> CADWerkzeugController::griffPunkte(const CADAuswahl& a) const {
    const auto s = griffSchwerpunkt(a);
    if (!s) return {};
    return {{CADGriffArt::xAchse, {s->x + griffArmLaenge, s->y}},
            {CADGriffArt::yAchse, {s->x, s->y + griffArmLaenge}},
            {CADGriffArt::drehung, {s->x + 0.7 * griffArmLaenge, s->y + 0.7 * griffArmLaenge}}};
}

void CADWerkzeugController::beginneGriffZug(CADGriffArt g) {
    const auto a = auswahl();
    if (!a) return;
    griffZug_ = g;
    griffZugDrehStart_.reset();
    griffZugTransform_ = nullptr;
    griffZugDrehMitte_.reset();
    griffLiveWert.setze(0.0);
    beginneVorschau(*a);
}

double CADWerkzeugController::aktualisiereGriffZug(const CADPoint& p) {
    const double bisher = griffLiveWert().value_or(0.0);
    if (!griffZug_ || !vorschauAuswahl_) return bisher;
    const auto s = griffSchwerpunkt(*vorschauAuswahl_);
    if (!s) return bisher;

    double w = 0;
    PunktTransform t;
    switch (*griffZug_) {
    case CADGriffArt::xAchse:
        w = p.x - s->x;
        t = verschiebung(w, 0);
        break;
    case CADGriffArt::yAchse:
        w = p.y - s->y;
        t = verschiebung(0, w);
        break;
    case CADGriffArt::drehung: {
        if (!griffZugDrehStart_) griffZugDrehStart_ = p;
        const double a0 = std::atan2(griffZugDrehStart_->y - s->y, griffZugDrehStart_->x - s->x);
        const double a1 = std::atan2(p.y - s->y, p.x - s->x);
        w = (a1 - a0) * 180.0 / std::numbers::pi;
        const double u = 15.0 * std::round(w / 15.0);
        if (std::abs(u - w) < 7.5) w = u;
        t = drehTransform(w, *s);
        griffZugDrehMitte_ = *s;
        break;
    }
    }
    griffZugTransform_ = t;
    griffLiveWert.setze(w);
    aktualisiereVorschau(t);
    return w;
}

void CADWerkzeugController::beendeGriffZug(bool commit) {
    if (!griffZug_) return;
    const bool drehend = *griffZug_ == CADGriffArt::drehung;
    griffZug_.reset();
    griffZugDrehStart_.reset();
    PunktTransform t = [](const CADPoint& q) { return q; };
    if (griffZugTransform_) t = griffZugTransform_;
    griffZugTransform_ = nullptr;
    const auto mitte = std::exchange(griffZugDrehMitte_, std::nullopt);
    if (drehend && mitte) {
        endeDrehVorschau(commit, griffLiveWert().value_or(0.0), *mitte);
    } else {
        endeVorschau(commit, t);
    }
    griffLiveWert.setze(std::nullopt);
}

void CADWerkzeugController::griffDrehen(double winkelGrad) {
    const auto a = auswahl();
    if (!a) return;
    const auto s = griffSchwerpunkt(*a);
    if (!s) return;
    drehe(*a, winkelGrad, *s, false);
}

void CADWerkzeugController::griffVerschieben(CADGriffArt g, double wert) {
    const auto a = auswahl();
    if (!a || !imModell({wert})) return;
    switch (g) {
    case CADGriffArt::drehung:
        griffDrehen(wert);
        return;
    case CADGriffArt::xAchse:
        transformiereEinzeln(*a, verschiebung(wert, 0), "cad.schritt.verschieben");
        return;
    case CADGriffArt::yAchse:
        transformiereEinzeln(*a, verschiebung(0, wert), "cad.schritt.verschieben");
        return;
    }
}

void CADWerkzeugController::verschiebeWand(const UUID& id, double x, double y) {
    const Wand* w = dokument().wand(id);
    if (!w || !imModell({x, y})) return;
    transformiereEinzeln(CADAuswahl::wand(id), verschiebung(x - w->achseStart.x, y - w->achseStart.y),
                         "cad.schritt.verschieben");
}

void CADWerkzeugController::setzeWandLaenge(const UUID& id, double l) {
    const Wand* w = dokument().wand(id);
    if (!w || !(l > 0) || !imModell({l})) return;
    const double alt = w->achsenlaenge();
    if (alt <= 1e-9) return;
    const double f = l / alt;
    if (std::abs(f - 1.0) <= 1e-12) return;
    const CADPoint a = w->achseStart;
    const auto strecke = [=](const CADPoint& q) {
        return CADPoint{a.x + f * (q.x - a.x), a.y + f * (q.y - a.y)};
    };
    // The wall's rules decide through the change door: a length they refuse changes nothing.
    CADAenderung schritt(*this);
    const auto antwort = CADDokumentOperationen::aendere<Wand>(
        schritt.dokument(), id, [&](Wand& neu) { neu.achseEnde = strecke(neu.achseEnde); },
        CADDokumentOperationen::geprueft);
    if (antwort != CADDokumentOperationen::CADAenderErgebnis::geaendert) return;
    // The smart drag takes the walls and openings joined to it along, in its own step.
    if (smartWandPfad(CADAuswahl::wand(id))) {
        schritt.revert();
        smartWandZugAusfuehren(id, strecke);
        return;
    }
    schritt.push("cad.schritt.eigenschaft");
}

} // namespace kelvo::cad
