/*
 * Builds the modify menu from a table of tools and reads the check marks from the controller. The
 * constructor, setController and every aboutToShow run the same full rebuild, so no row is updated
 * in place. Grouped rows pass their table row to the controller, while the ungrouped ones below
 * the separator leave both check mark and action to CADZeichnenMenue.
 */
#include "KelvoCADAppLib/tools/CADAendernMenue.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADAenderKatalog.hpp"
#include "KelvoCADAppLib/tools/CADZeichnenMenue.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

namespace kelvo::app {

using cad::CADAenderWerkzeug;
using cad::CADWerkzeugController;

CADAendernMenue::CADAendernMenue(std::shared_ptr<CADWerkzeugController> controller,
                                 std::vector<CADAenderWerkzeug> tabelle, QWidget* parent)
    : QMenu(werkzeugText("cad.menu.aendern"), parent)
    , controller_(std::move(controller))
    , tabelle_(std::move(tabelle)) {
    setObjectName(QStringLiteral("cad.menu.aendern"));
    connect(this, &QMenu::aboutToShow, this, &CADAendernMenue::aufbauen);
    aufbauen();
}

void CADAendernMenue::setController(std::shared_ptr<CADWerkzeugController> controller) {
    controller_ = std::move(controller);
    aufbauen();
}

bool CADAendernMenue::haken(const CADAenderWerkzeug& zeile, const CADWerkzeugController& controller) {
    // A row bound to a tool is judged by the active tool alone; only a row without one is compared
    // with the running modify operation.
    if (zeile.werkzeug) return controller.aktivesWerkzeug() == *zeile.werkzeug;
    return controller.aktiveAenderung() == zeile;
}

void CADAendernMenue::aufbauen() {
    // The entries go first, so the menu no longer lists the submenus when they are deleted below.
    clear();
    // The group menus are this menu's children, not owned by their actions.
    for (QMenu* g : gruppen_)
        delete g;
    gruppen_.clear();
    // Each action keeps its own shared reference to this controller, so a new controller needs the
    // rebuild in setController. Without a controller the rows still appear, unchecked and without
    // effect.
    const auto c = controller_;
    for (const auto& [gruppe, zeilen] : cad::CADAenderKatalog::gruppiert(tabelle_)) {
        auto* menue = new QMenu(QString::fromStdString(cad::CADAenderKatalog::name(gruppe)), this);
        menue->setObjectName(QString::fromStdString(cad::CADAenderKatalog::gruppenSchluessel(gruppe)));
        gruppen_.push_back(menue);
        addMenu(menue);
        for (const auto& zeile : zeilen) {
            QAction* a = menue->addAction(QString::fromStdString(cad::CADAenderKatalog::name(zeile)));
            a->setObjectName(QString::fromStdString(cad::CADAenderKatalog::nameSchluessel(zeile)));
            a->setCheckable(true);
            a->setChecked(c && haken(zeile, *c));
            connect(a, &QAction::triggered, this, [c, zeile] {
                if (c) c->waehle(zeile);
            });
        }
    }
    addSeparator();
    for (const cad::Werkzeug w : CADZeichnenMenue::aendernOhneGruppe) {
        QAction* a = addAction(QString::fromStdString(cad::anzeigeName(w)));
        a->setObjectName(QString::fromStdString(cad::anzeigeSchluessel(w)));
        a->setCheckable(true);
        a->setChecked(c && CADZeichnenMenue::haken(w, *c));
        connect(a, &QAction::triggered, this, [c, w] {
            if (c) CADZeichnenMenue::hakenSchreiben(w, *c);
        });
    }
}

} // namespace kelvo::app
