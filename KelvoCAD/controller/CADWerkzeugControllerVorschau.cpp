// Key points of every element kind and the live preview of a transform gesture.
#include "controller/CADWerkzeugController.hpp"
#include "model/CADDach.hpp"
#include "model/CADKoerper.hpp"
#include "model/CADListenZugriff.hpp"
#include "model/CADPolyeder.hpp"

#include <algorithm>

namespace kelvo::cad {

namespace lz = listenzugriff;
using Art = CADAuswahl::Art;

namespace {
template <typename T> const T* ersterMitId(const CADListe<T>& liste, const UUID& id) {
    for (const auto& e : liste) {
        if (e.id == id) return &e;
    }
    return nullptr;
}
} // namespace

CADPoint CADWerkzeugController::mitte(const Oeffnung& o, const Wand& w) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double f = o.abstandAufAchse / std::max(1.0, std::hypot(dx, dy));
    return {w.achseStart.x + dx * f, w.achseStart.y + dy * f};
}

std::optional<std::vector<CADPoint>> CADWerkzeugController::geometriePunkte(const CADAuswahl& a) const {
    using Punkte = std::vector<CADPoint>;
    const CADDocument& d = dokument();
    switch (a.art) {
    case Art::wand:
        if (const Wand* w = d.wand(a.id)) return Punkte{w->achseStart, w->achseEnde};
        return std::nullopt;
    case Art::oeffnung: {
        const Oeffnung* o = ersterMitId(d.oeffnungen, a.id);
        if (!o || !o->wandId) return std::nullopt;
        const Wand* w = d.wand(*o->wandId);
        if (!w) return std::nullopt;
        return Punkte{mitte(*o, *w)};
    }
    case Art::raum:
        if (const auto* r = ersterMitId(d.raeume, a.id)) return r->umriss;
        return std::nullopt;
    case Art::linie:
        if (const auto* l = ersterMitId(d.linien, a.id)) return Punkte{l->start, l->ende};
        return std::nullopt;
    case Art::bogen:
        if (const auto* b = ersterMitId(d.boegen, a.id)) return Punkte{b->mittelpunkt};
        return std::nullopt;
    case Art::polylinie:
        if (const auto* p = ersterMitId(d.polylinien, a.id)) return p->punkte;
        return std::nullopt;
    case Art::symbol:
        if (const auto* s = ersterMitId(d.symbole, a.id))
            return Punkte{{s->einfuegepunkt.x, s->einfuegepunkt.y}};
        return std::nullopt;
    case Art::koerper:
        if (auto k = lz::finde<CADKoerper>(d.koerper, a.id)) return Punkte{{k->position.x, k->position.y}};
        return std::nullopt;
    case Art::polyeder:
        if (auto p = lz::finde<CADPolyeder>(d.polyeder, a.id)) {
            const CADPoint3D s = p->schwerpunkt();
            return Punkte{{s.x, s.y}};
        }
        return std::nullopt;
    case Art::treppe:
        if (const CADTreppe* t = d.treppe(a.id)) return Punkte{t->antritt};
        return std::nullopt;
    case Art::dach:
        if (auto dach = lz::finde<CADDach>(d.daecher, a.id)) return Punkte{dach->mitte};
        return std::nullopt;
    case Art::schnitt:
        if (const CADSchnitt* s = d.schnitt(a.id)) return Punkte{s->start, s->ende};
        return std::nullopt;
    case Art::bemassung:
        if (const auto* b = ersterMitId(d.bemassungen, a.id)) {
            auto p = b->aktuellePunkte(d);
            if (p.empty()) return std::nullopt;
            return p;
        }
        return std::nullopt;
    case Art::referenz:
        return std::nullopt;
    }
    return std::nullopt;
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
    if (!vorschauAuswahl_) return;
    const CADAuswahl a = *vorschauAuswahl_;
    vorschauAuswahl_.reset();
    vorschauPolygon.setze({});
    smartVorschauMitglieder.setze({});
    std::vector<CADPoint> quelle = std::move(vorschauQuelle_);
    vorschauQuelle_.clear();
    if (!commit) return;

    if (smartWandPfad(a)) {
        smartWandZugAusfuehren(a.id, transform);
        setzeAuswahl(CADAuswahl::wand(a.id));
        return;
    }
    // An element deleted while its preview ran leaves no empty undo step behind.
    if (!geometriePunkte(a)) return;
    std::vector<CADPoint> punkte;
    punkte.reserve(quelle.size());
    for (const auto& p : quelle)
        punkte.push_back(transform(p));
    sichereFuerUndo();
    wendeTransformation(a, punkte, false, transform);
    // The transform routine leaves the selection alone in place; the previewed element is selected.
    setzeAuswahl(a);
}

} // namespace kelvo::cad
