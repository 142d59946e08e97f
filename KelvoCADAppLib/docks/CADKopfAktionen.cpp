/*
 * Fills the header's strip and fills it again when the controller, the window state or the
 * language changes. headerItems() produces a snapshot with titles and enabled states fixed at that
 * moment, and aktualisieren() replaces the whole set with a new one. Undo and redo call the
 * controller directly, render and share go through the command dispatch, and settings opens its
 * sheet through the app state.
 */
#include "KelvoCADAppLib/docks/CADKopfAktionen.hpp"

#include "KelvoCAD/commands/CADAppBefehl.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QMetaObject>

namespace kelvo::app {

std::vector<ui::OverflowToolbarItem> CADKopfAktionen::headerItems(CADAppState& ablage,
                                                                  cad::CADWerkzeugController& controller) {
    // The actions copy these pointers, so they do not depend on the parameters after the return.
    auto* a = &ablage;
    auto* c = &controller;
    // Whether undo and redo are possible is read once here: after the first undoable step the undo
    // button becomes active when the items are built again.
    return {
        {"undo", werkzeugText("cad.toolbar.rueckgaengig"), ui::KelvoGlyph::arrowCounterClockwise,
         controller.kannRueckgaengig(), [c] { c->rueckgaengig(); }},
        {"redo", werkzeugText("cad.toolbar.wiederholen"), ui::KelvoGlyph::arrowClockwise,
         controller.kannWiederholen(), [c] { c->wiederholen(); }},
        {"render", werkzeugText("cad.shell.rendern"), ui::KelvoGlyph::rendern, true,
         [a] { a->befehlDispatch().ausfuehren(cad::CADAppBefehl::blenderRender); }},
        {"share", werkzeugText("cad.shell.teilen"), ui::KelvoGlyph::export_, true,
         [a] { a->befehlDispatch().ausfuehren(cad::CADAppBefehl::exportieren); }},
        {"settings", werkzeugText("menu.settings"), ui::KelvoGlyph::gearSix, true,
         [a] { a->setzeZeigen(CADAppState::Blatt::einstellungen, true); }},
    };
}

CADKopfAktionen::CADKopfAktionen(CADAppState& ablage, cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , ablage_(ablage)
    , controller_(controller)
    , leiste_(new ui::OverflowToolbar(headerItems(ablage, controller), this)) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(leiste_);
    // Both announce before they change, so the strip is built a turn later, from the new state.
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        QMetaObject::invokeMethod(this, &CADKopfAktionen::aktualisieren, Qt::QueuedConnection);
    });
    // The queued type is needed: a direct call would build the items from the state before the
    // change.
    connect(&ablage_, &CADAppState::wirdGeaendert, this, &CADKopfAktionen::aktualisieren,
            Qt::QueuedConnection);
}

void CADKopfAktionen::aktualisieren() {
    leiste_->setItems(headerItems(ablage_, controller_));
}

void CADKopfAktionen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The titles are looked up when the items are built.
    if (event->type() == QEvent::LanguageChange) aktualisieren();
}

} // namespace kelvo::app
