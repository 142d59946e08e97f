#include "KelvoUI/qt/keymaps/ShortcutCaptureView.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace kelvo::ui {

ShortcutCaptureView::ShortcutCaptureView(Handler onCapture, QWidget* parent)
    : QWidget(parent)
    , onCapture_(std::move(onCapture)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    resize(0, 0);
    QPointer<ShortcutCaptureView> selbst(this);
    QTimer::singleShot(0, this, [selbst] {
        if (selbst && selbst->window() && selbst->isVisible()) selbst->setFocus(Qt::OtherFocusReason);
    });
}

bool ShortcutCaptureView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claims every key before menu and application shortcuts see it.
        event->accept();
        return true;
    case QEvent::KeyPress:
        // Tab and Backtab would otherwise move the focus instead of being recorded.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease:
        return true;
    default:
        return QWidget::event(event);
    }
}

void ShortcutCaptureView::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (!onCapture_) return;
    if (event->key() == Qt::Key_Escape) {
        melde(ShortcutCaptureResult::cancelled());
        return;
    }
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
        aufgenommeneModifier(*event).isEmpty()) {
        melde(ShortcutCaptureResult::cleared());
        return;
    }
    if (auto kuerzel = aufgenommenesKuerzel(*event)) melde(ShortcutCaptureResult::recorded(*kuerzel));
}

void ShortcutCaptureView::focusOutEvent(QFocusEvent* event) {
    melde(ShortcutCaptureResult::cancelled());
    QWidget::focusOutEvent(event);
}

void ShortcutCaptureView::melde(const ShortcutCaptureResult& result) {
    // A copy: the handler may replace or drop this view's handler.
    if (Handler handler = onCapture_) handler(result);
}

} // namespace kelvo::ui
