#include "KelvoCADAppLib/app/KelvoCADApp.hpp"

#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoCADAppLib/app/CADEinzelInstanz.hpp"
#include "KelvoCADAppLib/app/CADHauptfenster.hpp"
#include "KelvoCADAppLib/editor/CADBedienfelderState.hpp"
#include "KelvoCADAppLib/editor/CADEditorView.hpp"
#include "KelvoCADAppLib/editor/CADMenueLeiste.hpp"
#include "KelvoCADAppLib/plan/PlanDruck.hpp"
#include "KelvoCADAppLib/sheets/CADDialogBlaetter.hpp"
#include "KelvoCADAppLib/state/CADAppDelegate.hpp"
#include "KelvoCADAppLib/state/CADAppStart.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/window/CADDock.hpp"
#include "KelvoCADAppLib/window/CADFensterAktionen.hpp"
#include "KelvoCADAppLib/window/CADStandardFragen.hpp"
#include "KelvoCADAppLib/window/ContentView.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/RecoveryStore.hpp"
#include "KelvoPreferences/ThemeManagerPreferences.hpp"
#include "KelvoPreferences/qt/QtAppearanceHost.hpp"
#include "KelvoReactiveKit/BackgroundWorker.hpp"
#include "KelvoUI/design/ThemeManager.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasSurface.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/KelvoHauptSchleife.hpp"
#include "KelvoUI/qt/shell/KelvoMenuTitel.hpp"
#include "KelvoUI/qt/shell/KelvoQtUebersetzung.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/windows/KelvoFensterAnsicht.hpp"
#include "KelvoUI/qt/windows/KelvoSperrHinweise.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUpdaterKit/KelvoUpdaterInstallation.hpp"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "KelvoDiagnosticsKit/ProtocolLog.hpp"

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoCAD/store/CADDokumentDienste.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app {

namespace fs = std::filesystem;

namespace {

// What the workers get at exit, leaving room within the two seconds for what follows.
constexpr std::chrono::milliseconds ausgangsFrist{1500};

// The desktop's services are optional: without a session bus there is no portal, no secret service
// and no desktop notification; the program runs on and says so once.
void meldeFehlendeDienste() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    bool busDa = bus && *bus;
    if (!busDa) {
        if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt) {
            struct stat st {};
            busDa = ::stat((fs::path(rt) / "bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
        }
    }
    if (!busDa)
        diagnostics::KelvoLog::shared().info(
            "Kein Sitzungsbus — Portal, Schlüsselbund und Mitteilungen entfallen");
}

} // namespace

KelvoCADApp::Aufruf KelvoCADApp::liesAufruf(const std::vector<std::string>& argumente) {
    Aufruf a;
    bool nurDateien = false;
    for (size_t i = 0; i < argumente.size(); ++i) {
        const std::string& arg = argumente[i];
        if (!nurDateien && arg == "--") {
            nurDateien = true;
            continue;
        }
        if (!nurDateien && arg == update::KelvoUpdater::nachInstallationOption) {
            const std::vector<std::string> paar{arg, i + 1 < argumente.size() ? argumente[i + 1] : ""};
            const auto pid = update::KelvoUpdater::vorgaengerAusArgumenten(paar);
            if (!pid) {
                a.fehler = arg;
                return a;
            }
            a.vorgaenger = static_cast<int>(*pid);
            ++i;
            continue;
        }
        if (!nurDateien && arg.size() > 1 && arg[0] == '-') {
            a.fehler = arg;
            return a;
        }
        if (!arg.empty()) a.dateien.emplace_back(arg);
    }
    return a;
}

KelvoCADApp::KelvoCADApp() {
    // Jobs that workers hand to the main queue (alerts, library answers, thumbnails) run in Qt's loop.
    ui::KelvoHauptSchleife::anbinden();
    // Without them a document another program holds would not open, unasked, and a blocked autosave
    // would pass unseen.
    ui::sperrHinweiseInstallieren();
    const std::string appID = ui::AppIdentity::cad().id;
    auto& defaults = platform::UserDefaults::standard();
    ui::KelvoPanelState::shared().configure(appID);
    ui::KelvoCanvasSurfaceState::shared().configure(appID);
    CADAppStart::altePanelSchalterUebernehmen(ui::PanelLayoutStore::shared(), defaults);
    ui::KelvoPanelDetachState::shared().configure(appID);
    workspaces_ = std::make_unique<ui::WorkspaceManager>(appID, defaults, std::vector<ui::Workspace>{},
                                                         nullptr, CADDock::belegung(), nullptr);
    workspaces_->applyActive();
    cad::CADResources::bundle();
    preferences_ = std::make_unique<preferences::PreferencesStore>(appID);
    CADAppStart::konfiguriereProtokoll(*preferences_);
    // Qt's own dialogs speak the interface language too, and follow it when it is switched.
    if (!ui::KelvoQtUebersetzung::installieren())
        diagnostics::KelvoLog::shared().warning(
            "Qt-Übersetzung fehlt", {{"language", ui::KelvoQtUebersetzung::sprache().toStdString()}});
    // The stored colour scheme over the desktop's (light without a portal); the CAD accent comes with
    // the first editor window that comes on screen.
    themen_ = preferences::makeThemeManager(*preferences_, std::make_shared<preferences::QtAppearanceHost>(),
                                            preferences::hauptschleife());
    keymap_ = std::make_unique<ui::KeymapManager>(appID, defaults);
    ablage_ =
        std::make_unique<CADAppState>(CADAppState::standardGedaechtnis(), nullptr, preferences_.get(), true);
    ablage_->fragen() = CADStandardFragen::fuer(*ablage_);
    // A big drawing is read while the window already answers.
    ablage_->nebenherLesen = [](const std::function<void()>& lesen) { lesen(); };
    CADAppStart::uebernimm(*preferences_, *ablage_);
    CADAppDelegate::zustand = ablage_.get();
    aktionen_ = std::make_unique<CADFensterAktionen>(*ablage_);
    CADMenueLeiste::updatesAnbieten();

    // Undo limit and autosave interval reach the main window at once; the logs follow the switch.
    QPointer<KelvoCADApp> selbst(this);
    auto letzte = std::make_shared<preferences::Preferences>(preferences_->global());
    einstellungsBeobachter_ =
        preferences_->globalPublisher().subscribe([selbst, letzte](const preferences::Preferences& neu) {
            if (!selbst) return;
            if (neu.undoLimit != letzte->undoLimit ||
                neu.autosaveIntervalMinutes != letzte->autosaveIntervalMinutes)
                CADAppStart::uebernimm(*selbst->preferences_, *selbst->ablage_);
            if (neu.diagnosticsEnabled != letzte->diagnosticsEnabled) {
                diagnostics::KelvoLog::shared().updateEnabled(neu.diagnosticsEnabled);
                diagnostics::ProtocolLog::shared().updateEnabled(neu.diagnosticsEnabled);
            }
            *letzte = neu;
        });

    // Observers hear of a change before it is made: the windows take the new theme a turn later.
    themenAbo_ = themen_->subscribe([selbst](ui::ThemeManager::Property) {
        QTimer::singleShot(0, selbst, [selbst] {
            if (selbst) selbst->themaAnwenden();
        });
    });

    ContentView::fensterOeffner = [selbst](const ui::KelvoFensterAnsicht& ansicht) {
        if (selbst) selbst->oeffneFenster(ansicht);
    };
    ContentView::hauptfensterZeigen = [selbst] {
        if (selbst) selbst->zeigeHauptfenster();
    };
    ContentView::editorBauer = [selbst](ContentView& ansicht) -> QWidget* {
        CADEditorView::Umgebung u;
        u.ablage = &ansicht.ablage();
        u.ansichtsart = &ansicht.ansichtsart();
        u.mitTabLeiste = !ansicht.istGeloest();
        QPointer<ContentView> wurzel(&ansicht);
        u.loesen = [wurzel](const UUID& sitzung) {
            if (wurzel) wurzel->loeseInEigenesFenster(sitzung);
        };
        u.workspaces = selbst ? selbst->workspaces_.get() : nullptr;
        u.themen = selbst ? selbst->themen_.get() : nullptr;
        auto* editor = new CADEditorView(std::move(u), &ansicht);
        // The window's view switches: rulers, the View menu's work-area wish, and the work area back.
        auto& schalter = CADBedienfelderState::fuer(*ansicht.window());
        editor->setzeLineale(schalter.lineale());
        editor->setzeArbeitsbereich(schalter.arbeitsbereich());
        QObject::connect(&schalter, &CADBedienfelderState::linealeGeaendert, editor,
                         &CADEditorView::setzeLineale);
        QObject::connect(&schalter, &CADBedienfelderState::arbeitsbereichWahlGeaendert, editor,
                         [editor, &schalter](std::optional<cad::CADArbeitsbereich> wahl) {
                             if (!wahl) return;
                             editor->setzeArbeitsbereich(*wahl);
                             schalter.setArbeitsbereichWahl(std::nullopt);
                         });
        QObject::connect(editor, &CADEditorView::arbeitsbereichGeaendert, &schalter,
                         &CADBedienfelderState::setArbeitsbereich);
        return editor;
    };
    // Every window's sheets, alerts and banner follow its own window state.
    ContentView::einrichten = [](ContentView& ansicht) {
        new CADDialogBlaetter(ansicht.ablage(), &ansicht);
        QPointer<QWidget> fenster(&ansicht);
        ansicht.ablage().schnelldruck = [fenster](cad::CADWerkzeugController& controller) {
            const auto& d = controller.dokument();
            PlanDruck::drucken(fenster, d, PlanDruck::druckEinstellungen(d));
        };
    };
}

KelvoCADApp::~KelvoCADApp() {
    themen_->unsubscribe(themenAbo_);
    ContentView::fensterOeffner = nullptr;
    ContentView::hauptfensterZeigen = nullptr;
    ContentView::editorBauer = nullptr;
    ContentView::einrichten = nullptr;
    hauptfenster_.reset();
    aktionen_.reset();
}

CADHauptfenster& KelvoCADApp::hauptfenster() {
    if (!hauptfenster_) {
        hauptfenster_ = std::make_unique<CADHauptfenster>(*ablage_);
        ui::setKelvoTheme(hauptfenster_.get(), themen_->theme());
    }
    return *hauptfenster_;
}

void KelvoCADApp::themaAnwenden() {
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster->parentWidget() == nullptr) ui::setKelvoTheme(fenster, themen_->theme());
}

