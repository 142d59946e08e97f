// Whole-document snapshot undo and redo. Snapshots are copies of the copy-on-write document, so each
// costs one reference per list until an edit detaches the lists it changes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <algorithm>

namespace kelvo::cad {

void CADWerkzeugController::sichereFuerUndo() {
    undoStapel_.push_back(dokument());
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

void CADWerkzeugController::rueckgaengig() {
    if (undoStapel_.empty()) return;
    CADDocument s = std::move(undoStapel_.back());
    undoStapel_.pop_back();
    redoStapel_.push_back(dokument());
    stelleWiederHer(std::move(s));
}

void CADWerkzeugController::wiederholen() {
    if (redoStapel_.empty()) return;
    CADDocument r = std::move(redoStapel_.back());
    redoStapel_.pop_back();
    undoStapel_.push_back(dokument());
    kuerzeUndoStapel();
    stelleWiederHer(std::move(r));
}

void CADWerkzeugController::stelleWiederHer(CADDocument d) {
    // Saved views are outside the history: the current list replaces the snapshot's, in the same
    // single publication of the document.
    d.ansichtszustaende = dokument().ansichtszustaende;
    dokument.setze(std::move(d));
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
