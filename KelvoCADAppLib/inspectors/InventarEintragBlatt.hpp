// The sheet that adds an inventory item to a room: name, quantity (a whole number, at least 1) and
// condition. Save stays off while the name is blank.
#pragma once
#include "KelvoCADAppLib/inspectors/RaumEintragBlatt.hpp"

class QComboBox;
class QLineEdit;

namespace kelvo::app {

class InventarEintragBlatt : public RaumEintragBlatt {
    Q_OBJECT
public:
    InventarEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum, QWidget* fenster);

    QLineEdit* bezeichnung() const { return bezeichnung_; }
    QLineEdit* menge() const { return menge_; }
    QComboBox* zustand() const { return zustand_; }

private:
    void pruefen() override;
    void eintragen() override;

    QLineEdit* bezeichnung_;
    QLineEdit* menge_;
    QComboBox* zustand_;
};

} // namespace kelvo::app
