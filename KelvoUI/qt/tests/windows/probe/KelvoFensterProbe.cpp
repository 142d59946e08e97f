// A main window under the window-set manager, for the end-to-end test on a real X server.
//   --verschiebe X Y   moves the window to (X, Y) once it has reported, then quits
//   --zeige            says where the window stands once placed, quits after five seconds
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

    if (args.size() == 4 && args[1] == "--verschiebe") {
        const QPoint ziel(args[2].toInt(), args[3].toInt());
        QTimer::singleShot(800, &fenster, [&] { fenster.move(ziel); });
        QTimer::singleShot(1800, &app, &QCoreApplication::quit);
    } else if (args.size() == 2 && args[1] == "--zeige") {
        QTimer::singleShot(1000, &fenster, [&] {
            const QRect r = fenster.frameGeometry();
            std::printf("rahmen %d %d %d %d\n", r.x(), r.y(), r.width(), r.height());
            std::fflush(stdout);
        });
        QTimer::singleShot(5000, &app, &QCoreApplication::quit);
    } else {
        std::fprintf(stderr, "usage: KelvoFensterProbe --verschiebe X Y | --zeige\n");
        return 2;
    }
    return app.exec();
}
