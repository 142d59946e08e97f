// The saved views panel: one row per saved view (apply, rename in place, delete) and a line to save
// the current layer and storey visibility under a new name. Saved views stand outside undo; the
// panel reads them from the controller at each change.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <QWidget>

#include <vector>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class SidebarEmptyState;
}

namespace kelvo::app {

class CADControllerBruecke;
class CADGlyphKnopf;

class AnsichtenSektionView : public QWidget {
    Q_OBJECT
public:
    struct Zeile {
        UUID id;
        QWidget* flaeche = nullptr;
        CADGlyphKnopf* anwenden = nullptr;
        QLineEdit* name = nullptr;
        CADGlyphKnopf* loeschen = nullptr;
    };

    // The controller must outlive the panel.
    explicit AnsichtenSektionView(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    // Reads the controller again (otherwise done on the next event-loop turn after a change).
    void aktualisiere();
    void speichern();

    const std::vector<Zeile>& zeilen() const { return zeilen_; }
    QLineEdit* neuerName() const { return neuerName_; }
    QPushButton* speichernKnopf() const { return speichern_; }
    ui::SidebarEmptyState* leerHinweis() const { return leer_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    Zeile baueZeile(const UUID& id);
    // The fixed texts, again after a language change.
    void beschriften();

    cad::CADWerkzeugController& controller_;
    CADControllerBruecke* bruecke_;
    QVBoxLayout* zeilenSpalte_;
    std::vector<Zeile> zeilen_;
    QLineEdit* neuerName_;
    QPushButton* speichern_;
    ui::SidebarEmptyState* leer_;
};

} // namespace kelvo::app
