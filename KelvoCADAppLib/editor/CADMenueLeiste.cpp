/*
 * Builds a window's menu bar by creating command objects as children of one per-window object and
 * letting them fill the menus in display order. The constructor does the whole assembly; the
 * keymap commands must exist before the File and Edit menus are filled, because those take Close,
 * Undo and Redo from them. The standard Help menu draws on a process-wide list of actions shared
 * by the windows that use it. Afterwards an event filter on the application watches for language
 * changes and retitles the menus.
 */
#include "KelvoCADAppLib/editor/CADMenueLeiste.hpp"

#include "KelvoCADAppLib/editor/CADAnsichtCommands.hpp"
#include "KelvoCADAppLib/editor/CADBearbeitenMenueInhalt.hpp"
#include "KelvoCADAppLib/editor/CADBedienfelderState.hpp"
#include "KelvoCADAppLib/editor/CADDateiCommands.hpp"
#include "KelvoCADAppLib/state/CADAppDelegate.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/CADAendernMenue.hpp"
#include "KelvoCADAppLib/tools/CADZeichnenMenue.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoCADAppLib/window/CADFensterAktionen.hpp"
#include "KelvoUI/qt/brand/KelvoAboutWindow.hpp"
#include "KelvoUI/qt/brand/KelvoHilfeFenster.hpp"
#include "KelvoUI/qt/canvas/KelvoZoomCommands.hpp"
#include "KelvoUI/qt/keymaps/KelvoKeymapCommands.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/palettes/KelvoViewCommands.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/update/KelvoUpdateCommands.hpp"
#include "KelvoUI/qt/windows/KelvoFensterBefehle.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <vector>

