/*
 * Provides one palette action per window and finds the canvas it acts on. The action is stored
 * among the window's own actions under a fixed object name, which is how later calls find it. The
 * target canvas is looked up anew on each trigger, so canvases may come and go after the action
 * was made.
 */
#include "KelvoCADAppLib/canvas/CADPalettenAktion.hpp"

#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <string>

namespace kelvo::app::CADPalettenAktion {

namespace {

QString aktionsName() {
    return QString::fromStdString(ui::Keymap::CommonActions::commandPalette().id());
}

} // namespace

ZeichenflaecheView* aktiveZeichenflaeche(QWidget* fenster) {
    if (!fenster) return nullptr;
    const QWidget* fokus = QApplication::focusWidget();
    ZeichenflaecheView* erste = nullptr;
    // The loop cannot stop at the first visible canvas, since a later one may hold the focus.
    // Focus in a child widget of a canvas counts as well.
    for (ZeichenflaecheView* canvas : fenster->findChildren<ZeichenflaecheView*>()) {
        if (!canvas->isVisible()) continue;
        if (fokus && (canvas == fokus || canvas->isAncestorOf(fokus))) return canvas;
        if (!erste) erste = canvas;
    }
    return erste;
}

// The window must not be null. On a later call the existing action is returned before keymap is
// read, so only the first call's keymap takes effect.
QAction* fuer(QWidget* fenster, ui::KeymapManager* keymap) {
    const QString name = aktionsName();
    for (QAction* a : fenster->actions())
        if (a->objectName() == name) return a;
    auto* aktion = new QAction(QString::fromStdString(ui::L10n::resolve("palette.menu")), fenster);
    aktion->setObjectName(name);
    aktion->setToolTip(werkzeugText("cad.palette.hinweis"));
    // With the window as context the connection ends with it, and a cleared QPointer gives a null
    // window, for which no canvas is found.
    QObject::connect(aktion, &QAction::triggered, fenster, [f = QPointer<QWidget>(fenster)] {
        if (ZeichenflaecheView* canvas = aktiveZeichenflaeche(f)) canvas->paletteOeffnen();
    });
    // Adding the action ties its shortcut to the window and lets the search above find it next
    // time.
    fenster->addAction(aktion);
    ui::KelvoKuerzelVergabe::shared().registriere(*aktion, name.toStdString(), keymap, {},
                                                  ui::KeyboardShortcut("k", {ui::ModifierFlags::command}));
    return aktion;
}

} // namespace kelvo::app::CADPalettenAktion
