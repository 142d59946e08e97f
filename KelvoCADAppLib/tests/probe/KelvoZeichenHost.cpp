// A small window around one plan canvas for end-to-end drawing on a real X server: a new document
// with the wall tool chosen, the canvas at 1080 × 880 (the empty plan's origin at (220, 760), 0.16
// points per millimetre). Ctrl+S opens a path field in the window; Return there saves the document to
// that path, prints "gespeichert <path>" and ends the program.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <string>

using namespace kelvo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    cad::CADWerkzeugController controller(cad::CADDocument::neu("Unbenannt"));
    ui::CanvasZoomModel zoom{100, 20, 800, 25};

    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("KelvoZeichenHost"));
    auto* spalte = new QVBoxLayout(&fenster);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* pfad = new QLineEdit(&fenster);
    pfad->setObjectName(QStringLiteral("pfad"));
    pfad->setFixedHeight(30);
    auto* canvas = new app::ZeichenflaecheView(controller, "", &zoom, false, nullptr, nullptr, &fenster);
    canvas->setFixedSize(1080, 880);
    spalte->addWidget(pfad);
    spalte->addWidget(canvas);
    // Until Ctrl+S the field keeps its room but shows nothing, so the canvas stays where it is.
    pfad->setEnabled(false);

    auto* sichern = new QAction(&fenster);
    sichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    fenster.addAction(sichern);
    QObject::connect(sichern, &QAction::triggered, pfad, [pfad] {
        pfad->setEnabled(true);
        pfad->setFocus(Qt::ShortcutFocusReason);
    });
    QObject::connect(pfad, &QLineEdit::returnPressed, &app, [&] {
        const std::string ziel = pfad->text().toStdString();
        try {
            cad::CADDocumentStore::save(controller.dokument(), ziel, nullptr, "test");
        } catch (const std::exception& e) {
            std::printf("fehler %s\n", e.what());
            std::fflush(stdout);
            QCoreApplication::exit(1);
            return;
        }
        std::printf("gespeichert %s\n", ziel.c_str());
        std::fflush(stdout);
        QCoreApplication::quit();
    });

    controller.aktivesWerkzeug.setze(cad::Werkzeug::wand);
    fenster.move(0, 0);
    fenster.show();
    std::printf("bereit\n");
    std::fflush(stdout);
    return app.exec();
}
