// The palette's selection bound to an editing controller: the id the palette and the tool keys
// write goes through the selection rule into the controller, and the id they read always follows the
// controller, so a group id or an id that names nothing never sticks.
#pragma once

#include "KelvoUI/qt/palettes/ToolSelection.hpp"

#include <QObject>
#include <QPointer>

#include <memory>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADControllerBruecke;

class CADWerkzeugWahl : public QObject {
    Q_OBJECT
public:
    explicit CADWerkzeugWahl(std::shared_ptr<cad::CADWerkzeugController> controller,
                             QObject* parent = nullptr);
    ~CADWerkzeugWahl() override;

    ui::ToolSelection& selection() { return selection_; }
    const std::shared_ptr<cad::CADWerkzeugController>& controller() const { return controller_; }
    // Another session's controller: the selection follows it from now on.
    void setController(std::shared_ptr<cad::CADWerkzeugController> controller);

    // Sets the selection's id to the controller's, without writing the controller.
    void abgleichen();

signals:
    // After every published change of the controller, one event-loop turn later.
    void controllerGeaendert();

private:
    void geschrieben(const std::string& id);

    std::shared_ptr<cad::CADWerkzeugController> controller_;
    ui::ToolSelection selection_;
    QPointer<CADControllerBruecke> bruecke_;
    bool gleicheAb_ = false;
};

} // namespace kelvo::app
