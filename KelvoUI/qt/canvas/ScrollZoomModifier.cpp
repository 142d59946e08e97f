#include "KelvoUI/qt/canvas/ScrollZoomModifier.hpp"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "KelvoUI/qt/canvas/CanvasRollen.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"

namespace kelvo::ui {

ScrollZoomModifier::ScrollZoomModifier(CanvasZoomModel& zoom, QWidget& canvas)
    : QObject(&canvas)
    , zoom_(&zoom)
    , canvas_(canvas)
    , letzterMassstab_(zoom.scale()) {
    canvas.installEventFilter(this);
    if (canvas.isVisible()) ueberwachen(true);
    connect(&zoom, &CanvasZoomModel::percentChanged, this, &ScrollZoomModifier::percentGeaendert);
}

ScrollZoomModifier::~ScrollZoomModifier() {
    ueberwachen(false);
}

void ScrollZoomModifier::ueberwachen(bool an) {
    if (an == ueberwacht_ || !qApp) return;
    ueberwacht_ = an;
    // Wheel events are watched application-wide while the canvas is on screen, so Ctrl+wheel zooms
    // over any part of the editor, not only over the canvas.
    if (an)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool ScrollZoomModifier::imEigenenFenster(QObject* watched) const {
    // Only the first receiver counts (the window, or the widget the event was sent to), and only in the
    // canvas's own window: another document's window keeps its wheel.
    QWidget* fenster = canvas_.window();
    if (watched->isWindowType()) return static_cast<QWindow*>(watched) == fenster->windowHandle();
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == fenster;
}

QAbstractScrollArea* ScrollZoomModifier::rollbereich() {
    // Looked up while there is none: the canvas may be put into its scroll area after this was made.
    if (!rollbereich_) rollbereich_ = umschliessenderRollbereich(canvas_);
    return rollbereich_;
}

bool ScrollZoomModifier::eventFilter(QObject* watched, QEvent* event) {
    if (!zoom_) return false;
    switch (event->type()) {
    case QEvent::Show:
        if (watched == &canvas_) {
            letzterMassstab_ = zoom_->scale();
            ueberwachen(true);
        }
        return false;
    case QEvent::Hide:
        if (watched == &canvas_) ueberwachen(false);
        return false;
    case QEvent::Wheel:
        return imEigenenFenster(watched) && rad(static_cast<QWheelEvent&>(*event));
    default:
        return false;
    }
}

bool ScrollZoomModifier::rad(QWheelEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier)) return false;
    // Pixel deltas come from trackpads and precise wheels; angle deltas count in lines of 120.
    const bool genau = !event.pixelDelta().isNull();
    const double delta = genau ? event.pixelDelta().y() : event.angleDelta().y() / 120.0;
    if (delta == 0) return false;
    const double schritt = genau ? 0.25 : 4.0;
    // A change still waiting for its centre is settled first, so the pointer anchors on top of it.
    ausstehendeNachfuehren();
    const double alterMassstab = zoom_->scale();
    const double kandidat = zoom_->percent() + delta * sensitivity_ * schritt;
    const double neu = std::min(zoom_->maximumPercent(), std::max(zoom_->minimumPercent(), kandidat));
    // Marked only for a real change: a clamped step sends no change that would clear the mark.
    const bool aendert = neu != zoom_->percent();
    ausMausrad_ = aendert;
    zoom_->setPercent(neu);
    QAbstractScrollArea* bereich = rollbereich();
    const double neuerMassstab = zoom_ ? zoom_->scale() : alterMassstab;
    if (aendert && bereich && alterMassstab > 0 && neuerMassstab != alterMassstab) {
        const QPointF ursprung = rollUrsprung(*bereich);
        const QPointF maus = bereich->viewport()->mapFromGlobal(event.globalPosition());
        verschiebeAuf(kelvoZoomErhaltenderUrsprung(ursprung, maus, alterMassstab, neuerMassstab), *bereich);
    }
    event.accept();
    return true;
}

void ScrollZoomModifier::percentGeaendert(double percent) {
    const double alterMassstab = letzterMassstab_;
    letzterMassstab_ = percent / 100;
    if (ausMausrad_) {
        ausMausrad_ = false;
        return;
    }
    if (letzterMassstab_ == alterMassstab || ausstehend_) return;
    ausstehend_ = alterMassstab;
    QTimer::singleShot(0, this, &ScrollZoomModifier::ausstehendeNachfuehren);
}

void ScrollZoomModifier::ausstehendeNachfuehren() {
    if (!ausstehend_) return;
    const double alterMassstab = *ausstehend_;
    ausstehend_.reset();
    nachfuehrenAufMitte(alterMassstab);
}

void ScrollZoomModifier::nachfuehrenAufMitte(double alterMassstab) {
    QAbstractScrollArea* bereich = rollbereich();
    if (!bereich || !zoom_ || !(alterMassstab > 0) || zoom_->scale() == alterMassstab) return;
    const QSizeF sicht = bereich->viewport()->size();
    const QPointF haelfte(sicht.width() / 2, sicht.height() / 2);
    const QPointF mitte = rollUrsprung(*bereich) + haelfte;
    const double r = zoom_->scale() / alterMassstab;
    verschiebeAuf(QPointF(mitte.x() * r, mitte.y() * r) - haelfte, *bereich);
}

ScrollZoomModifier* kelvoScrollZoom(QWidget& canvas, CanvasZoomModel& zoom) {
    return new ScrollZoomModifier(zoom, canvas);
}

} // namespace kelvo::ui
