// The building sites panel: the document's sites in document order with their status, a status menu
// and delete per row, and an add sheet. Every change goes through the controller as one edit.
#pragma once

#include "KelvoCADAppLib/docks/DockListenSektion.hpp"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::ui {
class KelvoNumberField;
}

namespace kelvo::app {

// The add sheet: built fresh at every opening, window-modal; Escape cancels, Return saves.
class BaustelleBlatt : public QDialog {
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
    QPushButton* speichern() const { return speichern_; }
    // Says why saving is off in a document without storey; hidden otherwise.
    QLabel* ohneGeschoss() const { return ohneGeschoss_; }

private:
    void pruefen();
    void sichern();

    cad::CADWerkzeugController& controller_;
    QLineEdit* titel_;
    QLineEdit* gewerk_;
    QComboBox* status_;
    QLineEdit* von_;
    QLineEdit* bis_;
    ui::KelvoNumberField* x_;
    ui::KelvoNumberField* y_;
    QLabel* ohneGeschoss_;
    QPushButton* speichern_;
};

class BaustellenSektion : public DockListenSektion {
    Q_OBJECT
public:
    // The controller must outlive the view.
    explicit BaustellenSektion(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    // The open add sheet, or null.
    BaustelleBlatt* blatt() const { return blatt_; }
    void blattOeffnen();
    void aktualisieren() override;

private:
    QPointer<BaustelleBlatt> blatt_;
};

} // namespace kelvo::app
