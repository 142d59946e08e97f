#include "KelvoCADAppLib/editor/DreiDArbeitsbereichView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/editor/CADPlatzhalterAnsicht.hpp"
#include "KelvoCADAppLib/view3d/DreiDView.hpp"

#include <QVBoxLayout>

namespace kelvo::app {

DreiDArbeitsbereichView::DreiDArbeitsbereichView(std::shared_ptr<cad::CADWerkzeugController> controller,
                                                 QWidget* parent)
    : QWidget(parent)
    , controller_(std::move(controller)) {
    setObjectName(QStringLiteral("DreiDArbeitsbereichView"));
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    if (CADPlatzhalterAnsicht::mitOpenGL()) {
        // The controller is dereferenced here, so it must not be null on a platform with OpenGL.
        dreiD_ = new DreiDView(*controller_, this);
        stapel->addWidget(dreiD_);
    } else {
        stapel->addWidget(
            new CADPlatzhalterAnsicht(QStringLiteral("DreiDView"), "cad.viewport3d.titel", this));
    }
}

} // namespace kelvo::app
