/*
 * Ties a document window to its workspace and lets that workspace veto the closing of an
 * additional window.
 */
#include "KelvoUI/qt/windows/KelvoDokumentFenster.hpp"

#include <QCloseEvent>

namespace kelvo::ui {

KelvoDokumentFenster::KelvoDokumentFenster(QWidget* parent)
    : QMainWindow(parent) {}

void KelvoDokumentFenster::setzeArbeitsbereich(KelvoDokumentArbeitsbereich* bereich, bool zusatz) {
    bereich_ = bereich;
    zusatz_ = zusatz;
    if (bereich) bereich->setZugehoerigesFenster(this);
}

void KelvoDokumentFenster::closeEvent(QCloseEvent* event) {
    // A workspace already gone has nothing to lose.
    if (zusatz_ && bereich_ && !bereich_->darfFensterSchliessen()) {
        // An ignored close event keeps the window open, and returning here keeps the base handler
        // from deciding anew.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// The search stops at the widget's own top-level window, so a widget inside a separate dialog
// yields null even when that dialog's parent is a document window.
KelvoDokumentArbeitsbereich* kelvoArbeitsbereich(const QWidget* widget) {
    const auto* fenster = widget ? qobject_cast<const KelvoDokumentFenster*>(widget->window()) : nullptr;
    return fenster ? fenster->arbeitsbereich() : nullptr;
}

} // namespace kelvo::ui