void KelvoCADApp::zeigeHauptfenster() {
    hauptfenster().zeigeVorn();
}

void KelvoCADApp::oeffneFenster(const ui::KelvoFensterAnsicht& ansicht) {
    oeffneDokumentFenster(*ablage_, ansicht, preferences_.get());
    themaAnwenden();
}

int KelvoCADApp::ausfuehren(int argc, char** argv) {
    return ausfuehren(argc, argv, {});
}

int KelvoCADApp::ausfuehren(int argc, char** argv, std::function<void(KelvoCADApp&)> gestartet) {
    QApplication qapp(argc, argv);
    // From the first bundle registration on, the File and View menu titles follow the localisation.
    ui::KelvoMenuTitel::anbinden();
    cad::installiereDokumentDienste();
    cad::CADMeshReferenzAnbindung::alsStandardAnbinden();
    QApplication::setApplicationName("kelvocad");
    QApplication::setApplicationDisplayName("KelvoCAD");
    QApplication::setDesktopFileName("kelvocad");

    std::vector<std::string> argumente;
    const QStringList liste = QApplication::arguments();
    for (qsizetype i = 1; i < liste.size(); ++i)
        argumente.push_back(liste[i].toStdString());
    const Aufruf aufruf = liesAufruf(argumente);
    if (aufruf.fehler) {
        std::cerr << "kelvocad: unknown option " << *aufruf.fehler
                  << "\nusage: kelvocad [--] [file.qvcad ...]\n";
        return 2;
    }
    // A copy the updater installed and started waits until the installing process has gone, so the
    // one-instance lock below is not still held by it.
    if (aufruf.vorgaenger &&
        !update::KelvoUpdater::warteAufVorgaenger(static_cast<pid_t>(*aufruf.vorgaenger)))
        diagnostics::KelvoLog::shared().warning("Vorgänger der Installation endet nicht",
                                                {{"pid", std::to_string(*aufruf.vorgaenger)}});

    const fs::path datenOrdner =
        preferences::RecoveryStore::defaultBaseDirectory() / ui::AppIdentity::cad().id;
    CADEinzelInstanz instanz(datenOrdner, CADEinzelInstanz::laufzeitOrdner());
    switch (instanz.starte(aufruf.dateien)) {
    case CADEinzelInstanz::Rolle::erste:
        break;
    case CADEinzelInstanz::Rolle::uebergeben:
        return 0;
    case CADEinzelInstanz::Rolle::keineAntwort:
        std::cerr << "kelvocad: another KelvoCAD runs for this user but does not answer; try again later\n";
        return 1;
    case CADEinzelInstanz::Rolle::keinOrdner:
        std::cerr << "kelvocad: no private folder for the instance lock: " << instanz.fehler() << "\n";
        return 1;
    }
    if (!instanz.fehler().empty())
        diagnostics::KelvoLog::shared().warning("Einzelinstanz hört nicht", {{"reason", instanz.fehler()}});
    meldeFehlendeDienste();

    KelvoCADApp app;
    if (!aufruf.dateien.empty()) CADAppDelegate::nimmAuf(aufruf.dateien);
    QObject::connect(&instanz, &CADEinzelInstanz::dateienEmpfangen, &app,
                     [&app](std::vector<fs::path> dateien) {
                         // The main window's root takes the queue, also while the window is closed.
                         CADAppDelegate::nimmAuf(dateien);
                         app.zeigeHauptfenster();
                     });
    auto& delegate = CADAppDelegate::shared();
    delegate.schleifeBeenden = [](int code) { QCoreApplication::exit(code); };
    // A signal must end the program within a second also while the main thread is busy; the system
    // then still takes its time to give a large drawing's memory back.
    delegate.notAusgangNach = std::chrono::milliseconds(500);
    delegate.installiereBeendenSignale();

    app.zeigeHauptfenster();
    if (gestartet) QTimer::singleShot(0, &app, [&app, gestartet] { gestartet(app); });
    const int code = QApplication::exec();
    CADAppDelegate::beenden();
    const auto sofortVerlassen = [&instanz, code] {
        instanz.gibAuf();
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    };
    // After a session signal what it must do is done (locks released, the recovery copies kept):
    // destroying the windows and giving a large drawing's memory back piece by piece would only delay
    // the end. The watcher stays on guard until then.
    if (delegate.durchSignalBeendet()) sofortVerlassen();
    delegate.entferneBeendenSignale();
    // Work beside the loop (a 3D scene, a read, a preview picture, a server asked) is told to stop and
    // waited for within the program's two seconds to end; one that is still busy would meet the
    // destruction of the statics it uses, so the program then leaves without it (its result is no
    // longer wanted).
    if (!reactive::BackgroundWorker::stopAll(ausgangsFrist)) sofortVerlassen();
    return code;
}

} // namespace kelvo::app
