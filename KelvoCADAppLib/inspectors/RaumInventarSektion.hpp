// The inventory of a room in its inspector: items by name, each removable, and a button that opens
// the sheet for a new item.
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

class InventarEintragBlatt;

class RaumInventarSektion : public RaumListenSektion {
    Q_OBJECT
public:
    RaumInventarSektion(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                        QWidget* parent = nullptr);

    void blattOeffnen();

    InventarEintragBlatt* blatt() const;

private:
    void listeBauen() override;

    QPointer<InventarEintragBlatt> blatt_;
};

} // namespace kelvo::app
