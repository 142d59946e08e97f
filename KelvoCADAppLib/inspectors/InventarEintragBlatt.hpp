// The sheet that adds an inventory item to a room: name, quantity (a whole number, at least 1) and
// condition. Save stays off while the name is blank.
#pragma once

#include "KelvoUI/qt/controls/KelvoSheet.hpp"
#include "KelvoCAD/model/Raum.hpp"

class QComboBox;
class QLineEdit;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoSheetCancel;
class KelvoSheetConfirm;
} // namespace kelvo::ui

namespace kelvo::app {

class InventarEintragBlatt : public ui::KelvoSheet {
    Q_OBJECT
public:
    InventarEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum, QWidget* fenster);

    void speichern();

    QLineEdit* bezeichnung() const { return bezeichnung_; }
    QLineEdit* menge() const { return menge_; }
    QComboBox* zustand() const { return zustand_; }
    ui::KelvoSheetCancel* schliessen() const { return schliessen_; }
    ui::KelvoSheetConfirm* sichern() const { return sichern_; }

private:
    void pruefen();

    cad::CADWerkzeugController& controller_;
    cad::Raum raum_;
    QLineEdit* bezeichnung_;
    QLineEdit* menge_;
    QComboBox* zustand_;
    ui::KelvoSheetCancel* schliessen_;
    ui::KelvoSheetConfirm* sichern_;
};

} // namespace kelvo::app
