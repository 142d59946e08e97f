#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteModell.hpp"

#include <algorithm>

#include "KelvoUI/qt/controls/MainThread.hpp"

namespace kelvo::ui {

KelvoBefehlsPaletteModell::KelvoBefehlsPaletteModell(KelvoBefehlsKatalog katalog, QObject* parent)
    : QObject(parent)
    , katalog_(std::move(katalog)) {
    assertMainThread();
    treffer_ = katalog_.suche(anfrage_);
}

void KelvoBefehlsPaletteModell::setAnfrage(const std::string& anfrage) {
    if (anfrage == anfrage_) return;
    anfrage_ = anfrage;
    emit anfrageGeaendert();
    aktualisieren();
}

void KelvoBefehlsPaletteModell::aktualisieren() {
    treffer_ = katalog_.suche(anfrage_);
    emit trefferGeaendert();
    auswahl_ = -1; // so that the reset to 0 is always published
    setAuswahl(0);
}

void KelvoBefehlsPaletteModell::setAuswahl(int auswahl) {
    if (auswahl == auswahl_) return;
    auswahl_ = auswahl;
    emit auswahlGeaendert(auswahl_);
}

void KelvoBefehlsPaletteModell::abwaerts() {
    if (treffer_.empty()) return;
    setAuswahl(std::min(auswahl_ + 1, static_cast<int>(treffer_.size()) - 1));
}

void KelvoBefehlsPaletteModell::aufwaerts() {
    setAuswahl(std::max(auswahl_ - 1, 0));
}

const KelvoBefehl* KelvoBefehlsPaletteModell::auswahlBefehl() const {
    if (auswahl_ < 0 || auswahl_ >= static_cast<int>(treffer_.size())) return nullptr;
    return &treffer_[static_cast<std::size_t>(auswahl_)];
}

bool KelvoBefehlsPaletteModell::ausfuehrenAuswahl() {
    const KelvoBefehl* gewaehlt = auswahlBefehl();
    if (!gewaehlt) return false;
    // Copied: running it may search again and replace the hits.
    const std::string id = gewaehlt->id;
    return katalog_.ausfuehren(id);
}

bool KelvoBefehlsPaletteModell::ausfuehren(const std::string& id) {
    return katalog_.ausfuehren(id);
}

} // namespace kelvo::ui
