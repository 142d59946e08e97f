// The 3D pane on a real X server: shows a sample house at 800 × 600, then reports in lines what the
// end-to-end test checks: the camera fits, the picture, the right-click menu and the read-out.
#include "../DreiDTestHaus.hpp"

#include "view3d/DreiDSzenenWidget.hpp"
#include "view3d/DreiDView.hpp"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <string>

using namespace kelvo;

namespace {

void zeile(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

std::string zahl(double v) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.4f", v);
    return puffer;
}

void eingepasst(app::DreiDSzenenWidget& w, const std::string& wann) {
    const auto [b, h] = w.ansicht().eingepasstFuer();
    zeile("eingepasst " + wann + " " + zahl(b) + " " + zahl(h));
}

void warte() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

std::string rechtsKlick(app::DreiDSzenenWidget& w, int weg) {
    QMenu* geoeffnet = nullptr;
    const auto verbindung = QObject::connect(&w, &app::DreiDSzenenWidget::kontextMenueGeoeffnet,
                                             [&](QMenu* m) { geoeffnet = m; });
    QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
    QTest::mouseRelease(&w, Qt::RightButton, Qt::NoModifier, QPoint(200 + weg, 200));
    QObject::disconnect(verbindung);
    if (!geoeffnet) return "menue " + std::to_string(weg) + " keins";
    const auto anzahl = geoeffnet->actions().size();
    geoeffnet->close();
    return "menue " + std::to_string(weg) + " " + std::to_string(anzahl);
}

void ablesung(app::DreiDView& v, const std::string& wann) {
    const QRect r = v.messLabel().geometry();
    zeile("ablesung " + wann + " " + zahl(r.x() + r.width() / 2) + " " + zahl(r.y() + r.height() / 2) + " " +
          v.messLabel().text().toStdString());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString ausgabe = QString::fromLocal8Bit(argv[1]);
    auto haus = dreiDtest::haus();
    cad::CADWerkzeugController controller(haus.d);
    app::DreiDView view(controller, nullptr, [](app::DreiDViewportKoordinator& k) {
        k.symbolGeometrien = [](const cad::CADDocument&) { return cad::CADSceneGraph::SymbolGeometrien{}; };
    });
    view.resize(800, 600);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return 3;
    warte();
    auto& w = view.szenenWidget();
    eingepasst(w, "start");
    const QImage bild = w.grabFramebuffer();
    bild.save(ausgabe + "/haus.png");
    zeile("bild " + std::to_string(bild.width()) + " " + std::to_string(bild.height()));

    view.resize(1000, 600);
    warte();
    eingepasst(w, "groesser");

    QWheelEvent rad(QPointF(400, 300), w.mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &rad);
    view.resize(900, 600);
    warte();
    eingepasst(w, "nachRad");

    controller.mutiereDokument([](cad::CADDocument& d) { d.waende.bearbeiten(0).hoehe = 3000; });
    warte();
    eingepasst(w, "neubau");
    zeile("neubauten " + std::to_string(view.koordinator().neubauten()));

    zeile(rechtsKlick(w, 3));
    zeile(rechtsKlick(w, 4));

    zeile(std::string("ablesungSichtbar ") + (view.messLabel().isVisible() ? "ja" : "nein"));
    view.zugAnzeige().wert = 0;
    view.zugAnzeigeAktualisieren();
    ablesung(view, "start");
    view.zugAnzeige().ort = app::DreiDPunkt{10, 100};
    view.zugAnzeigeAktualisieren();
    ablesung(view, "links");
    view.zugAnzeige().ort = app::DreiDPunkt{300, 0};
    view.zugAnzeigeAktualisieren();
    ablesung(view, "oben");
    zeile("ende");
    return 0;
}
