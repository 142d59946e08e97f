// The sheet that adds a record entry (task, finding, decision, note) to a room: type, text, trade and
// cost in whole cents. Save stays off while the text is blank or the cost is no whole number of cents.
#pragma once
#include "KelvoCADAppLib/inspectors/RaumEintragBlatt.hpp"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kelvo::app {

class AkteEintragBlatt : public RaumEintragBlatt {
    Q_OBJECT
public:
    // A window-modal sheet of `fenster`'s window; show it with open().
    AkteEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum, QWidget* fenster);

    QComboBox* typ() const { return typ_; }
    QPlainTextEdit* text() const { return text_; }
    QLineEdit* gewerk() const { return gewerk_; }
    QLineEdit* kosten() const { return kosten_; }
    // The cost text is refused: the field is marked and save is off.
    bool kostenUngueltig() const;

private:
    void pruefen() override;
    void eintragen() override;

    QComboBox* typ_;
    QPlainTextEdit* text_;
    QLineEdit* gewerk_;
    QLineEdit* kosten_;
};

} // namespace kelvo::app
