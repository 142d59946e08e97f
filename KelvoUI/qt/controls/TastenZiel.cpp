/*
 * Two stateless checks on where a key belongs: one asks the application for its focus widget, the
 * other compares the receiver's window with that of the content.
 */
#include "KelvoUI/qt/controls/TastenZiel.hpp"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

namespace kelvo::ui::TastenZiel {

bool textFokus() {
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus) return false;
    if (qobject_cast<QLineEdit*>(fokus) || qobject_cast<QTextEdit*>(fokus) ||
        qobject_cast<QPlainTextEdit*>(fokus) || qobject_cast<QAbstractSpinBox*>(fokus))
        return true;
    // A combo box without an edit field only picks from its list, so it does not count as a text
    // input.
    const auto* auswahl = qobject_cast<QComboBox*>(fokus);
    return auswahl && auswahl->isEditable();
}

bool imFensterVon(const QWidget& inhalt, const QObject* empfaenger) {
    if (!inhalt.isVisible()) return false;
    const QWidget* fenster = inhalt.window();
    if (!fenster->isActiveWindow()) return false;
    // The window system hands a key to the window first, then to its focus widget and up its parents.
    if (const auto* widget = qobject_cast<const QWidget*>(empfaenger)) return widget->window() == fenster;
    // Keys reach the native window as a QWindow, which is no QWidget, so the cast above misses it
    // and the handles are compared instead.
    if (const auto* window = qobject_cast<const QWindow*>(empfaenger))
        return window == fenster->windowHandle();
    return false;
}

} // namespace kelvo::ui::TastenZiel
