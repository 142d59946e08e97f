// The coordinate-system register of the measure palette: the world/user choice and the three
// actions that place, align and reset the user coordinate system.
#pragma once

#include <QWidget>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADMassHomeSteuerung;

class CADMassKSAktionen : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the view.
    explicit CADMassKSAktionen(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    CADMassHomeSteuerung* steuerung() const { return steuerung_; }

private:
    CADMassHomeSteuerung* steuerung_;
};

} // namespace kelvo::app
