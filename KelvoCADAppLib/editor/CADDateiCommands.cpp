/*
 * Creates the File menu's actions once, in the constructor, and connects them to the window state;
 * fuelleDateiMenue later only arranges these same actions in a menu. Most choices travel as a
 * CADAppBefehl through the dispatch of the state, while Save As, body insertion, settings and
 * recent files call the state directly. Handlers that use the state test ablage_ first, since it
 * turns null once the state is destroyed. Signals of the state lead to aktualisieren, which
 * decides whether Save is enabled.
 */
#include "KelvoCADAppLib/editor/CADDateiCommands.hpp"

#include "KelvoCAD/commands/CADAppBefehl.hpp"
#include "KelvoCADAppLib/editor/CADMenueKuerzel.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoPreferences/qt/RecentDocumentsMenu.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

namespace kelvo::app {

namespace {

using C = ui::Keymap::CommonActions;
using M = ui::ModifierFlags;

// The action gets neither key nor handler here; the constructor adds both. `schluessel` is a text
// key that werkzeugText resolves, not the visible title.
QAction* eintrag(const std::string& schluessel, const QString& name, QObject* besitzer) {
    auto* a = new QAction(werkzeugText(schluessel), besitzer);
    a->setObjectName(name);
    return a;
}

// The fixed keys of the application commands; the others have none.
std::optional<ui::KeyboardShortcut> befehlsTaste(cad::CADMenueBefehl befehl) {
    // An empty result makes the constructor skip CADMenueKuerzel::fest, so a new command without a
    // case here still gets its menu item, just no key.
    switch (befehl) {
    case cad::CADMenueBefehl::planExportieren:
        return ui::KeyboardShortcut("e", {M::command});
    case cad::CADMenueBefehl::drucken:
        return ui::KeyboardShortcut("p", {M::command});
    case cad::CADMenueBefehl::raumbuch:
        return ui::KeyboardShortcut("r", {M::command});
    default:
        return std::nullopt;
    }
}

// The size has to match the list: an extra pair does not compile, but a missing one would leave a
// null text pointer, from which eintrag's std::string must not be built.
constexpr std::array<std::pair<cad::CADKoerper::Art, const char*>, 5> koerperArten{{
    {cad::CADKoerper::Art::quader, "cad.menu.koerperEinfuegen.quader"},
    {cad::CADKoerper::Art::zylinder, "cad.menu.koerperEinfuegen.zylinder"},
    {cad::CADKoerper::Art::extrusion, "cad.menu.koerperEinfuegen.extrusion"},
    {cad::CADKoerper::Art::revolve, "cad.menu.koerperEinfuegen.revolve"},
    {cad::CADKoerper::Art::sweep, "cad.menu.koerperEinfuegen.sweep"},
}};

} // namespace

CADDateiCommands::CADDateiCommands(CADAppState& ablage, ui::KeymapManager* keymap, QWidget* fenster,
                                   std::function<void()> beenden, QObject* parent)
    : QObject(parent)
    , ablage_(&ablage) {
    // The dispatch is read when chosen: the window state may install new actions meanwhile.
    const auto befehl = [this](cad::CADAppBefehl b) {
        // The handler copies `this` and `b`, so it stays usable after the local `befehl` has gone
        // out of scope at the end of the constructor.
        return [this, b] {
            if (!ablage_) return;
            const cad::CADBefehlsDispatch dispatch = ablage_->befehlDispatch();
            dispatch.ausfuehren(b);
        };
    };

    neu_ = eintrag("menu.new", "dateiNeu", this);
    CADMenueKuerzel::keymap(*neu_, C::newDocument().id(), keymap);
    connect(neu_, &QAction::triggered, this, befehl(cad::CADAppBefehl::neu));
    oeffnen_ = eintrag("menu.open", "dateiOeffnen", this);
    CADMenueKuerzel::keymap(*oeffnen_, C::openDocument().id(), keymap);
    connect(oeffnen_, &QAction::triggered, this, befehl(cad::CADAppBefehl::oeffnen));
    // Import is Open under another name: the open road tells the formats apart.
    importieren_ = eintrag("cad.menu.importieren", "dateiImportieren", this);
    connect(importieren_, &QAction::triggered, this, befehl(cad::CADAppBefehl::oeffnen));

    // The framework's own text leaves this menu to other applications, but the File menu's layout
    // names it between Import and Save; the menu bar owns its items, so it stays.
    if (auto* store = ablage.preferences()) {
        // A list set in the state takes precedence over the shared system list. The choice is made
        // once, here; a later change of systemZuletzt does not reach this menu.
        auto& system =
            ablage.systemZuletzt ? *ablage.systemZuletzt : preferences::SystemRecentDocuments::standard();
        zuletzt_ = new preferences::RecentDocumentsMenu(
            *store,
            [this](const std::filesystem::path& url) {
                if (ablage_) ablage_->oeffneExternesDokument(url);
            },
            fenster, system);
        zuletzt_->setTitle(werkzeugText("menu.openRecent"));
    }

    sichern_ = eintrag("menu.save", "dateiSichern", this);
    CADMenueKuerzel::keymap(*sichern_, C::saveDocument().id(), keymap);
    connect(sichern_, &QAction::triggered, this, [this, sichern = befehl(cad::CADAppBefehl::sichern)] {
        // A key may reach the action in the turn between a change and the refresh of its state.
        if (ablage_ && sichernMoeglich(*ablage_)) sichern();
    });
    sichernUnter_ = eintrag("menu.saveAs", "dateiSichernUnter", this);
    CADMenueKuerzel::fest(*sichernUnter_, "cadmenue.sichernUnter",
                          ui::KeyboardShortcut("s", {M::command | M::shift}));
    // Save As has no enabled rule of its own: it stays available for an unchanged document, where
    // Save may be disabled.
    connect(sichernUnter_, &QAction::triggered, this, [this] {
        if (ablage_) ablage_->sichernUnter();
    });

    // The enumeration drives the items, so its order is the order in befehle_ and in the menu. The
    // text of a command also forms its object name and its key id: a text "x" gives "datei_x" and
    // "cadmenue.x", so renaming it changes both.
    for (const auto b : cad::alleFaelle<cad::CADMenueBefehl>()) {
        const std::string name(cad::text(b));
        auto* a = eintrag(cad::CADMenueBefehlWerte::titelSchluessel(b),
                          QString::fromStdString("datei_" + name), this);
        if (const auto taste = befehlsTaste(b)) CADMenueKuerzel::fest(*a, "cadmenue." + name, *taste);
        connect(a, &QAction::triggered, this, befehl(cad::CADMenueBefehlWerte::befehl(b)));
        befehle_.push_back(a);
    }

    koerper_ = new QMenu(werkzeugText("cad.menu.koerperEinfuegen"), fenster);
    koerper_->setObjectName("dateiKoerperEinfuegen");
    for (const auto& [art, schluessel] : koerperArten) {
        auto* a = eintrag(schluessel, QString::fromStdString("koerper_" + std::string(cad::text(art))), this);
        // `art = art` copies the kind into the handler, which runs long after the loop variable is
        // gone.
        connect(a, &QAction::triggered, this, [this, art = art] {
            if (ablage_) ablage_->grundKoerperEinfuegen(art);
        });
        koerper_->addAction(a);
    }

    einstellungen_ = eintrag("menu.settings", "einstellungen", this);
    // The role lets Qt move the item into the application menu on macOS, whatever menu it was
    // added to. fuelleDateiMenue does not add it; other code gets it through einstellungen().
    einstellungen_->setMenuRole(QAction::PreferencesRole);
    CADMenueKuerzel::fest(*einstellungen_, "cadmenue.einstellungen", ui::KeyboardShortcut(",", {M::command}));
    connect(einstellungen_, &QAction::triggered, this, [this] {
        if (ablage_) ablage_->setzeZeigen(CADAppState::Blatt::einstellungen, true);
    });

    beenden_ = eintrag("cad.menu.beenden", "beenden", this);
    beenden_->setMenuRole(QAction::QuitRole);
    CADMenueKuerzel::fest(*beenden_, "cadmenue.beenden", ui::KeyboardShortcut("q", {M::command}));
    // The callback may be empty, and calling an empty std::function throws, hence the test.
    connect(beenden_, &QAction::triggered, this, [beenden = std::move(beenden)] {
        if (beenden) beenden();
    });

    // Import and the body items are left out because they have no key to keep alive. Without a
    // window, the actions are reachable only through the menus they are added to.
    if (fenster) {
        fenster->addActions({neu_, oeffnen_, sichern_, sichernUnter_, einstellungen_, beenden_});
        for (QAction* a : befehle_)
            fenster->addAction(a);
    }

    connect(&ablage, &CADAppState::geaendertGeaendert, this, &CADDateiCommands::aktualisieren);
    connect(&ablage, &CADAppState::aktivGeaendert, this, &CADDateiCommands::aktualisieren);
    connect(&ablage, &CADAppState::sitzungenGeaendert, this, &CADDateiCommands::aktualisieren);
    // A save gives the session its file: announced before it is made, so read a turn later.
    connect(&ablage, &CADAppState::wirdGeaendert, this, &CADDateiCommands::spaeterAktualisieren);
    // Sets the first enabled state, as no signal has arrived yet; sichern_ must exist by now.
    aktualisieren();
}

CADDateiCommands::~CADDateiCommands() = default;

// Unchanged with a file gives false; unchanged without a file gives true, so an untouched new
// document can still be saved. With no active session `mitDatei` is false, and the result is true
// as well.
bool CADDateiCommands::sichernMoeglich(const CADAppState& ablage) {
    const bool mitDatei = ablage.aktiv() && ablage.aktiv()->dokumentURL.has_value();
    return ablage.geaendert() || !mitDatei;
}

void CADDateiCommands::fuelleDateiMenue(QMenu& menue, QAction* schliessen) {
    menue.addActions({neu_, oeffnen_, importieren_});
    if (zuletzt_) menue.addMenu(zuletzt_);
    menue.addSeparator();
    if (schliessen) menue.addAction(schliessen);
    menue.addActions({sichern_, sichernUnter_});
    menue.addSeparator();
    for (QAction* a : befehle_)
        menue.addAction(a);
    menue.addMenu(koerper_);
    menue.addSeparator();
    menue.addAction(beenden_);
    // Refreshes Save right before the menu appears, which also covers changes that none of the
    // connected signals announced.
    connect(&menue, &QMenu::aboutToShow, this, &CADDateiCommands::aktualisieren);
}

void CADDateiCommands::spaeterAktualisieren() {
    // Several announcements in one turn share one queued refresh.
    if (anstehend_) return;
    anstehend_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so that an announcement made from then on queues a new
            // one.
            anstehend_ = false;
            aktualisieren();
        },
        Qt::QueuedConnection);
}

void CADDateiCommands::aktualisieren() {
    // Once the state is gone, Save is disabled instead of reading through a null pointer.
    sichern_->setEnabled(ablage_ && sichernMoeglich(*ablage_));
}

} // namespace kelvo::app
