// The record entries of a room in its inspector: oldest first, each with a button that flips it
// between open and done and one that removes it, and a button that opens the sheet for a new entry.
#pragma once

#include "KelvoCADAppLib/inspectors/RaumListenSektion.hpp"

#include <QPointer>
#include <QWidget>

#include <string>

class QPushButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class AkteEintragBlatt;

class RaumAkteSektion : public RaumListenSektion {
    Q_OBJECT
public:
    RaumAkteSektion(cad::CADWerkzeugController& controller, const cad::Raum& raum, QWidget* parent = nullptr);

    // Opens the new-entry sheet (once: a second press while it is open does nothing).
    void blattOeffnen();

    // The open sheet, else null.
    AkteEintragBlatt* blatt() const;

private:
    void listeBauen() override;

    QPointer<AkteEintragBlatt> blatt_;
};

} // namespace kelvo::app
