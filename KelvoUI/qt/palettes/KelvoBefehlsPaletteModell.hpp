// The state of one open command palette over one catalogue: the typed query, its ranked hits and the
// selected row. No widgets: the palette view edits it and reads it back.
#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "KelvoUI/qt/palettes/KelvoBefehlsKatalog.hpp"

namespace kelvo::ui {

// Main thread only.
class KelvoBefehlsPaletteModell : public QObject {
    Q_OBJECT
public:
    // Starts with the empty query: every command, available ones first, the first row selected.
    explicit KelvoBefehlsPaletteModell(KelvoBefehlsKatalog katalog, QObject* parent = nullptr);

    const KelvoBefehlsKatalog& katalog() const { return katalog_; }
    const std::string& anfrage() const { return anfrage_; }
    const std::vector<KelvoBefehl>& treffer() const { return treffer_; }
    // May lie outside the hits when set from outside; readers check the range.
    int auswahl() const { return auswahl_; }

    // A new text searches again and selects the first row; the same text changes nothing.
    void setAnfrage(const std::string& anfrage);
    void setAuswahl(int auswahl);
    // Clamped at both ends, never wrapping; down with no hits does nothing.
    void abwaerts();
    void aufwaerts();

    // The selected hit; null when the selection lies outside the hits.
    const KelvoBefehl* auswahlBefehl() const;
    // Runs the catalogue's first command with the selected hit's id when it is available now.
    bool ausfuehrenAuswahl();
    bool ausfuehren(const std::string& id);

signals:
    void anfrageGeaendert();
    void trefferGeaendert();
    void auswahlGeaendert(int auswahl);

private:
    void aktualisieren();

    KelvoBefehlsKatalog katalog_;
    std::string anfrage_;
    std::vector<KelvoBefehl> treffer_;
    int auswahl_ = 0;
};

} // namespace kelvo::ui
