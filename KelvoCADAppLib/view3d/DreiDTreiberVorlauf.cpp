#include "KelvoCADAppLib/view3d/DreiDTreiberVorlauf.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/scene/CADSceneBild.hpp"
#include "KelvoRender/SzenenZeichner.hpp"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace kelvo::app {

namespace {

std::atomic<int> laufendeVorlaeufe{0};

// A wall with a window: opaque faces, glass that shows through and the window's frame, the states the
// pane's scenes are drawn in.
cad::CADSzene probeSzene() {
    cad::CADDocument d = cad::CADDocument::neu("Vorlauf");
    namespace ops = cad::CADDokumentOperationen;
    const auto wand = ops::legeWandAn(d, {d.geschosse[0].id, d.ebenen[0].id, {0, 0}, {3000, 0}, 200, 2800});
    if (wand) {
        ops::CADOeffnungsAnlage fenster;
        fenster.art = cad::OeffnungsArt::fenster;
        fenster.abstand = 1500;
        fenster.breite = 1000;
        fenster.hoehe = 1200;
        fenster.bruestung = 900;
        ops::legeOeffnungAn(d, *wand, fenster, ops::CADAusragen::ablehnen);
    }
    return cad::CADSceneBild::szene(d, {}, cad::CADSceneBild::Kamera::iso, 1, false, {});
}

void zeichneProbe(QOffscreenSurface* flaeche, QSurfaceFormat format) {
    QOpenGLContext kontext;
    kontext.setFormat(format);
    if (!kontext.create() || !kontext.makeCurrent(flaeche)) return;
    {
        // The framebuffers the pane's widget draws into and resolves to.
        QOpenGLFramebufferObjectFormat mehrfach;
        mehrfach.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        mehrfach.setSamples(format.samples());
        QOpenGLFramebufferObject bild(QSize(64, 64), mehrfach);
        QOpenGLFramebufferObject aufgeloest(QSize(64, 64));
        if (bild.isValid() && aufgeloest.isValid() && bild.bind()) {
            const cad::CADSzene szene = probeSzene();
            render::SzenenZeichner zeichner;
            zeichner.zeichne(szene, szene.kamera, 64, 64);
            bild.release();
            QOpenGLFramebufferObject::blitFramebuffer(&aufgeloest, &bild);
            kontext.functions()->glFinish();
        }
    }
    kontext.doneCurrent();
}

} // namespace

void DreiDTreiberVorlauf::starten() {
    static bool begonnen = false;
    if (begonnen) return;
    begonnen = true;
    // The X11 and Wayland drivers draw on threads. Asking Qt (supportsThreadedOpenGL) would have it make
    // and drop a trial window, which, while tools walk the display's windows, upsets them.
    const QString plattform = QGuiApplication::platformName();
    if (plattform != QLatin1String("xcb") && plattform != QLatin1String("wayland")) return;
    // The pane's format (DreiDSzenenWidget).
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setSamples(4);
    // Made on the main thread, as an offscreen surface must be, and kept until the application goes:
    // it may be a hidden window, and one vanishing while tools walk the display's windows upsets them.
    auto* flaeche = new QOffscreenSurface(nullptr, QCoreApplication::instance());
    flaeche->setFormat(format);
    flaeche->create();
    if (!flaeche->isValid()) {
        delete flaeche;
        return;
    }
    ++laufendeVorlaeufe;
    // The global pool: the application waits for its tasks before it goes, and before the surface.
    QThreadPool::globalInstance()->start([flaeche, format] {
        try {
            // Twice, each in a context of its own: after one drawing Mesa's software driver still
            // translated the pass of lines and glass (blended, no depth writes) again in the pane's
            // context, a fifth of a second in its last step; after two the pane finds it.
            for (int mal = 0; mal < 2; ++mal)
                zeichneProbe(flaeche, format);
        } catch (...) {
            // Shaders the driver refuses: the pane itself reports that when it draws.
        }
        --laufendeVorlaeufe;
    });
}

int DreiDTreiberVorlauf::laufende() {
    return laufendeVorlaeufe.load();
}

namespace {

// As soon as the program's event loop runs: the pane of the first document comes a second or so later,
// and a drawing meeting the pane's first frame would slow that frame down.
void beimStart() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QTimer::singleShot(0, QCoreApplication::instance(), &DreiDTreiberVorlauf::starten);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(beimStart)

} // namespace kelvo::app
