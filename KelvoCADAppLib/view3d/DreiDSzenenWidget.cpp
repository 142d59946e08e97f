// Before any Qt header: the log's `emit` member would meet Qt's keyword macro.
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include "KelvoCADAppLib/view3d/DreiDSzenenWidget.hpp"

#include "KelvoCADAppLib/state/CADSzenenAusstehend.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenBauer.hpp"
#include "KelvoCADAppLib/view3d/DreiDTreiberVorlauf.hpp"

#include "KelvoRender/SzenenZeichner.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

namespace kelvo::app {

namespace {

using P = cad::CADPoint3D;

P minus(P a, P b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
P plus(P a, P b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
P mal(P a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double laenge(P a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
P kreuz(P a, P b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
P einheit(P a) {
    const double l = laenge(a);
    return l > 0 ? mal(a, 1 / l) : a;
}

// Degrees of turn per point of pointer travel.
constexpr double drehGradProPunkt = 0.4;

// Views of the main thread only.
int ungezeichneteAnsichten = 0;

// Batches of opaque triangles (65,536 corners each) a frame draws at most before it hands back to the
// event loop: a few tens of milliseconds with a software driver.
constexpr std::size_t stapelJeBild = 4;
// And the time a frame's drawing may take: on a busy machine four batches took up to a tenth of a
// second, and the window's composition of the frame comes on top.
constexpr std::chrono::milliseconds schrittZeit{16};

// How often the window shows the steps of a big scene drawn so far.
constexpr qint64 zeigenAlleMs = 250;

// A click or key anywhere in the program holds the next step back this long after it: answering it
// (a menu popping up, a sheet opening) takes several turns of the event loop, and a step in each
// would make it wait for all of them.
constexpr qint64 eingabePauseMs = 150;

// When a click, key or wheel turn last reached the program (main thread only).
class EingabeUhr : public QObject {
public:
    using QObject::QObject;
    static qint64 seitEingabe() { return uhr().elapsed() - letzte(); }
    static void installieren() {
        static bool da = false;
        if (da || !QCoreApplication::instance()) return;
        da = true;
        QCoreApplication::instance()->installEventFilter(new EingabeUhr(QCoreApplication::instance()));
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            letzte() = uhr().elapsed();
            break;
        default:
            break;
        }
        return QObject::eventFilter(objekt, e);
    }

private:
    static QElapsedTimer& uhr() {
        static QElapsedTimer u = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return u;
    }
    static qint64& letzte() {
        static qint64 l = -eingabePauseMs;
        return l;
    }
};

} // namespace

int DreiDSzenenWidget::ungezeichnete() {
    return ungezeichneteAnsichten;
}

void DreiDSzenenWidget::ungezeichnetSetzen(bool ungezeichnet) {
    if (ungezeichnet == ungezeichnet_) return;
    ungezeichnet_ = ungezeichnet;
    ungezeichneteAnsichten += ungezeichnet ? 1 : -1;
}

void DreiDSzenenWidget::hideEvent(QHideEvent* event) {
    QOpenGLWidget::hideEvent(event);
    // Hidden, it draws nothing until it shows again, and then only on a new scene.
    ungezeichnetSetzen(false);
}

DreiDSzenenWidget::DreiDSzenenWidget(QWidget* parent)
    : QOpenGLWidget(parent) {
    CADSzenenAusstehend::antwortSetzen(&DreiDSzenenBauer::szenenAusstehend);
    // The driver's shaders translated beside, while the scene is still being built.
    DreiDTreiberVorlauf::starten();
    EingabeUhr::installieren();
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setSamples(4);
    setFormat(format);
    // The framebuffer keeps its frame between paints, so an unchanged view need not draw again.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    schrittUhr_.setSingleShot(true);
    connect(&schrittUhr_, &QTimer::timeout, this, &DreiDSzenenWidget::schritt);
    // A new scene asks for a layout pass: fitted once the event loop comes round, at the real size.
    ansicht_.layoutAngefordert = [this] {
        layoutAusstehend_ = true;
        QTimer::singleShot(0, this, [this] { layoutDurchlauf(); });
        if (isVisible()) ungezeichnetSetzen(true);
        update();
    };
}

DreiDSzenenWidget::~DreiDSzenenWidget() {
    ungezeichnetSetzen(false);
    // The program belongs to this widget's context.
    if (zeichner_) {
        makeCurrent();
        zeichner_.reset();
        for (GLsync z : zaeune_)
            if (z) context()->extraFunctions()->glDeleteSync(z);
        doneCurrent();
    }
}

void DreiDSzenenWidget::layoutDurchlauf() {
    layoutAusstehend_ = false;
    if (ansicht_.einpassen(width(), height())) update();
}

void DreiDSzenenWidget::initializeGL() {
    // A new context has a new framebuffer (and the old one's fence went with it).
    bildstand_.reset();
    zaeune_ = {};
    try {
        zeichner_ = std::make_unique<render::SzenenZeichner>();
    } catch (const std::exception& e) {
        diagnostics::KelvoLog::shared().error("cad_dreiD_kein_zeichner", {{"reason", e.what()}});
    }
}

void DreiDSzenenWidget::paintGL() {
    if (!zeichner_) {
        ungezeichnetSetzen(false);
        return;
    }
    const auto beginn = std::chrono::steady_clock::now();
    // A frame that comes before the layout pass of a new scene fits its camera first: drawn
    // unfitted, a big scene would be drawn twice.
    if (layoutAusstehend_) {
        layoutAusstehend_ = false;
        ansicht_.einpassen(width(), height());
    }
    const Bildstand stand = bildstandJetzt();
    if (bildstand_ == stand) {
        // Nothing new to draw: the frame shows what the framebuffer holds, the finished picture or
        // the steps drawn so far, which go on between frames.
        if (zeichner_->fertig())
            ungezeichnetSetzen(false);
        else
            schrittPlanen(0);
        gezeigt_.start();
        return;
    }
    const auto* kamera = std::as_const(ansicht_).blickKamera();
    if (ansicht_.szene() && kamera) {
        // A big scene is drawn in steps between frames, the event loop running in between: the
        // framebuffer keeps what the earlier steps drew. A change of scene, camera or size starts afresh.
        zeichner_->beginne(*ansicht_.szene(), *kamera, stand.breite, stand.hoehe);
        if (zeichner_->weiter(stapelJeBild, beginn + schrittZeit))
            ungezeichnetSetzen(false);
        else
            schrittPlanen(0);
    } else {
        cad::CADSzene leer;
        leer.hintergrund = {0.93, 0.93, 0.93};
        zeichner_->zeichne(leer, leer.kamera, stand.breite, stand.hoehe);
    }
    zaunSetzen();
    zeigen_ = false;
    gezeigt_.start();
    bildstand_ = stand;
    ++gezeichneteBilder_;
}

DreiDSzenenWidget::Bildstand DreiDSzenenWidget::bildstandJetzt() const {
    const double dpr = devicePixelRatioF();
    return {ansicht_.stand(), std::max(1, static_cast<int>(std::lround(width() * dpr))),
            std::max(1, static_cast<int>(std::lround(height() * dpr)))};
}

void DreiDSzenenWidget::schrittPlanen(int ms) {
    // A click or key holds the step back: answering it takes several turns of the event loop.
    const qint64 seit = EingabeUhr::seitEingabe();
    if (seit < eingabePauseMs) ms = std::max(ms, static_cast<int>(eingabePauseMs - seit));
    schrittUhr_.start(ms);
}

bool DreiDSzenenWidget::zaunOffen(std::size_t welcher) {
    GLsync& z = zaeune_[welcher];
    if (!z) return false;
    auto* f = context()->extraFunctions();
    if (f->glClientWaitSync(z, 0, 0) == GL_TIMEOUT_EXPIRED) return true;
    f->glDeleteSync(z);
    z = nullptr;
    return false;
}

void DreiDSzenenWidget::zaunSetzen() {
    auto* f = context()->extraFunctions();
    if (zaeune_[1]) f->glDeleteSync(zaeune_[1]);
    zaeune_[1] = zaeune_[0];
    zaeune_[0] = f->glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Handed to the driver now, so its threads fill in the pixels while the event loop runs.
    f->glFlush();
}

void DreiDSzenenWidget::schritt() {
    if (!zeichner_ || (zeichner_->fertig() && !zeigen_) || !isVisible() || !context()) return;
    // A change of scene, camera or size: its frame starts afresh.
    if (bildstand_ != bildstandJetzt()) {
        update();
        return;
    }
    const qint64 seit = EingabeUhr::seitEingabe();
    if (seit < eingabePauseMs) {
        schrittPlanen(0);
        return;
    }
    makeCurrent();
    // The driver fills in a step's pixels on threads of its own while the next one is drawn. Neither a
    // step nor the window's frame waits for them on this thread: a step waits for the one before the
    // last, the frame (which would wait for the pixels it shows) for the last.
    if (zaunOffen(zeigen_ ? 0 : 1)) {
        schrittUhr_.start(2);
        return;
    }
    if (zeigen_) {
        // The window's frame shows the steps so far, or the finished picture; steps go on from there.
        zeigen_ = false;
        update();
        return;
    }
    const bool fertig = zeichner_->weiter(stapelJeBild, std::chrono::steady_clock::now() + schrittZeit);
    zaunSetzen();
    ++gezeichneteBilder_;
    // Each frame of the window composes all of it, which with a software driver costs about as much as
    // a step: the steps show every so often, and the finished picture at once.
    zeigen_ = fertig || gezeigt_.elapsed() >= zeigenAlleMs;
    schrittUhr_.start(0);
}

void DreiDSzenenWidget::resizeEvent(QResizeEvent* event) {
    QOpenGLWidget::resizeEvent(event);
    groesse_->store(static_cast<std::uint64_t>(std::max(0, width())) << 32 |
                    static_cast<std::uint32_t>(std::max(0, height())));
    layoutDurchlauf();
}

void DreiDSzenenWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (event->button() == Qt::RightButton) {
        rechtsZugStart_ = p;
        return;
    }
    if (event->button() == Qt::LeftButton) {
        linksDruck_.reset();
        if (zugSteuerung && zugSteuerung->druecken({p.x(), p.y()}, width(), height())) {
            kameraSteuerung_ = false;
            fuehrung_ = Fuehrung::keine;
            return;
        }
        linksDruck_ = p;
    }
    if (!kameraSteuerung_) return;
    fuehrung_ = event->button() == Qt::LeftButton     ? Fuehrung::drehen
                : event->button() == Qt::MiddleButton ? Fuehrung::schieben
                                                      : Fuehrung::keine;
    letzterPunkt_ = p;
}

void DreiDSzenenWidget::mouseMoveEvent(QMouseEvent* event) {
    if (zugLaeuft()) {
        zugSteuerung->aktualisiere({event->position().x(), event->position().y()}, width(), height());
        return;
    }
    if (fuehrung_ == Fuehrung::keine || !kameraSteuerung_) return;
    ansicht_.kameraBewegtMelden();
    kameraFuehren(event->position());
}

void DreiDSzenenWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (event->button() == Qt::RightButton) {
        const auto start = rechtsZugStart_;
        rechtsZugStart_.reset();
        if (start && kontextMenue && std::hypot(p.x() - start->x(), p.y() - start->y()) < menueSchwelle) {
            if (QMenu* menue = kontextMenue()) {
                offenesMenue_ = menue;
                menue->popup(mapToGlobal(p.toPoint()));
                emit kontextMenueGeoeffnet(menue);
            }
        }
        return;
    }
    if (event->button() == Qt::LeftButton && zugLaeuft()) {
        zugSteuerung->beende(true);
        kameraSteuerung_ = true;
        return;
    }
    fuehrung_ = Fuehrung::keine;
    if (event->button() == Qt::LeftButton) {
        const auto druck = linksDruck_;
        linksDruck_.reset();
        if (druck && zugSteuerung && std::hypot(p.x() - druck->x(), p.y() - druck->y()) < klickSchwelle)
            zugSteuerung->geklickt({p.x(), p.y()}, width(), height());
    }
}

void DreiDSzenenWidget::wheelEvent(QWheelEvent* event) {
    if (!kameraSteuerung_) return;
    ansicht_.kameraBewegtMelden();
    const double stufen = event->angleDelta().y() / 120.0;
    if (stufen == 0) return;
    abstandMal(std::pow(0.85, stufen));
}

bool DreiDSzenenWidget::event(QEvent* e) {
    // The picture does not change with the window's activation, and redrawing a big scene because a
    // sheet opened over the window would keep that sheet from its first key. The view has no child
    // widgets the event would go on to.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) return true;
    if (e->type() != QEvent::NativeGesture) return QOpenGLWidget::event(e);
    const auto* geste = static_cast<QNativeGestureEvent*>(e);
    // A pinch zooms as the plan canvas does: spreading the fingers brings the camera closer.
    if (geste->gestureType() == Qt::ZoomNativeGesture && kameraSteuerung_ && !zugLaeuft()) {
        ansicht_.kameraBewegtMelden();
        const double faktor = 1 + geste->value();
        if (std::isfinite(faktor) && faktor > 0) abstandMal(1 / faktor);
    }
    return true;
}

void DreiDSzenenWidget::abstandMal(double faktor) {
    auto* k = ansicht_.blickKamera();
    if (!k) return;
    const P blick = minus(k->position, k->ziel);
    const double d = laenge(blick);
    if (!(d > 0)) return;
    const double neu = std::clamp(d * faktor, 10.0, 1e7);
    k->position = plus(k->ziel, mal(blick, neu / d));
    k->fern = std::max(k->fern, 20 * neu);
    update();
}

void DreiDSzenenWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && zugLaeuft()) {
        zugSteuerung->abbruch();
        kameraSteuerung_ = true;
        return;
    }
    QOpenGLWidget::keyPressEvent(event);
}

void DreiDSzenenWidget::kameraFuehren(QPointF nach) {
    const QPointF d = nach - letzterPunkt_;
    letzterPunkt_ = nach;
    auto* k = ansicht_.blickKamera();
    if (!k) return;
    const P blick = minus(k->position, k->ziel);
    const double abstand = laenge(blick);
    if (!(abstand > 0)) return;
    if (fuehrung_ == Fuehrung::drehen) {
        // About the vertical through the point looked at, then up or down, short of the poles.
        const double a = -d.x() * drehGradProPunkt * std::numbers::pi / 180;
        P v{blick.x * std::cos(a) - blick.y * std::sin(a), blick.x * std::sin(a) + blick.y * std::cos(a),
            blick.z};
        const double horizontal = std::hypot(v.x, v.y);
        double hoehe = std::atan2(v.z, horizontal) + d.y() * drehGradProPunkt * std::numbers::pi / 180;
        hoehe = std::clamp(hoehe, -1.55, 1.55);
        const double richtung = std::atan2(v.y, v.x);
        v = {abstand * std::cos(hoehe) * std::cos(richtung), abstand * std::cos(hoehe) * std::sin(richtung),
             abstand * std::sin(hoehe)};
        k->position = plus(k->ziel, v);
        k->oben = {0, 0, 1};
    } else if (fuehrung_ == Fuehrung::schieben) {
        // The point under the pointer stays under it (at the distance looked at).
        const double proPunkt =
            2 * abstand * std::tan(k->sichtfeldGrad * std::numbers::pi / 360) / std::max(1, height());
        const P vorn = einheit(mal(blick, -1));
        P rechts = einheit(kreuz(vorn, k->oben));
        if (laenge(rechts) == 0) rechts = {1, 0, 0};
        const P oben = kreuz(rechts, vorn);
        const P schub = plus(mal(rechts, -d.x() * proPunkt), mal(oben, d.y() * proPunkt));
        k->position = plus(k->position, schub);
        k->ziel = plus(k->ziel, schub);
    }
    update();
}

} // namespace kelvo::app
