// The add sheet of a dock list: built fresh at every opening, window-modal, a headline over the
// subclass's fields and Cancel / Save below them; Escape cancels, Return saves.
#pragma once

#include <QDialog>

class QPushButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class DockBlatt : public QDialog {
    Q_OBJECT
public:
    QPushButton* speichern() const { return speichern_; }
    // Turns Save on or off for the fields' current values.
    virtual void pruefen() = 0;

protected:
    // The controller must outlive the sheet.
    DockBlatt(cad::CADWerkzeugController& controller, const char* kopfSchluessel, QWidget* parent);
    QVBoxLayout* spalte() const { return spalte_; }
    // Adds the buttons under the fields and checks once: the end of the subclass's constructor.
    void knoepfeAnfuegen(const char* speichernSchluessel);
    // Called by Save while it is on; accepts the sheet after the edit.
    virtual void sichern() = 0;

    cad::CADWerkzeugController& controller_;

private:
    void speichernGedrueckt();

    QVBoxLayout* spalte_;
    QPushButton* speichern_ = nullptr;
};

} // namespace kelvo::app
