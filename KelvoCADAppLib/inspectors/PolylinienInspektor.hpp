// The inspector of one selected polyline: its height, whether it is closed, and its length.
#pragma once

#include "KelvoCAD/model/CADPrimitive.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"

namespace kelvo::app {

class PolylinienInspektor : public ElementInspektor<cad::CADPolylinie> {
    Q_OBJECT
public:
    PolylinienInspektor(cad::CADWerkzeugController& controller, const cad::CADPolylinie& polylinie,
                        QWidget* parent = nullptr);

    void aktualisiere(const cad::CADPolylinie& polylinie);

    MMEingabe* z() const { return z_; }
    ui::KelvoToggleRow* geschlossen() const { return geschlossen_; }
    ui::KelvoValueRow* laenge() const { return laenge_; }

private:
    MMEingabe* z_;
    ui::KelvoToggleRow* geschlossen_;
    ui::KelvoValueRow* laenge_;
};

} // namespace kelvo::app
