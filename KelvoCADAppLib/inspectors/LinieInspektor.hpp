// The inspector of one selected line: its height and its length, which moves the end point along
// the line's direction.
#pragma once

#include "KelvoCADAppLib/inspectors/LinieMassRechnung.hpp"

#include "KelvoCAD/model/CADPrimitive.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"

namespace kelvo::app {

class LinieInspektor : public ElementInspektor<cad::CADLinie> {
    Q_OBJECT
public:
    LinieInspektor(cad::CADWerkzeugController& controller, const cad::CADLinie& linie,
                   QWidget* parent = nullptr);

    void aktualisiere(const cad::CADLinie& linie);

    MMEingabe* z() const { return z_; }
    MMEingabe* laenge() const { return laenge_; }

private:
    MMEingabe* z_;
    MMEingabe* laenge_;
};

} // namespace kelvo::app
