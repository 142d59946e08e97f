// Key points of every element kind and the live preview of a transform gesture.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

CADPoint CADWerkzeugController::mitte(const Oeffnung& o, const Wand& w) {
    return CADElementArt<CADAuswahl::Art::oeffnung>::mitte(o, w);
}

std::optional<std::vector<CADPoint>> CADWerkzeugController::geometriePunkte(const CADAuswahl& a) const {
    return CADElementArten::schluesselPunkte(dokument(), a);
}

void CADWerkzeugController::beginneVorschau(const CADAuswahl& a) {
    auto punkte = geometriePunkte(a);
    if (!punkte) return;
    vorschauAuswahl_ = a;
    vorschauQuelle_ = *punkte;
    vorschauPolygon.setze(std::move(*punkte));
}

void CADWerkzeugController::aktualisiereVorschau(const PunktTransform& transform) {
    std::vector<CADPoint> neu;
    neu.reserve(vorschauQuelle_.size());
    for (const auto& p : vorschauQuelle_)
        neu.push_back(transform(p));
    vorschauPolygon.setze(std::move(neu));
    if (vorschauAuswahl_ && smartWandPfad(*vorschauAuswahl_) && smartZugMitziehende) {
        smartVorschauMitglieder.setze(smartZugMitziehende(vorschauAuswahl_->id, transform));
        return;
    }
    if (!smartVorschauMitglieder().empty()) smartVorschauMitglieder.setze({});
}

void CADWerkzeugController::endeVorschau(bool commit, const PunktTransform& transform) {
    schliesseVorschau(commit, transform, "cad.schritt.verschieben", {});
}

void CADWerkzeugController::endeDrehVorschau(bool commit, double winkelGrad, const CADPoint& um) {
    const bool endlich = std::isfinite(winkelGrad) && std::isfinite(um.x) && std::isfinite(um.y);
    schliesseVorschau(commit && endlich, drehTransform(winkelGrad, um), "cad.schritt.drehen",
                      drehFolge(winkelGrad));
}

void CADWerkzeugController::endeSpiegelVorschau(bool commit, const CADPoint& von, const CADPoint& bis) {
    const auto s = vorschauAuswahl_ ? spiegelung(*vorschauAuswahl_, von, bis) : std::nullopt;
    if (!s) {
        schliesseVorschau(false, {}, {}, {});
        return;
    }
    schliesseVorschau(commit, s->transform, "cad.schritt.spiegeln", s->folge);
}

void CADWerkzeugController::schliesseVorschau(bool commit, const PunktTransform& transform,
                                              std::string_view name, const TransformFolge& folge) {
    if (!vorschauAuswahl_) return;
    const CADAuswahl a = *vorschauAuswahl_;
    vorschauAuswahl_.reset();
    vorschauPolygon.setze({});
    smartVorschauMitglieder.setze({});
    std::vector<CADPoint> quelle = std::move(vorschauQuelle_);
    vorschauQuelle_.clear();
    if (!commit) return;
    if (!transformImModell({a}, transform)) return;

    if (smartWandPfad(a)) {
        smartWandZugAusfuehren(a.id, transform);
        setzeAuswahl(CADAuswahl::wand(a.id));
        return;
    }
    // An element deleted while its preview ran is still handed on, and the transform routine finds
    // nothing to change: then no undo step is taken and no change mark set, as for every controller
    // operation that changes nothing (decided over the snapshot taken first).
    std::vector<CADPoint> punkte;
    punkte.reserve(quelle.size());
    for (const auto& p : quelle)
        punkte.push_back(transform(p));
    CADAenderung schritt(*this);
    wendeTransformation(schritt.dokument(), a, punkte, false, transform);
    // A turned or mirrored element's own angle goes with it, as with the commands.
    if (folge) folge(schritt.dokument(), a);
    schritt.pushWennGeaendert(name);
    // The transform routine leaves the selection alone in place; the previewed element is selected.
    setzeAuswahl(a);
}

} // namespace kelvo::cad
