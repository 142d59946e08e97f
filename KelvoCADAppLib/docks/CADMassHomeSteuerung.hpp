// The measure palette's row of drawing settings: display unit, world or user coordinates with the
// coordinate-system actions, snapping and its switchable targets, and the grid step. Holds no model
// state: every value is read from and written to the controller.
#pragma once

#include "KelvoReactiveKit/Published.hpp"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADFangZielListe;
class RasterFeld;

class CADMassHomeSteuerung : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the row.
    CADMassHomeSteuerung(cad::CADWerkzeugController& controller, bool mitKSAktionen, bool mitKSWahl,
                         bool mitFangZielen, QWidget* parent = nullptr);

    QComboBox* einheitWahl() const { return einheit_; }
    QLabel* ksBeschriftung() const { return ksBeschriftung_; }
    QComboBox* ksWahl() const { return ks_; }
    QToolButton* ursprungHier() const { return ursprung_; }
    QToolButton* achseAnWand() const { return achse_; }
    QToolButton* ksZuruecksetzen() const { return zuruecksetzen_; }
    QComboBox* fangWahl() const { return fang_; }
    QToolButton* fangZielKnopf() const { return fangZiele_; }
    RasterFeld* rasterFeld() const { return raster_; }

    // The snap-target list below its button, while it is open.
    bool fangZielePopover() const { return offeneListe_ != nullptr; }
    CADFangZielListe* fangZielListe() const { return offeneListe_; }
    void fangZieleUmschalten();

    // Shows the controller's state again; its changes arrive here by themselves.
    void aktualisieren();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Captions, entries, button titles and names in the interface language in force.
    void beschriften();
    void ursprungSetzen();
    void achseAusrichten();

    cad::CADWerkzeugController& controller_;
    QComboBox* einheit_ = nullptr;
    QLabel* ksBeschriftung_ = nullptr;
    QComboBox* ks_ = nullptr;
    QToolButton* ursprung_ = nullptr;
    QToolButton* achse_ = nullptr;
    QToolButton* zuruecksetzen_ = nullptr;
    QComboBox* fang_ = nullptr;
    QLabel* fangBeschriftung_ = nullptr;
    QLabel* fangZieleBeschriftung_ = nullptr;
    QLabel* rasterBeschriftung_ = nullptr;
    QToolButton* fangZiele_ = nullptr;
    RasterFeld* raster_ = nullptr;
    QWidget* popup_ = nullptr;
    CADFangZielListe* offeneListe_ = nullptr;
    reactive::Subscription abo_;
};

} // namespace kelvo::app
