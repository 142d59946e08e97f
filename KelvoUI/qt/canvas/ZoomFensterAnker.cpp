/*
 * Uses an empty child widget to learn from Qt's events which window its content is in, and to make
 * the zoom model the active one there. Its own Show event and the window's activation, seen
 * through an event filter, both lead to registrieren. fensterBeobachten keeps that filter on the
 * current top-level window and has to run again after a move.
 */
#include "KelvoUI/qt/canvas/ZoomFensterAnker.hpp"

#include <QEvent>

#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/canvas/KelvoZoomCommands.hpp"

namespace kelvo::ui {

ZoomFensterAnker::ZoomFensterAnker(CanvasZoomModel& model, QWidget& inhalt)
    : QWidget(&inhalt)
    , model_(&model) {
    setObjectName("zoom.fensterAnker");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    // A child added to an already visible parent stays hidden until shown, and without a Show
    // event the model would not be registered.
    show();
    fensterBeobachten();
}

bool ZoomFensterAnker::event(QEvent* event) {
    switch (event->type()) {
    // Qt sends this only to the widget that was itself moved; eventFilter handles a watched window
    // that gets a new parent.
    case QEvent::ParentChange:
        fensterBeobachten();
        break;
    case QEvent::Show:
        // Shown inside a window that is on screen: the content has entered it.
        fensterBeobachten();
        registrieren();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool ZoomFensterAnker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fenster_) {
        if (event->type() == QEvent::WindowActivate) registrieren();
        // An ancestor moved into another window.
        if (event->type() == QEvent::ParentChange) fensterBeobachten();
    }
    return false;
}

void ZoomFensterAnker::fensterBeobachten() {
    QWidget* fenster = window();
    if (fenster == fenster_) return;
    if (fenster_) fenster_->removeEventFilter(this);
    fenster_ = fenster;
    // Without a parent the anchor is its own window, and event() already sees its events.
    if (fenster_ && fenster_ != this) fenster_->installEventFilter(this);
}

void ZoomFensterAnker::registrieren() {
    if (model_) KelvoZoomCommands::setActiveModel(model_);
}

ZoomFensterAnker* kelvoZoomImFenster(QWidget& inhalt, CanvasZoomModel& model) {
    return new ZoomFensterAnker(model, inhalt);
}

} // namespace kelvo::ui
