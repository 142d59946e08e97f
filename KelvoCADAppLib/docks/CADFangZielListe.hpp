// The nine switchable snap targets, one switch row each in a fixed order.
#pragma once

#include "KelvoCAD/geometry/CADFang.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QWidget>

#include <array>
#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoToggleRow;
}

namespace kelvo::app {

class CADFangZielListe : public QWidget {
    Q_OBJECT
public:
    // The constructor and aktualisieren() both walk this array, so it sets the order on screen and
    // which targets get a row. The size is written out and has to grow with a new entry.
    static constexpr std::array<cad::CADFang::Regel, 9> reihenfolge{
        cad::CADFang::Regel::bogenzentrum, cad::CADFang::Regel::quadrant,
        cad::CADFang::Regel::raumecke,     cad::CADFang::Regel::oeffnungsmitte,
        cad::CADFang::Regel::linienpunkt,  cad::CADFang::Regel::lot,
        cad::CADFang::Regel::tangente,     cad::CADFang::Regel::parallele,
        cad::CADFang::Regel::naechster};

    // The controller must outlive the list.
    explicit CADFangZielListe(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    const std::vector<ui::KelvoToggleRow*>& zeilen() const { return zeilen_; }
    // Sets the switches to the controller's present state; also runs after its announced changes.
    void aktualisieren();

private:
    cad::CADWerkzeugController& controller_;
    // Same order as reihenfolge; the rows are child widgets, deleted with the list.
    std::vector<ui::KelvoToggleRow*> zeilen_;
    // Kept as a member so that the subscription lasts beyond the constructor.
    reactive::Subscription abo_;
};

} // namespace kelvo::app
