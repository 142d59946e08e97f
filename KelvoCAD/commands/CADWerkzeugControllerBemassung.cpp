// Dimension setters, level marks, room chains, arc dimensions and the switchable snap targets.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADBemassungsKette.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {

// Changes and creates dimensions on the controller's document. The commands check their input
// against the current document first, then open a CADAenderung, edit the document it hands out and
// call push with a step key last. Where there is nothing to change or the new element is refused,
// they return without a push. The snap target switches work on a set of their own and open no
// CADAenderung.
std::optional<std::size_t> bemassungIndex(const CADDocument& d, const UUID& id) {
    for (std::size_t i = 0; i < d.bemassungen.size(); ++i) {
        if (d.bemassungen[i].id == id) return i;
    }
    return std::nullopt;
}

} // namespace

void CADWerkzeugController::bemassungPfeilformSetzen(const UUID& id, std::optional<Pfeilform> form) {
    const auto i = bemassungIndex(dokument(), id);
    // Setting the form that is already there, including absent on absent, ends here, so it adds no
    // step.
    if (!i || dokument().bemassungen[*i].pfeilform == form) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::aendereAn<Bemassung>(
        d, *i, [&](Bemassung& b) { b.pfeilform = form; }, CADDokumentOperationen::geprueft);
    schritt.push("cad.schritt.eigenschaft");
}

void CADWerkzeugController::bemassungTexthoeheSetzen(const UUID& id, std::optional<double> mm) {
    // A NaN fails the comparison and becomes absent like 0 and negative heights.
    if (mm && !(*mm > 0)) mm.reset();
    const auto i = bemassungIndex(dokument(), id);
    // Must follow the reset above: a height of -5 on a dimension without its own height is absent
    // on both sides by now and pushes nothing.
    if (!i || dokument().bemassungen[*i].texthoeheMm == mm) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::aendereAn<Bemassung>(
        d, *i, [&](Bemassung& b) { b.texthoeheMm = mm; }, CADDokumentOperationen::geprueft);
    schritt.push("cad.schritt.eigenschaft");
}

void CADWerkzeugController::koteWertSetzen(const UUID& id, double meter) {
    // A value that is not finite could not be saved.
    if (!std::isfinite(meter)) return;
    const auto i = bemassungIndex(dokument(), id);
    if (!i) return;
    const Bemassung& b = dokument().bemassungen[*i];
    // Only a kote takes a value. An absent koteM differs from every number, so a first value of 0
    // is still stored.
    if (b.art != BemassungsArt::kote || b.koteM == meter) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::aendereAn<Bemassung>(
        d, *i, [&](Bemassung& b) { b.koteM = meter; }, CADDokumentOperationen::geprueft);
    schritt.push("cad.schritt.eigenschaft");
}

std::optional<Bemassung> CADWerkzeugController::koteAnPunktSetzen(const CADPoint& punkt) {
    const auto geschoss = aktivesGeschoss();
    // The value is in metres, so a hoehenlage of 2800 becomes 2.8. Without an active storey the
    // mark reads 0.
    const double meter = geschoss ? geschoss->hoehenlage / 1000.0 : 0.0;
    auto kote = koteSetzen(meter, punkt, std::nullopt);
    if (!kote) return std::nullopt;
    // Selects only after koteSetzen has succeeded; a refused mark leaves the selection as it was.
    waehle(std::optional<CADAuswahl>(CADAuswahl::bemassung(kote->id)));
    return kote;
}

void CADWerkzeugController::fangZielSchalten(CADFang::Regel regel, bool an) {
    // Only the targets in erweiterteZiele can be switched; a call for another rule has no effect.
    if (!CADFang::erweiterteZiele().contains(regel)) return;
    if (fangZiele().contains(regel) == an) return;
    // This is a copy, so the change takes effect only when setze receives the whole new set.
    auto ziele = fangZiele();
    if (an) {
        ziele.insert(regel);
    } else {
        ziele.erase(regel);
    }
    fangZiele.setze(std::move(ziele));
}

