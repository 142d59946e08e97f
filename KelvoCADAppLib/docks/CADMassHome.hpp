// The measure palette's home register: the selection's numbers (wall length and angle, line length,
// a room's area, perimeter and volume, or the wall count when nothing is selected), then the drawing
// settings row.
#pragma once

#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADMassHomeSteuerung;
class PaletteFeld;

class CADMassHome : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the view.
    explicit CADMassHome(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    // The selection fields: a caption, one or two number fields, or nothing.
    QLabel* hinweis() const { return hinweis_; }
    PaletteFeld* laengeFeld() const { return laenge_; }
    PaletteFeld* winkelFeld() const { return winkel_; }
    // Unit, snapping and grid after the selection fields.
    CADMassHomeSteuerung* steuerung() const { return steuerung_; }
    // Shows the controller's state again; its changes arrive here by themselves.
    void aktualisieren();

protected:
    void changeEvent(QEvent* event) override;

private:
    void leeren();

    cad::CADWerkzeugController& controller_;
    QHBoxLayout* felder_;
    QLabel* hinweis_ = nullptr;
    PaletteFeld* laenge_ = nullptr;
    PaletteFeld* winkel_ = nullptr;
    CADMassHomeSteuerung* steuerung_ = nullptr;
    // What the fields were built for: a field keeps its text while the same element stays selected.
    std::optional<cad::CADAuswahl> gebautFuer_;
    bool gebaut_ = false;
    reactive::Subscription abo_;
};

} // namespace kelvo::app
