// What the inspector shows for two or more selected elements: their count, a hint and the two bulk
// actions duplicate (offset by one grid step in x and y) and delete. No fields of the elements.
#pragma once

#include <QWidget>

class QPushButton;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class InspectorSection;
}

namespace kelvo::app {

class CADMehrfachAuswahlZusammenfassung : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the summary.
    explicit CADMehrfachAuswahlZusammenfassung(cad::CADWerkzeugController& controller,
                                               QWidget* parent = nullptr);

    ui::InspectorSection* sektion() const { return sektion_; }
    QPushButton* duplizieren() const { return duplizieren_; }
    QPushButton* loeschen() const { return loeschen_; }

private:
    ui::InspectorSection* sektion_;
    QPushButton* duplizieren_;
    QPushButton* loeschen_;
};

} // namespace kelvo::app
