// A main window under the window-set manager, for the end-to-end test on a real X server.
//   --verschiebe X Y   moves the window to (X, Y) once it has reported, quits once the move is recorded
//   --zeige            says where the window stands once placed, quits when its script ends it
#include "KelvoUI/qt/tests/ProbeAblauf.hpp"
#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"
#include "KelvoUI/qt/windows/KelvoFensterVerfolger.hpp"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName("KelvoCAD");
    const QStringList args = app.arguments();
    auto& satz = kelvo::ui::KelvoFensterSatz::shared();

    QWidget fenster;
    fenster.setWindowTitle("KelvoFensterProbe");
    fenster.setGeometry(40, 40, 400, 300);
    kelvo::ui::kelvoFenster(&fenster, kelvo::ui::KelvoFensterAnsicht::haupt());
    kelvo::ui::KelvoFensterVerfolger::verfolge(&fenster, satz);
    fenster.show();

    namespace probe = kelvo::ui::probe;
    const auto haupt = kelvo::ui::KelvoFensterAnsicht::haupt().kennung;
    if (args.size() == 4 && args[1] == "--verschiebe") {
        const QPoint ziel(args[2].toInt(), args[3].toInt());
        // A move before the first report would not be the user's.
        probe::sobald(
            &fenster, [&] { return satz.offeneAnsicht(haupt).has_value(); },
            [&, ziel] {
                fenster.move(ziel);
                probe::sobald(
                    &fenster,
                    [&, ziel] {
                        if (fenster.frameGeometry().topLeft() != ziel) return false;
                        const auto* liste =
                            satz.gedaechtnis().liste(kelvo::ui::KelvoFensterSatz::aktuelleSignatur());
                        if (!liste) return false;
                        for (const auto& e : *liste)
                            if (e.ansicht.kennung == haupt)
                                return e.absolut ==
                                       kelvo::ui::KelvoFensterSatz::ausQt(fenster.frameGeometry());
                        return false;
                    },
                    [] { QCoreApplication::quit(); });
            });
    } else if (args.size() == 2 && args[1] == "--zeige") {
        probe::sobaldSichtbar(fenster, 1000, [&] {
            const QRect r = fenster.frameGeometry();
            std::printf("rahmen %d %d %d %d\n", r.x(), r.y(), r.width(), r.height());
            std::fflush(stdout);
        });
        probe::endeAufZuruf();
    } else {
        std::fprintf(stderr, "usage: KelvoFensterProbe --verschiebe X Y | --zeige\n");
        return 2;
    }
    return app.exec();
}
