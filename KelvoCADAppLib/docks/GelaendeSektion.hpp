// The terrain panel: every terrain of the document with its point count and delete, and a sheet that
// adds a rectangle with a height at each of its four corners.
#pragma once

#include "KelvoCADAppLib/docks/DockBlatt.hpp"
#include "KelvoCADAppLib/docks/DockListenSektion.hpp"

#include <array>

class QLineEdit;

namespace kelvo::ui {
class KelvoNumberField;
}

namespace kelvo::app {

// The add sheet; its defaults are a flat 10 m square with its first corner at the origin.
class GelaendeBlatt : public DockBlatt {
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
    void pruefen() override;

private:
    void sichern() override;

    QLineEdit* name_;
    ui::KelvoNumberField* x_;
    ui::KelvoNumberField* y_;
    ui::KelvoNumberField* breite_;
    ui::KelvoNumberField* tiefe_;
    std::array<ui::KelvoNumberField*, 4> hoehen_{};
};

class GelaendeSektion : public DockListenSektionMitBlatt<GelaendeBlatt> {
    Q_OBJECT
public:
    // The controller must outlive the view.
    explicit GelaendeSektion(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    void aktualisieren() override;
};

} // namespace kelvo::app
