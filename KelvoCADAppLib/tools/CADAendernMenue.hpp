// The Modify menu: one submenu per modify group with a checkable row per modify tool, a separator,
// then copy and delete. Rebuilt whenever it is about to show, so check marks follow the controller.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugTypen.hpp"

#include <QMenu>

#include <memory>
#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADAendernMenue : public QMenu {
    Q_OBJECT
public:
    CADAendernMenue(std::shared_ptr<cad::CADWerkzeugController> controller,
                    std::vector<cad::CADAenderWerkzeug> tabelle, QWidget* parent = nullptr);

    void setController(std::shared_ptr<cad::CADWerkzeugController> controller);
    // Fills the menu from the controller as it is now.
    void aufbauen();

    // A row carries the check mark: a tool row while its tool is active, any other while it is the
    // active modify tool.
    static bool haken(const cad::CADAenderWerkzeug& zeile, const cad::CADWerkzeugController& controller);

private:
    std::shared_ptr<cad::CADWerkzeugController> controller_;
    std::vector<cad::CADAenderWerkzeug> tabelle_;
    std::vector<QMenu*> gruppen_;
};

} // namespace kelvo::app
