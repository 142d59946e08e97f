// The terrain panel: every terrain of the document with its point count and delete, and a sheet that
// adds a rectangle with a height at each of its four corners.
#pragma once

#include "KelvoCADAppLib/docks/DockListenSektion.hpp"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <array>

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

// The add sheet: built fresh at every opening, window-modal; Escape cancels, Return saves. Its
// defaults are a flat 10 m square with its first corner at the origin.
class GelaendeBlatt : public QDialog {
    Q_OBJECT
public:
    GelaendeBlatt(cad::CADWerkzeugController& controller, QWidget* parent);

    QLineEdit* name() const { return name_; }
    ui::KelvoNumberField* x() const { return x_; }
    ui::KelvoNumberField* y() const { return y_; }
    ui::KelvoNumberField* breite() const { return breite_; }
    ui::KelvoNumberField* tiefe() const { return tiefe_; }
    // h1 … h4: the corners (x, y), (x + breite, y), (x + breite, y + tiefe), (x, y + tiefe).
    ui::KelvoNumberField* hoehe(int ecke) const { return hoehen_.at(static_cast<std::size_t>(ecke)); }
    QPushButton* speichern() const { return speichern_; }
    void pruefen();

private:
    void sichern();

    cad::CADWerkzeugController& controller_;
    QLineEdit* name_;
    ui::KelvoNumberField* x_;
    ui::KelvoNumberField* y_;
    ui::KelvoNumberField* breite_;
    ui::KelvoNumberField* tiefe_;
    std::array<ui::KelvoNumberField*, 4> hoehen_{};
    QPushButton* speichern_;
};

class GelaendeSektion : public DockListenSektion {
    Q_OBJECT
public:
    // The controller must outlive the view.
    explicit GelaendeSektion(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    GelaendeBlatt* blatt() const { return blatt_; }
    void blattOeffnen();
    void aktualisieren() override;

private:
    QPointer<GelaendeBlatt> blatt_;
};

} // namespace kelvo::app
