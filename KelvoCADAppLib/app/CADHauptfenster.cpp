#include "KelvoCADAppLib/app/CADHauptfenster.hpp"

#include "KelvoCADAppLib/editor/CADMenueLeiste.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/window/ContentView.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"
#include "KelvoUI/qt/windows/KelvoFensterVerfolger.hpp"

#include <QCloseEvent>
#include <QTimer>

namespace kelvo::app {

namespace {

void gemeinsameGroesse(QMainWindow& fenster) {
    fenster.setMinimumSize(CADHauptfenster::mindestBreite, CADHauptfenster::mindestHoehe);
    fenster.resize(CADHauptfenster::standardBreite, CADHauptfenster::standardHoehe);
}

} // namespace

CADHauptfenster::CADHauptfenster(CADAppState& ablage, QWidget* parent)
    : ui::KelvoDokumentFenster(parent)
    , ablage_(ablage) {
    setObjectName("main");
    setWindowTitle(QString::fromStdString(ui::L10n::string("KelvoCAD")));
    gemeinsameGroesse(*this);
    inhalt_ = new ContentView(ablage, std::nullopt, std::nullopt, nullptr, nullptr, this);
    setCentralWidget(inhalt_);
    CADMenueLeiste::installieren(*this, ablage);
    // The main window guards itself below; the binding gives the state its window for dialogs.
    setzeArbeitsbereich(&ablage, false);
    // Tracked under the main window's identity: its report restores its frame and reopens the windows
    // remembered for these screens.
    ui::KelvoFensterVerfolger::verfolge(this, ui::KelvoFensterSatz::shared());
}

void CADHauptfenster::closeEvent(QCloseEvent* event) {
    if (!ablage_.fensterDarfSchliessen()) {
        event->ignore();
        return;
    }
    ContentView::hauptfensterOffen = false;
    ui::KelvoDokumentFenster::closeEvent(event);
}

void CADHauptfenster::zeigeVorn() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

ui::KelvoDokumentFenster* oeffneDokumentFenster(CADAppState& hauptAblage,
                                                const ui::KelvoFensterAnsicht& ansicht,
                                                preferences::PreferencesStore* einstellungen) {
    auto* fenster = new ui::KelvoDokumentFenster;
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setObjectName("dokumentFenster");
    fenster->setWindowTitle(QString::fromStdString(ansicht.fensterTitel(ui::L10n::string("KelvoCAD"))));
    fenster->setMinimumSize(CADHauptfenster::mindestBreite, CADHauptfenster::mindestHoehe);
    auto* inhalt =
        new ContentView(hauptAblage, ansicht.parameter, ansicht.kennung, einstellungen, nullptr, fenster);
    fenster->setCentralWidget(inhalt);
    // Its own menu bar, acting on the window's own state.
    CADMenueLeiste::installieren(*fenster, inhalt->ablage());
    fenster->setzeArbeitsbereich(&inhalt->ablage(), true);
    // The window carries its identity and is tracked, so the manager remembers and restores it.
    ui::kelvoFenster(fenster, ansicht);
    ui::KelvoFensterVerfolger::verfolge(fenster, ui::KelvoFensterSatz::shared());
    QObject::connect(inhalt, &ContentView::fensterEntfaellt, fenster, [fenster] {
        // Closing from inside the first show would cut the show short.
        QTimer::singleShot(0, fenster, [fenster] { fenster->close(); });
    });
    fenster->show();
    return fenster;
}

} // namespace kelvo::app