bool CADWerkzeugController::istFangZielAn(CADFang::Regel regel) const {
    return fangZiele().contains(regel);
}

std::optional<Bemassung> CADWerkzeugController::koteSetzen(double meter, const CADPoint& an,
                                                           std::optional<UUID> ebeneId) {
    if (!std::isfinite(meter)) return std::nullopt;
    if (!ebeneId) {
        // aktiveEbene falls back to the first layer by itself.
        if (const auto e = aktiveEbene()) ebeneId = e->id;
    }
    if (!ebeneId) return std::nullopt;
    const Bemassung vorlage =
        Bemassung(UUID(), *ebeneId, BemassungsArt::kote, {an}, 0,
                  std::vector<BemassungsAnker>{BemassungsAnker::punkt(an)},
                  CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt, meter);
    CADAenderung schritt(*this);
    const auto kote = CADDokumentOperationen::legeAn<Bemassung>(schritt.dokument(), vorlage);
    // On a refusal the function leaves before push and the caller gets no mark.
    if (!kote) return std::nullopt;
    schritt.push("cad.schritt.bemassen");
    return *kote;
}

int CADWerkzeugController::raumKetteAnlegen(const UUID& raumId) {
    const Raum* raum = CADElementArt<CADAuswahl::Art::raum>::finde(dokument(), raumId);
    if (!raum) return 0;
    // The chains are worked out before the change opens, so the pointer to the room is no longer
    // used once dimensions are appended.
    const auto ketten = CADBemassungsKette::fuerRaum(*raum, dokument(), std::nullopt);
    if (ketten.empty()) return 0;
    CADAenderung schritt(*this);
    int angelegt = 0;
    // All chains share one change and one push. If four are tried and one is refused, the result
    // is 3 and there is still a single step.
    for (const auto& k : ketten)
        angelegt += CADDokumentOperationen::legeAn<Bemassung>(schritt.dokument(), k) ? 1 : 0;
    if (angelegt == 0) return 0;
    schritt.push("cad.schritt.bemassen");
    return angelegt;
}

std::optional<Bemassung> CADWerkzeugController::bogenBemassen(const UUID& bogenId, BemassungsArt art,
                                                              double winkelGrad) {
    if (art != BemassungsArt::radius && art != BemassungsArt::durchmesser) return std::nullopt;
    const CADBogen* bogen = CADElementArt<CADAuswahl::Art::bogen>::finde(dokument(), bogenId);
    if (!bogen) return std::nullopt;
    const CADPoint m = bogen->mittelpunkt;
    const double r = bogen->radius;
    // Takes degrees, counted from the x axis. With centre (0, 0) and radius 500, an angle of 0
    // gives (500, 0).
    const auto aufKreis = [&](double grad) {
        const double a = std::numbers::pi * grad / 180.0;
        return CADPoint{m.x + r * std::cos(a), m.y + r * std::sin(a)};
    };
    const CADPoint p = aufKreis(winkelGrad);
    std::vector<CADPoint> punkte;
    if (art == BemassungsArt::radius) {
        punkte = {m, p};
    } else {
        // The opposite point comes first: in the same example the diameter runs from (-500, 0) to
        // (500, 0), while a radius runs from the centre to (500, 0).
        punkte = {aufKreis(winkelGrad + 180.0), p};
    }
    std::vector<BemassungsAnker> anker;
    for (const auto& q : punkte)
        anker.push_back(BemassungsAnker::punkt(q));
    // The dimension goes on the arc's layer, not on the active one.
    const Bemassung vorlage =
        Bemassung(UUID(), bogen->ebeneId, art, punkte, 0, anker, CADVorlagenWerte::Bemassungsstil::modern,
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    CADAenderung schritt(*this);
    const auto neu = CADDokumentOperationen::legeAn<Bemassung>(schritt.dokument(), vorlage);
    if (!neu) return std::nullopt;
    schritt.push("cad.schritt.bemassen");
    return *neu;
}

} // namespace kelvo::cad
