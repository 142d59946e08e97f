#include "KelvoCADAppLib/tools/CADWerkzeugWahl.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/tools/CADToolPaletteInhalt.hpp"

namespace kelvo::app {

CADWerkzeugWahl::CADWerkzeugWahl(std::shared_ptr<cad::CADWerkzeugController> controller, QObject* parent)
    : QObject(parent) {
    connect(&selection_, &ui::ToolSelection::geschrieben, this, &CADWerkzeugWahl::geschrieben);
    setController(std::move(controller));
}

CADWerkzeugWahl::~CADWerkzeugWahl() {
    // The bridge watches the controller this object keeps alive; it goes first.
    delete bruecke_;
}

void CADWerkzeugWahl::setController(std::shared_ptr<cad::CADWerkzeugController> controller) {
    delete bruecke_;
    controller_ = std::move(controller);
    if (controller_) {
        bruecke_ = new CADControllerBruecke(*controller_, this);
        connect(bruecke_, &CADControllerBruecke::geaendert, this, [this] {
            abgleichen();
            emit controllerGeaendert();
        });
    }
    abgleichen();
    emit controllerGeaendert();
}

void CADWerkzeugWahl::abgleichen() {
    if (!controller_) return;
    const std::string id = CADToolPaletteInhalt::auswahl(*controller_);
    if (id == selection_.id()) return;
    gleicheAb_ = true;
    selection_.setId(id);
    gleicheAb_ = false;
}

void CADWerkzeugWahl::geschrieben(const std::string& id) {
    if (gleicheAb_ || !controller_) return;
    CADToolPaletteInhalt::schreibeAuswahl(*controller_, id);
    abgleichen();
}

} // namespace kelvo::app
