#include "KelvoUI/qt/controls/SpaceOrReturnModifier.hpp"

#include <QKeyEvent>
#include <QWidget>

namespace kelvo::ui {

SpaceOrReturnModifier::SpaceOrReturnModifier(QWidget* view, bool aktiv, std::function<void()> perform)
    : QObject(view)
    , view_(view)
    , aktiv_(aktiv)
    , onActivate_(std::move(perform)) {
    view->installEventFilter(this);
}

bool SpaceOrReturnModifier::eventFilter(QObject* watched, QEvent* event) {
    const auto art = event->type();
    if (watched != view_ || (art != QEvent::KeyPress && art != QEvent::ShortcutOverride)) return false;
    const auto* taste = static_cast<QKeyEvent*>(event);
    if (!aktiv_ || !view_->hasFocus() || taste->isAutoRepeat()) return false;
    // The keypad flag is no modifier here: keypad Enter activates like Return.
    constexpr Qt::KeyboardModifiers verboten =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (taste->modifiers() & verboten) return false;
    const int k = taste->key();
    if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    // Claimed before the window's shortcuts are asked, so a shortcut on the same key does not take it.
    event->accept();
    if (art == QEvent::KeyPress && onActivate_) onActivate_();
    return true;
}

SpaceOrReturnModifier* onSpaceOrReturn(QWidget* view, bool aktiv, std::function<void()> perform) {
    return new SpaceOrReturnModifier(view, aktiv, std::move(perform));
}

} // namespace kelvo::ui
