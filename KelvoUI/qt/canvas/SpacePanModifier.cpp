#include "KelvoUI/qt/canvas/SpacePanModifier.hpp"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include "KelvoUI/qt/canvas/CanvasPanModel.hpp"
#include "KelvoUI/qt/canvas/CanvasRollen.hpp"

namespace kelvo::ui {

namespace {

bool nimmtText(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    const auto* auswahl = qobject_cast<const QComboBox*>(w);
    return auswahl && auswahl->isEditable();
}

} // namespace

SpacePanModifier::SpacePanModifier(CanvasPanModel& pan, QWidget& canvas)
    : QObject(&canvas)
    , pan_(&pan)
    , canvas_(canvas) {
    canvas.installEventFilter(this);
    if (canvas.isVisible()) ueberwachen(true);
}

SpacePanModifier::~SpacePanModifier() {
    ueberwachen(false);
    setSpaceDown(false);
}

void SpacePanModifier::ueberwachen(bool an) {
    if (an == ueberwacht_ || !qApp) return;
    ueberwacht_ = an;
    // Key events reach the window before any widget: that is where a space is taken.
    if (an)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool SpacePanModifier::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return taste(watched, *event);
    case QEvent::Show:
        if (watched == &canvas_) ueberwachen(true);
        return false;
    case QEvent::Hide:
        if (watched == &canvas_) {
            ueberwachen(false);
            setSpaceDown(false);
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return watched == &canvas_ && maus(*event);
    default:
        return false;
    }
}

bool SpacePanModifier::taste(QObject* watched, QEvent& event) {
    auto& taste = static_cast<QKeyEvent&>(event);
    if (taste.key() != Qt::Key_Space) return false;
    QWidget* fenster = canvas_.window();
    QWidget* fokus = fenster->focusWidget();
    // Only the first receiver in the canvas's own window decides: its window, or the widget the key
    // is given to when it is sent there directly. Propagation to parents must not count again.
    if (watched->isWindowType()) {
        if (static_cast<QWindow*>(watched) != fenster->windowHandle()) return false;
    } else {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != fenster || widget != (fokus ? fokus : fenster)) return false;
    }
    if (nimmtText(fokus)) return false;
    // X11 repeats a held key as release/press pairs: they must not end a drag in the middle.
    if (taste.isAutoRepeat()) return true;
    setSpaceDown(event.type() == QEvent::KeyPress);
    return true;
}

bool SpacePanModifier::maus(QEvent& event) {
    if (!isSpaceDown_ || !pan_) return false;
    auto& maus = static_cast<QMouseEvent&>(event);
    if (!pan_->scrollView()) pan_->setScrollView(umschliessenderRollbereich(canvas_));
    const QPointF ort = maus.globalPosition();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (maus.button() == Qt::LeftButton) {
            zugStart_ = ort;
            pan_->zugFortsetzen(QSizeF(0, 0));
        }
        break;
    case QEvent::MouseMove:
        if (!(maus.buttons() & Qt::LeftButton)) break;
        // The space bar went down in the middle of a drag: that drag starts here.
        if (!zugStart_) {
            zugStart_ = ort;
            pan_->zugFortsetzen(QSizeF(0, 0));
            break;
        }
        pan_->zugFortsetzen(QSizeF(ort.x() - zugStart_->x(), ort.y() - zugStart_->y()));
        break;
    default:
        if (maus.button() == Qt::LeftButton) {
            zugStart_.reset();
            pan_->zugBeenden();
        }
        break;
    }
    return true;
}

void SpacePanModifier::setSpaceDown(bool unten) {
    if (unten == isSpaceDown_) return;
    isSpaceDown_ = unten;
    if (unten)
        QGuiApplication::setOverrideCursor(Qt::OpenHandCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    zugStart_.reset();
    if (pan_) pan_->zugBeenden();
}

SpacePanModifier* kelvoSpacePan(QWidget& canvas, CanvasPanModel& pan) {
    return new SpacePanModifier(pan, canvas);
}

} // namespace kelvo::ui
