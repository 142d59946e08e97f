// The inspector of one selected arc: radius and height, the length of the arc as the canvas draws it,
// and buttons that dimension its radius or diameter.
#pragma once

#include "KelvoCAD/model/CADPrimitive.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"

namespace kelvo::app {

// A length as whole millimetres (cut toward zero), a blank and the millimetre suffix: "1570 mm".
QString ganzeMillimeter(double mm);

class BogenInspektor : public ElementInspektor<cad::CADBogen> {
    Q_OBJECT
public:
    BogenInspektor(cad::CADWerkzeugController& controller, const cad::CADBogen& bogen,
                   QWidget* parent = nullptr);

    void aktualisiere(const cad::CADBogen& bogen);

    MMEingabe* radius() const { return radius_; }
    MMEingabe* z() const { return z_; }
    ui::KelvoValueRow* bogenlaenge() const { return bogenlaenge_; }
    QPushButton* radiusBemassen() const { return radiusBemassen_; }
    QPushButton* durchmesserBemassen() const { return durchmesserBemassen_; }

private:
    MMEingabe* radius_;
    MMEingabe* z_;
    ui::KelvoValueRow* bogenlaenge_;
    QPushButton* radiusBemassen_;
    QPushButton* durchmesserBemassen_;
};

} // namespace kelvo::app
