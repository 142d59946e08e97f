// A document window in a main window with File and View menus, for the end-to-end key test on a
// real X server. The content takes the focus and reports every key press it receives ("taste" and
// the sequence); each change of the sidebar flag is reported ("sidebar 0" or "sidebar 1"). It says
// "bereit" once it is shown and quits after six seconds.
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/palettes/KelvoViewCommands.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/KelvoMenuTitel.hpp"
#include "KelvoUI/qt/shell/KelvoWindow.hpp"
#include "KelvoUI/qt/tests/ProbeAblauf.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdio>

using namespace kelvo::ui;

namespace {

class Inhalt : public QWidget {
public:
    Inhalt() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText);
        std::printf("taste %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto& defaults = kelvo::platform::UserDefaults::standard();
    PanelLayoutStore layout(defaults, "KelvoCAD");
    KelvoPanelState panels(defaults, &layout);
    panels.configure("KelvoCAD");

    QMainWindow haupt;
    haupt.setWindowTitle("KelvoShellProbe");
    auto* inhalt = new Inhalt;
    KelvoViewCommands::Optionen optionen;
    optionen.fenster = &haupt;
    KelvoViewCommands ansicht(panels, optionen);
    haupt.menuBar()->addMenu(QStringLiteral("File"));
    QMenu* view = haupt.menuBar()->addMenu(QStringLiteral("View"));
    view->addMenu(ansicht.panelsMenu());
    auto* fenster = new KelvoWindow(
        QStringLiteral("Haus \u2013 ") + QString::fromStdString(AppIdentity::cad().name), AppIdentity::cad(),
        panels, false, {nullptr, nullptr, nullptr, nullptr, inhalt, nullptr, nullptr, nullptr, nullptr},
        nullptr);
    haupt.setCentralWidget(fenster);
    KelvoMenuTitel::installieren();
    QObject::connect(&panels, &KelvoPanelState::sidebarVisibleChanged, &app, [](bool sichtbar) {
        std::printf("sidebar %d\n", sichtbar ? 1 : 0);
        std::fflush(stdout);
    });
    haupt.setGeometry(0, 0, 1000, 700);
    haupt.show();
    haupt.activateWindow();
    inhalt->setFocus();
    kelvo::ui::probe::sobaldSichtbar(haupt, 800, [&] {
        haupt.activateWindow();
        inhalt->setFocus();
        std::printf("bereit %s\n", haupt.menuBar()->actions().value(0)->text().toUtf8().constData());
        std::fflush(stdout);
    });
    kelvo::ui::probe::endeAufZuruf();
    return app.exec();
}
