// The inspector of one selected line: its height and its length, which moves the end point along
// the line's direction.
#pragma once

#include "model/CADPrimitive.hpp"

#include <QWidget>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class MMEingabe;

namespace LinieMassRechnung {

// Moves the end so the line is `laenge` long, the start and direction kept. Nothing for a length not
// above 0 or not finite, a missing line, a line of no length, or a length equal within 1e-9.
void setzeLaenge(cad::CADWerkzeugController& controller, const UUID& linie, double laenge);

} // namespace LinieMassRechnung

class LinieInspektor : public QWidget {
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
