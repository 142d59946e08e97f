// The sheet that adds one entry to a room (a record entry, an inventory item): labelled fields above,
// close and save as the last row; save stays off while the subclass's check fails.
#pragma once

#include "KelvoCAD/model/Raum.hpp"
#include "KelvoUI/qt/controls/KelvoSheet.hpp"

class QLabel;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoSheetCancel;
class KelvoSheetConfirm;
} // namespace kelvo::ui

namespace kelvo::app {

class RaumEintragBlatt : public ui::KelvoSheet {
    Q_OBJECT
public:
    // Adds the entry and closes the sheet; nothing while save is off.
    void speichern();

    ui::KelvoSheetCancel* schliessen() const { return schliessen_; }
    ui::KelvoSheetConfirm* sichern() const { return sichern_; }
    QLabel* ueberschrift() const { return ueberschrift_; }

protected:
    // A window-modal sheet of `fenster`'s window; show it with open(). The subclass adds its fields
    // with zeile() and then calls fertig().
    RaumEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                     const char* titelSchluessel, QWidget* fenster);

    // A labelled row; the key names the field and is its label and accessible name.
    void zeile(const char* schluessel, QWidget* feld);
    // Adds close and save as the row below the fields and runs the check once.
    void fertig();
    // Sets save on or off.
    virtual void pruefen() = 0;
    // Called by speichern() once the check passed.
    virtual void eintragen() = 0;

    cad::CADWerkzeugController& controller_;
    cad::Raum raum_;

private:
    QLabel* ueberschrift_;
    ui::KelvoSheetCancel* schliessen_ = nullptr;
    ui::KelvoSheetConfirm* sichern_ = nullptr;
};

} // namespace kelvo::app
