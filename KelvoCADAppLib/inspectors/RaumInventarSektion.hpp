// The inventory of a room in its inspector: items by name, each removable, and a button that opens
// the sheet for a new item.
#pragma once

#include "KelvoCAD/model/Raum.hpp"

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

class RaumInventarSektion : public QWidget {
    Q_OBJECT
public:
    RaumInventarSektion(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                        QWidget* parent = nullptr);

    void aktualisiere(const cad::Raum& raum);
    void blattOeffnen();

    QWidget* liste() const { return liste_; }
    QPushButton* hinzufuegen() const { return hinzufuegen_; }
    InventarEintragBlatt* blatt() const;

private:
    void listeBauen();

    cad::CADWerkzeugController& controller_;
    cad::Raum raum_;
    QWidget* liste_;
    QVBoxLayout* zeilen_;
    std::string signatur_;
    QPushButton* hinzufuegen_;
    QPointer<InventarEintragBlatt> blatt_;
};

} // namespace kelvo::app
