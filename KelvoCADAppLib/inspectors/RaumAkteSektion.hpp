// The record entries of a room in its inspector: oldest first, each with a button that flips it
// between open and done and one that removes it, and a button that opens the sheet for a new entry.
#pragma once

#include "KelvoCADAppLib/inspectors/RaumListenSektion.hpp"

namespace kelvo::app {

class AkteEintragBlatt;

class RaumAkteSektion : public RaumListenSektionMitBlatt<AkteEintragBlatt> {
    Q_OBJECT
public:
    RaumAkteSektion(cad::CADWerkzeugController& controller, const cad::Raum& raum, QWidget* parent = nullptr);

private:
    void listeBauen() override;
};

} // namespace kelvo::app
