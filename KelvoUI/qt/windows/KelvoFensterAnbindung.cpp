#include "KelvoUI/qt/windows/KelvoFensterAnbindung.hpp"

#include <QEvent>
#include <QTimer>

namespace kelvo::ui {

KelvoFensterAnbindung::KelvoFensterAnbindung(QWidget* ansicht, QObject* bereich,
                                             std::function<void(QObject*, QWidget*)> zuweisen)
    : QObject(ansicht)
    , ansicht_(ansicht)
    , bereich_(bereich)
    , zuweisen_(std::move(zuweisen)) {
    ansicht->installEventFilter(this);
    // A widget being built is not yet in its window.
    QTimer::singleShot(0, this, [this] { melde(); });
}

void KelvoFensterAnbindung::melde() {
    if (!bereich_ || !ansicht_) return;
    zuweisen_(bereich_, ansicht_->parentWidget() ? ansicht_->window() : nullptr);
}

bool KelvoFensterAnbindung::eventFilter(QObject* objekt, QEvent* event) {
    // Qt has no update pass of a widget: a new parent and a showing are the moments its window can change.
    if (objekt == ansicht_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        melde();
    return false;
}

} // namespace kelvo::ui
