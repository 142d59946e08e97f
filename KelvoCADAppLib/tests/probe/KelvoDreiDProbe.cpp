// The 3D pane on a real X server: shows a sample house at 800 × 600, then reports in lines what the
// end-to-end test checks: the camera fits, the picture, the right-click menu and the read-out. With
// "zug" it instead drags the x arm of the selected box with real pointer input (xdotool) and saves
// the document; with "schritte" it shows a big scene and reports how its drawing was spread.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/DreiDTestHaus.hpp"

#include "KelvoCAD/scene/CADSzenenSuche.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenWidget.hpp"
#include "KelvoCADAppLib/view3d/DreiDView.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <optional>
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

// Keeps the readout each time it is placed while shown: a busy run may handle the drag's motion and
// its release in one turn, so a look between turns could miss it.
class AblesungsZeuge : public QObject {
public:
    explicit AblesungsZeuge(QLabel& label)
        : label_(label) {
        label_.installEventFilter(this);
    }
    std::string text = "keine";

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        const auto art = event->type();
        if (objekt == &label_ && label_.isVisible() &&
            (art == QEvent::Show || art == QEvent::Move || art == QEvent::Resize))
            text = label_.text().toStdString();
        return false;
    }

private:
    QLabel& label_;
};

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

// Focuses the selected box, presses on its x arm, drags outwards and releases, all through the X
// server; reports the read-out's last text before the release and saves the document as zug.qvcad.
int zugProbe(const QString& ausgabe) {
    auto haus = dreiDtest::haus();
    cad::CADWerkzeugController controller(haus.d);
    controller.waehle(cad::CADAuswahl::koerper(haus.wuerfel));
    controller.ansichtAufAuswahlZaehler.setze(1);
    app::DreiDView view(controller, nullptr, [](app::DreiDViewportKoordinator& k) {
        k.symbolGeometrien = [](const cad::CADDocument&) { return cad::CADSceneGraph::SymbolGeometrien{}; };
    });
    view.resize(800, 600);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 60000)) return 3;
    warte();
    auto& w = view.szenenWidget();
    auto& k = view.koordinator();
    const auto auswahl = cad::CADAuswahl::koerper(haus.wuerfel);
    const auto mitte = k.knotenMitte(auswahl);
    const auto* kamera = w.ansicht().blickKamera();
    if (!mitte || !kamera) return 4;
    const auto bild = [&](double dx) -> std::optional<QPoint> {
        const auto p = cad::CADSzenenSuche::projiziere(*kamera, {mitte->x + dx, mitte->y, mitte->z},
                                                       w.width(), w.height());
        if (!p) return std::nullopt;
        return w.mapToGlobal(
            QPoint(static_cast<int>(std::lround(p->x)), static_cast<int>(std::lround(p->y))));
    };
    const double L = k.armLaenge(auswahl);
    const auto arm = bild(0.5 * L), halb = bild(0.6 * L), ziel = bild(0.8 * L);
    if (!arm || !halb || !ziel) return 5;
    const auto xy = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    QStringList befehl{"mousemove", "--sync"};
    befehl << xy(*arm) << "sleep"
           << "0.3"
           << "mousedown"
           << "1"
           << "sleep"
           << "0.2"
           << "mousemove"
           << "--sync" << xy(*halb) << "sleep"
           << "0.2"
           << "mousemove"
           << "--sync" << xy(*ziel) << "sleep"
           << "0.4"
           << "mouseup"
           << "1"
           << "sleep"
           << "0.2";
    QProcess xdotool;
    xdotool.start("xdotool", befehl);
    if (!xdotool.waitForStarted(60000)) return 6;
    AblesungsZeuge zeuge(view.messLabel());
    QElapsedTimer uhr;
    uhr.start();
    while (xdotool.state() != QProcess::NotRunning && uhr.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The release ends the readout; a busy run may handle it only now.
    uhr.restart();
    while (view.messLabel().isVisible() && uhr.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    warte();
    const std::string ablesung = zeuge.text;
    zeile("xdotool " + std::to_string(xdotool.exitCode()) + " " +
          xdotool.readAllStandardError().toStdString());
    zeile("punkte " + std::to_string(arm->x()) + "," + std::to_string(arm->y()) + " " +
          std::to_string(ziel->x()) + "," + std::to_string(ziel->y()));
    zeile("ablesung " + ablesung);
    zeile(std::string("ablesungNachher ") + (view.messLabel().isVisible() ? "sichtbar" : "weg"));
    zeile("undo " + std::to_string(controller.anzahlUndoSchritte()));
    cad::CADDocumentStore::save(controller.dokument(), (ausgabe + "/zug.qvcad").toStdString(), nullptr,
                                cad::CADVersion::current);
    zeile("ende");
    return 0;
}

// A scene of 12,000 boxes (432,000 corners, several of the batches a frame draws at most), shown
// at 800 × 600: reports how many frames drew it, how often a zero timer ran between the first and
// the last of them, and whether the view counts as drawn at the end.
int schritteProbe() {
    cad::CADSzene szene;
    szene.hintergrund = {1, 1, 1};
    auto material = std::make_shared<cad::CADSzenenMaterial>();
    material->farbe = {0.8, 0.2, 0.2};
    // Under one model node, the root's first child, which the camera is fitted to.
    cad::CADSzenenKnoten modell;
    for (int i = 0; i < 12000; ++i) {
        cad::CADSzenenKnoten k;
        auto g = std::make_shared<cad::CADSzenenGeometrie>();
        g->art = cad::CADSzenenGeometrie::Art::quader;
        g->breite = g->hoehe = g->laenge = 300;
        g->materialien = {material};
        k.geometrie = g;
        k.transform[12] = 400.0 * (i % 120);
        k.transform[13] = 400.0 * (i / 120);
        modell.kinder.push_back(std::move(k));
    }
    szene.wurzel.kinder.push_back(std::move(modell));
    app::DreiDSzenenWidget w;
    w.resize(800, 600);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w, 60000)) return 3;
    warte();
    const int vorher = w.gezeichneteBilder();
    int ticks = 0, ticksBeimErsten = -1, ticksBeimLetzten = -1;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        ++ticks;
        const int bilder = w.gezeichneteBilder() - vorher;
        if (bilder >= 1 && ticksBeimErsten < 0) ticksBeimErsten = ticks;
        if (bilder >= 1 && app::DreiDSzenenWidget::ungezeichnete() == 0 && ticksBeimLetzten < 0)
            ticksBeimLetzten = ticks;
    });
    uhr.start(0);
    w.ansicht().szeneSetzen(szene);
    QElapsedTimer frist;
    frist.start();
    while (ticksBeimLetzten < 0 && frist.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    uhr.stop();
    zeile("schritte " + std::to_string(w.gezeichneteBilder() - vorher));
    zeile("ticksDazwischen " + std::to_string(ticksBeimLetzten - ticksBeimErsten));
    zeile(std::string("gezeichnet ") + (app::DreiDSzenenWidget::ungezeichnete() == 0 ? "ja" : "nein"));
    zeile("ende");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString ausgabe = QString::fromLocal8Bit(argv[1]);
    if (argc > 2 && std::string(argv[2]) == "zug") return zugProbe(ausgabe);
    if (argc > 2 && std::string(argv[2]) == "schritte") return schritteProbe();
    auto haus = dreiDtest::haus();
    cad::CADWerkzeugController controller(haus.d);
    app::DreiDView view(controller, nullptr, [](app::DreiDViewportKoordinator& k) {
        k.symbolGeometrien = [](const cad::CADDocument&) { return cad::CADSceneGraph::SymbolGeometrien{}; };
    });
    view.resize(800, 600);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 60000)) return 3;
    warte();
    auto& w = view.szenenWidget();
    eingepasst(w, "start");
    const QImage bild = w.grabFramebuffer();
    bild.save(ausgabe + "/haus.png");
    zeile("bild " + std::to_string(bild.width()) + " " + std::to_string(bild.height()));
    // Repaints and a publication that change nothing show the same frame without drawing it again.
    const int gezeichnet = w.gezeichneteBilder();
    view.aktualisieren();
    w.update();
    view.update();
    warte();
    const QImage wieder = w.grabFramebuffer();
    zeile("ohneAenderung " + std::to_string(w.gezeichneteBilder() - gezeichnet) + " " +
          (wieder == bild ? "gleich" : "anders"));

    view.resize(1000, 600);
    warte();
    eingepasst(w, "groesser");

    QWheelEvent rad(QPointF(400, 300), w.mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const int vorDemRad = w.gezeichneteBilder();
    QCoreApplication::sendEvent(&w, &rad);
    warte();
    zeile(std::string("rad ") + (w.gezeichneteBilder() > vorDemRad ? "gezeichnet" : "nicht gezeichnet"));
    view.resize(900, 600);
    warte();
    eingepasst(w, "nachRad");

    aendereDokument(controller, [](cad::CADDocument& d) { d.waende.bearbeiten(0).hoehe = 3000; });
    warte();
    eingepasst(w, "neubau");
    zeile("neubauten " + std::to_string(view.koordinator().neubauten()));

    zeile(rechtsKlick(w, 3));
    zeile(rechtsKlick(w, 4));

    zeile(std::string("ablesungSichtbar ") + (view.messLabel().isVisible() ? "ja" : "nein"));
    view.zugAnzeige().wert = 0;
    view.zugAnzeigeAktualisieren();
    ablesung(view, "start");
    {
        const QFontInfo schrift(view.messLabel().font());
        zeile("ablesungSchrift " + std::to_string(schrift.pixelSize()) +
              (schrift.fixedPitch() ? " fest" : " proportional"));
    }
    view.zugAnzeige().ort = app::DreiDPunkt{10, 100};
    view.zugAnzeigeAktualisieren();
    ablesung(view, "links");
    view.zugAnzeige().ort = app::DreiDPunkt{300, 0};
    view.zugAnzeigeAktualisieren();
    ablesung(view, "oben");

    // A language change as Settings makes it: the read-out's name and the build note follow.
    for (const auto& [sprache, kuerzel] :
         {std::pair{ui::AppLanguage::de, "de"}, std::pair{ui::AppLanguage::en, "en"}}) {
        ui::L10n::setOverrideLanguage(sprache);
        QEvent wechsel(QEvent::LanguageChange);
        QCoreApplication::sendEvent(qApp, &wechsel);
        warte();
        zeile(std::string("sprache ") + kuerzel + " " + view.messLabel().accessibleName().toStdString() +
              " | " + view.aufbauLabel().text().toStdString());
    }
    ui::L10n::setOverrideLanguage(ui::AppLanguage::system);
    zeile("ende");
    return 0;
}
