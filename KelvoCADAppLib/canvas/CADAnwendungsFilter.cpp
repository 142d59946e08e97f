/*
 * Registers a canvas's filter with the application object and turns a decided action into a
 * claimed override or an executed press.
 */
#include "KelvoCADAppLib/canvas/CADAnwendungsFilter.hpp"

#include <QApplication>
#include <QEvent>

namespace kelvo::app {

CADAnwendungsFilter::~CADAnwendungsFilter() {
    entfernen();
}

void CADAnwendungsFilter::installieren() {
    if (!qApp) return;
    if (installiert_) qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    installiert_ = true;
}

bool CADAnwendungsFilter::tasteNehmen(QEvent& taste, const std::function<void()>& aktion) {
    if (!aktion) return false;
    if (taste.type() == QEvent::ShortcutOverride) {
        // Claimed before the window's shortcuts are tried; the press itself follows.
        taste.accept();
        return true;
    }
    aktion();
    if (geaendert) geaendert();
    return true;
}

void CADAnwendungsFilter::entfernen() {
    // The application object may already be gone when the destructor gets here; clearing the flag
    // makes repeated calls harmless.
    if (installiert_ && qApp) qApp->removeEventFilter(this);
    installiert_ = false;
}

} // namespace kelvo::app