namespace kelvo::app {

namespace {

// Set by updatesAnbieten and not reset here. A Help menu takes over the action list while it is
// being filled, so the flag takes effect for menu bars built after it is set.
bool updatesAngeboten = false;

// About, Help and the update entries exist once per process and stand in every window's Help menu:
// the Help keys are application-wide, and building the update entries starts the launch check.
const std::vector<QAction*>& hilfeAktionen() {
    // The holder is a child of the application object and dies with it. The QPointer then reads
    // null, and the next call clears the list of dead pointers and makes About and Help anew.
    static QPointer<QObject> halter;
    static std::vector<QAction*> aktionen;
    static bool mitUpdates = false;
    // Both conditions matter: a live holder with the flag unchanged returns the finished list,
    // while a flag set since the last call gets past this line and appends the update entries to
    // the existing About and Help.
    if (halter && mitUpdates == updatesAngeboten) return aktionen;
    const auto identity = ui::AppIdentity::cad();
    if (!halter) {
        aktionen.clear();
        halter = new QObject(QCoreApplication::instance());
        aktionen.push_back(ui::KelvoAboutCommands{identity}.aboutAktion(halter));
        aktionen.push_back(ui::KelvoHilfeCommands{identity}.hilfeAktion(halter));
    }
    if (updatesAngeboten && !mitUpdates) {
        auto* trenner = new QAction(halter);
        trenner->setSeparator(true);
        aktionen.push_back(trenner);
        QMenu vorlage;
        ui::KelvoUpdateCommands{identity}.einfuegen(&vorlage);
        for (QAction* a : vorlage.actions()) {
            // vorlage lives on the stack and deletes its child actions with it; the new parent
            // lets them outlive this block.
            a->setParent(halter);
            aktionen.push_back(a);
        }
    }
    mitUpdates = updatesAngeboten;
    return aktionen;
}

void standardHilfe(QMenu& menue) {
    for (QAction* a : hilfeAktionen())
        menue.addAction(a);
}

} // namespace

CADMenueLeiste& CADMenueLeiste::installieren(QMainWindow& fenster, CADAppState& ablage, Dienste dienste) {
    // Deleting the old object first leaves the window with a single direct child of this type, so
    // von() can't return a stale one.
    if (auto* alt = von(fenster)) delete alt;
    return *new CADMenueLeiste(fenster, ablage, std::move(dienste));
}

CADMenueLeiste& CADMenueLeiste::installieren(QMainWindow& fenster, CADAppState& ablage) {
    return installieren(fenster, ablage, Dienste{});
}

CADMenueLeiste* CADMenueLeiste::von(const QMainWindow& fenster) {
    // The constructor makes the window the parent, so direct children are enough, and menu bars of
    // windows nested deeper aren't picked up.
    return fenster.findChild<CADMenueLeiste*>(QString(), Qt::FindDirectChildrenOnly);
}

void CADMenueLeiste::updatesAnbieten() {
    updatesAngeboten = true;
}

void CADMenueLeiste::standardBeenden() {
    // The questions were asked here; ending the loop directly keeps the windows from asking again.
    if (CADAppDelegate::darfBeenden()) QCoreApplication::exit(0);
}

CADMenueLeiste::CADMenueLeiste(QMainWindow& fenster, CADAppState& ablage, Dienste dienste)
    : QObject(&fenster)
    , bedienfelder_(&CADBedienfelderState::fuer(fenster)) {
    // May still be null when no manager is active; keymapBefehle_ then stays null, and the code
    // below tests it before use.
    ui::KeymapManager* keymap = dienste.keymap ? dienste.keymap : ui::KeymapManager::aktiv();
    ui::KelvoWindowActions* aktionen = dienste.aktionen;
    if (!aktionen) {
        eigeneAktionen_ = std::make_unique<CADFensterAktionen>(ablage);
        aktionen = eigeneAktionen_.get();
    }

    leiste_ = new QMenuBar(&fenster);
    leiste_->setObjectName("cadMenueLeiste");
    datei_ = leiste_->addMenu(werkzeugText("menu.system.file"));
    datei_->setObjectName("menueDatei");
    bearbeiten_ = leiste_->addMenu(werkzeugText("cad.menu.bearbeiten"));
    bearbeiten_->setObjectName("menueBearbeiten");
    ansicht_ = leiste_->addMenu(werkzeugText("menu.system.view"));
    ansicht_->setObjectName("menueAnsicht");

    dateiBefehle_ = new CADDateiCommands(
        ablage, keymap, &fenster, dienste.beenden ? std::move(dienste.beenden) : &standardBeenden, this);
    bearbeitenBefehle_ = new CADBearbeitenMenueInhalt(ablage, keymap, &fenster, {}, this);
    ansichtBefehle_ = new CADAnsichtCommands(*bedienfelder_, ablage, &fenster, this);
    if (keymap) keymapBefehle_ = new ui::KelvoKeymapCommands(*keymap, aktionen, true, true, this);

    // File: Close before Save; Quit ends it.
    dateiBefehle_->fuelleDateiMenue(*datei_, keymapBefehle_ ? keymapBefehle_->close() : nullptr);
    if (keymapBefehle_) {
        for (QAction* a : {keymapBefehle_->close(), keymapBefehle_->undo(), keymapBefehle_->redo()})
            if (a) fenster.addAction(a);
    }

    // Edit: Undo and Redo, the pasteboard group, then Settings at the end.
    if (keymapBefehle_) keymapBefehle_->fuelleBearbeitenMenue(*bearbeiten_);
    bearbeitenBefehle_->fuelleBearbeitenMenue(*bearbeiten_);
    bearbeiten_->addSeparator();
    bearbeiten_->addAction(dateiBefehle_->einstellungen());

    // View: zoom, the panels, then the CAD switches.
    zoom_ = new ui::KelvoZoomCommands(keymap);
    // Made without a parent, so it is tied to this object here and is deleted with it.
    zoom_->setParent(this);
    // Their keys work without a visible menu.
    fenster.addActions({zoom_->zoomIn(), zoom_->zoomOut(), zoom_->zoomFit(), zoom_->zoomReset()});
    zoom_->fuelleAnsichtMenue(*ansicht_);
    // No workspace submenu after the panels: this program reaches its workspaces through the
    // header's picker alone.
    ui::KelvoViewCommands::Optionen optionen;
    optionen.keymap = keymap;
    optionen.fenster = &fenster;
    panels_ = new ui::KelvoViewCommands(ui::KelvoPanelState::shared(), optionen, this);
    ansicht_->addMenu(panels_->panelsMenu());
    ansichtBefehle_->fuelleAnsichtMenue(*ansicht_);

    zeichnen_ = new CADZeichnenCommands(ablage, leiste_);
    leiste_->addMenu(zeichnen_);

    // Window: the window-set commands; this platform adds no arrangement items of its own after them.
    fenster_ = leiste_->addMenu(werkzeugText("menu.system.window"));
    fenster_->setObjectName("menueFenster");
    fensterBefehle_ = new ui::KelvoFensterBefehle(ui::KelvoFensterSatz::shared(), this);
    fensterBefehle_->fuelle(fenster_);

    hilfe_ = leiste_->addMenu(werkzeugText("cad.menu.hilfe"));
    hilfe_->setObjectName("menueHilfe");
    // A supplied callback fills the menu alone: the shared list isn't touched, so this window
    // doesn't cause the update entries to be built.
    if (dienste.hilfe)
        dienste.hilfe(*hilfe_);
    else
        standardHilfe(*hilfe_);

    fenster.setMenuBar(leiste_);
    // The menus' titles are set here only; the application's language change brings the new ones.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

bool CADMenueLeiste::eventFilter(QObject* objekt, QEvent* event) {
    // A filter on the application sees events for objects throughout the program, so the receiver
    // is checked too; otherwise one language change would retitle the menus once per notified
    // widget. The event is passed on, not consumed.
    if (objekt == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) betiteln();
    return QObject::eventFilter(objekt, event);
}

void CADMenueLeiste::betiteln() {
    datei_->setTitle(werkzeugText("menu.system.file"));
    bearbeiten_->setTitle(werkzeugText("cad.menu.bearbeiten"));
    ansicht_->setTitle(werkzeugText("menu.system.view"));
    zeichnen_->setTitle(werkzeugText("cad.menu.zeichnen"));
    zeichnen_->aendernMenue()->setTitle(werkzeugText("cad.menu.aendern"));
    fenster_->setTitle(werkzeugText("menu.system.window"));
    hilfe_->setTitle(werkzeugText("cad.menu.hilfe"));
}

// Qt deletes child objects in the base class destructor, which runs after the members are gone.
// Without the explicit delete, keymapBefehle_ would outlive eigeneAktionen_, whose address it may
// have been given. Deleting null is allowed, so a window without a keymap needs no test.
CADMenueLeiste::~CADMenueLeiste() {
    // Before the window actions it may observe.
    delete keymapBefehle_;
}

} // namespace kelvo::app
