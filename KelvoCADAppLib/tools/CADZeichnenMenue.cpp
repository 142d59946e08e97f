#include "KelvoCADAppLib/tools/CADZeichnenMenue.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/CADAendernMenue.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

namespace kelvo::app {

using cad::CADWerkzeugController;
using cad::Werkzeug;

bool CADZeichnenMenue::haken(Werkzeug werkzeug, const CADWerkzeugController& controller) {
    return controller.aktivesWerkzeug() == werkzeug;
}

void CADZeichnenMenue::hakenSchreiben(Werkzeug werkzeug, CADWerkzeugController& controller) {
    controller.aktivesWerkzeug.setze(werkzeug);
}

namespace {
std::shared_ptr<CADWerkzeugController> aktiverController(const CADAppState* ablage) {
    if (!ablage || !ablage->aktiv()) return nullptr;
    return ablage->aktiv()->ablage().controller();
}
} // namespace

CADZeichnenCommands::CADZeichnenCommands(CADAppState& ablage, QWidget* parent)
    : QMenu(werkzeugText("cad.menu.zeichnen"), parent)
    , ablage_(&ablage) {
    setObjectName(QStringLiteral("cad.menu.zeichnen"));
    aendern_ = new CADAendernMenue(aktiverController(&ablage), cad::CADAenderWerkzeug::tabelle(), this);
    connect(this, &QMenu::aboutToShow, this, &CADZeichnenCommands::aufbauen);
    aufbauen();
}

void CADZeichnenCommands::aufbauen() {
    clear();
    const auto c = aktiverController(ablage_);
    const auto eintrag = [this, &c](Werkzeug w) {
        QAction* a = addAction(QString::fromStdString(cad::anzeigeName(w)));
        a->setObjectName(QString::fromStdString(std::string(cad::text(w))));
        a->setCheckable(true);
        a->setChecked(c && CADZeichnenMenue::haken(w, *c));
        connect(a, &QAction::triggered, this, [c, w] {
            if (c) CADZeichnenMenue::hakenSchreiben(w, *c);
        });
    };
    eintrag(Werkzeug::auswahl);
    addSeparator();
    for (const Werkzeug w : CADZeichnenMenue::zeichnen)
        eintrag(w);
    addSeparator();
    QAction* raeume = addAction(werkzeugText("s29j.cad.raumAusWaenden"));
    raeume->setObjectName(QStringLiteral("s29j.cad.raumAusWaenden"));
    connect(raeume, &QAction::triggered, this, [c] {
        if (c) c->raeumeAusWaendenErzeugenMitMeldung();
    });
    addSeparator();
    aendern_->setController(c);
    addMenu(aendern_);
}

} // namespace kelvo::app
