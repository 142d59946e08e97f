#include "KelvoUI/qt/palettes/ToolShortcutModifier.hpp"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include "KelvoUI/qt/palettes/ToolShortcuts.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"

namespace kelvo::ui {

ToolShortcutModifier::ToolShortcutModifier(QWidget* inhalt, std::vector<ToolPaletteItem> items,
                                           ToolSelection& selection)
    : QObject(inhalt)
    , inhalt_(inhalt)
    , items_(std::move(items))
    , selection_(&selection) {
    assertMainThread();
    inhalt_->installEventFilter(this);
    if (inhalt_->isVisible()) installieren();
}

ToolShortcutModifier::~ToolShortcutModifier() {
    entfernen();
}

void ToolShortcutModifier::installieren() {
    // Shown again without being hidden in between: the one handler stays.
    if (installiert_ || !qApp) return;
    aktiveItems_ = items_;
    qApp->installEventFilter(this);
    installiert_ = true;
}

void ToolShortcutModifier::entfernen() {
    if (installiert_ && qApp) qApp->removeEventFilter(this);
    installiert_ = false;
}

bool ToolShortcutModifier::textFokus() {
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus) return false;
    if (qobject_cast<QLineEdit*>(fokus) || qobject_cast<QTextEdit*>(fokus) ||
        qobject_cast<QPlainTextEdit*>(fokus) || qobject_cast<QAbstractSpinBox*>(fokus))
        return true;
    const auto* auswahl = qobject_cast<QComboBox*>(fokus);
    return auswahl && auswahl->isEditable();
}

bool ToolShortcutModifier::zustaendig(QObject* empfaenger) const {
    if (!inhalt_->isVisible()) return false;
    const QWidget* fenster = inhalt_->window();
    if (!fenster->isActiveWindow()) return false;
    // The window system hands a key to the window first, then to its focus widget and up its parents.
    if (const auto* widget = qobject_cast<QWidget*>(empfaenger)) return widget->window() == fenster;
    if (const auto* window = qobject_cast<QWindow*>(empfaenger)) return window == fenster->windowHandle();
    return false;
}

bool ToolShortcutModifier::taste(QObject* empfaenger, QEvent* event) {
    const auto* taste = static_cast<QKeyEvent*>(event);
    constexpr Qt::KeyboardModifiers verboten = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (taste->modifiers() & verboten) return false;
    if (!selection_ || !zustaendig(empfaenger) || textFokus()) return false;
    // Shift is part of the character; Caps Lock, a dead key's empty text and the keypad change nothing here.
    const QString zeichen = taste->text();
    if (zeichen.isEmpty()) return false;
    const auto id = ToolShortcuts::werkzeug(zeichen.toStdString(), aktiveItems_);
    if (!id) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claims the key before the menu actions' shortcuts are tried; the press itself follows.
        event->accept();
        return true;
    }
    selection_->setId(*id);
    return true;
}

bool ToolShortcutModifier::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == inhalt_) installieren();
        return false;
    case QEvent::Hide:
        if (watched == inhalt_) entfernen();
        return false;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        return installiert_ && taste(watched, event);
    default:
        return false;
    }
}

ToolShortcutModifier* toolShortcuts(QWidget* inhalt, std::vector<ToolPaletteItem> items,
                                    ToolSelection& selection) {
    return new ToolShortcutModifier(inhalt, std::move(items), selection);
}

} // namespace kelvo::ui
