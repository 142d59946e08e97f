// The building sites panel: the document's sites in document order with their status, a status menu
// and delete per row, and an add sheet. Every change goes through the controller as one edit.
#pragma once

#include "KelvoCADAppLib/docks/DockBlatt.hpp"
#include "KelvoCADAppLib/docks/DockListenSektion.hpp"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kelvo::ui {
class KelvoNumberField;
}

namespace kelvo::app {

// The add sheet; Save stays off in a document without storey.
class BaustelleBlatt : public DockBlatt {
    Q_OBJECT
public:
    BaustelleBlatt(cad::CADWerkzeugController& controller, QWidget* parent);

    QLineEdit* titel() const { return titel_; }
    QLineEdit* gewerk() const { return gewerk_; }
    QComboBox* status() const { return status_; }
    QLineEdit* von() const { return von_; }
    QLineEdit* bis() const { return bis_; }
    ui::KelvoNumberField* x() const { return x_; }
    ui::KelvoNumberField* y() const { return y_; }
    // Says why saving is off in a document without storey; hidden otherwise.
    QLabel* ohneGeschoss() const { return ohneGeschoss_; }

    void pruefen() override;

private:
    void sichern() override;

    QLineEdit* titel_;
    QLineEdit* gewerk_;
    QComboBox* status_;
    QLineEdit* von_;
    QLineEdit* bis_;
    ui::KelvoNumberField* x_;
    ui::KelvoNumberField* y_;
    QLabel* ohneGeschoss_;
};

class BaustellenSektion : public DockListenSektionMitBlatt<BaustelleBlatt> {
    Q_OBJECT
public:
    // The controller must outlive the view.
    explicit BaustellenSektion(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    void aktualisieren() override;
};

} // namespace kelvo::app
