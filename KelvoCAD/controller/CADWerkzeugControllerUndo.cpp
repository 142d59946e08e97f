// Whole-document snapshot undo and redo. Snapshots are copies of the copy-on-write document, so each
// costs one reference per list until an edit detaches the lists it changes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <algorithm>

namespace kelvo::cad {

void CADWerkzeugController::legeSchrittAb(std::string name) {
    undoStapel_.push_back({dokument(), std::move(name)});
    if (!redoStapel_.empty()) redoStapel_.clear();
    kuerzeUndoStapel();
}

void CADWerkzeugController::kuerzeUndoStapel() {
    const auto grenze = static_cast<std::size_t>(undoGrenze_);
    if (undoStapel_.size() <= grenze) return;
    undoStapel_.erase(undoStapel_.begin(),
                      undoStapel_.begin() + static_cast<std::ptrdiff_t>(undoStapel_.size() - grenze));
}

void CADWerkzeugController::setzeUndoGrenze(int grenze) {
    undoGrenze_ = std::clamp(grenze, 1, undoGrenzeHoechstwert);
    kuerzeUndoStapel();
}

std::optional<std::string> CADWerkzeugController::undoName() const {
    if (undoStapel_.empty()) return std::nullopt;
    return undoStapel_.back().name;
}

std::optional<std::string> CADWerkzeugController::redoName() const {
    if (redoStapel_.empty()) return std::nullopt;
    return redoStapel_.back().name;
}

void CADWerkzeugController::rueckgaengig() {
    if (undoStapel_.empty()) return;
    Schritt s = std::move(undoStapel_.back());
    undoStapel_.pop_back();
    // The step keeps its name on the way to redo and back.
    redoStapel_.push_back({dokument(), s.name});
    stelleWiederHer(std::move(s.dokument));
}

void CADWerkzeugController::wiederholen() {
    if (redoStapel_.empty()) return;
    Schritt r = std::move(redoStapel_.back());
    redoStapel_.pop_back();
    undoStapel_.push_back({dokument(), r.name});
    kuerzeUndoStapel();
    stelleWiederHer(std::move(r.dokument));
}

void CADWerkzeugController::stelleWiederHer(CADDocument d) {
    // Saved views are outside the history: the snapshot is published, then the current list of views
    // goes back in place of the snapshot's in a second publication.
    auto ansichten = dokument().ansichtszustaende;
    CADAenderung zurueck(*this);
    zurueck.dokument() = std::move(d);
    zurueck.pushOhneSchritt();
    CADAenderung ansichtenZurueck(*this);
    ansichtenZurueck.dokument().ansichtszustaende = std::move(ansichten);
    ansichtenZurueck.pushOhneSchritt();
    setzeAuswahl(std::nullopt);
    zeichneVon.setze(std::nullopt);
    zeichneBis.setze(std::nullopt);
    eingabe.setze(std::string{});
    vorschauPolygon.setze({});
    polyliniePunkte.setze({});
    // A preview or handle drag started before the undo must not write the old geometry back later.
    vorschauQuelle_.clear();
    vorschauAuswahl_.reset();
    griffZug_.reset();
    griffZugDrehStart_.reset();
    griffZugTransform_ = nullptr;
    griffLiveWert.setze(std::nullopt);
    smartVorschauMitglieder.setze({});
    smartOeffnungsWarnungen.setze({});
}

} // namespace kelvo::cad
