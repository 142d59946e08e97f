/*
 * Samples a colour from a frozen picture of the screen instead of from the live one. The result
 * callback travels from zeige() through a timer into the covering window, which hands over the
 * pick or a cancel and then deletes itself. A process-wide slot holds the sampler in use.
 */
#include "KelvoUI/qt/colour/KelvoFarbPipette.hpp"

#include <utility>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace kelvo::ui {

namespace {

// Created on first use and returned by reference, so setAktuell() can replace the content.
std::shared_ptr<KelvoFarbPipette>& ablage() {
    static std::shared_ptr<KelvoFarbPipette> pipette = std::make_shared<KelvoBildschirmPipette>();
    return pipette;
}

class Aufnahme : public QWidget {
public:
    Aufnahme(QScreen* schirm, QPixmap standbild, KelvoFarbPipette::Ergebnis fertig)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint)
        , standbild_(std::move(standbild))
        , bild_(standbild_.toImage())
        , fertig_(std::move(fertig)) {
        setAttribute(Qt::WA_DeleteOnClose);
        setCursor(Qt::CrossCursor);
        setGeometry(schirm->geometry());
    }

    // Shown first, because Qt grabs input only for a visible widget. The window bypasses the
    // window manager, so the keyboard grab is what brings Escape here.
    void beginne() {
        show();
        activateWindow();
        grabMouse();
        grabKeyboard();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.drawPixmap(rect(), standbild_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return beende(std::nullopt);
        // The still may have more pixels than the window has points.
        const double faktor = standbild_.devicePixelRatio();
        // With a ratio of 2, a click at (100.4, 50) reads pixel (201, 100).
        const QPoint pixel = (event->position() * faktor).toPoint();
        if (!bild_.valid(pixel)) return beende(std::nullopt);
        beende(bild_.pixelColor(pixel));
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) beende(std::nullopt);
    }

private:
    // The grabs end before the callback, which may open windows of its own. close() only schedules
    // the deletion, so the members are still alive here, and the exchange empties fertig_ so that
    // a later event cannot report twice.
    void beende(std::optional<QColor> farbe) {
        releaseMouse();
        releaseKeyboard();
        close();
        if (fertig_) std::exchange(fertig_, nullptr)(farbe);
    }

    // Must stay declared before bild_, which is initialised from it.
    QPixmap standbild_;
    QImage bild_;
    KelvoFarbPipette::Ergebnis fertig_;
};

} // namespace

std::shared_ptr<KelvoFarbPipette> KelvoFarbPipette::aktuell() {
    return ablage();
}

void KelvoFarbPipette::setAktuell(std::shared_ptr<KelvoFarbPipette> pipette) {
    ablage() = std::move(pipette);
}

bool KelvoBildschirmPipette::kannAufnehmen() const {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

void KelvoBildschirmPipette::zeige(Ergebnis fertig) {
    QScreen* schirm = QGuiApplication::screenAt(QCursor::pos());
    if (schirm == nullptr) schirm = QGuiApplication::primaryScreen();
    // Here the answer comes before zeige() returns; a pick arrives later from the event loop.
    if (!kannAufnehmen() || schirm == nullptr) {
        fertig(std::nullopt);
        return;
    }
    // An open popup holds the pointer and would swallow the pick; it goes first, and the still is
    // taken once the windows under it have painted again.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The screen may be unplugged during the wait, hence the guarded pointer.
    QTimer::singleShot(150, [schirm = QPointer<QScreen>(schirm), fertig = std::move(fertig)]() mutable {
        if (!schirm) return fertig(std::nullopt);
        (new Aufnahme(schirm, schirm->grabWindow(0), std::move(fertig)))->beginne();
    });
}

} // namespace kelvo::ui
