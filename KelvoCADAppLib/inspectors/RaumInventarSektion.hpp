// The inventory of a room in its inspector: items by name, each removable, and a button that opens
// the sheet for a new item.
#pragma once

#include "KelvoCADAppLib/inspectors/RaumListenSektion.hpp"

namespace kelvo::app {

class InventarEintragBlatt;

class RaumInventarSektion : public RaumListenSektionMitBlatt<InventarEintragBlatt> {
    Q_OBJECT
public:
    RaumInventarSektion(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                        QWidget* parent = nullptr);

private:
    void listeBauen() override;
};

} // namespace kelvo::app
