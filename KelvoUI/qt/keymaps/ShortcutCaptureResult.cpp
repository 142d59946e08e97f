#include "KelvoUI/qt/keymaps/ShortcutCaptureResult.hpp"

#include <QKeyEvent>

namespace kelvo::ui {

namespace {

using M = ModifierFlags;

const char* benannteTaste(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "return";
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return "tab";
    case Qt::Key_Space:
        return "space";
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return "backspace";
    case Qt::Key_Escape:
        return "escape";
    case Qt::Key_Home:
        return "home";
    case Qt::Key_End:
        return "end";
    case Qt::Key_PageUp:
        return "pageup";
    case Qt::Key_PageDown:
        return "pagedown";
    case Qt::Key_Left:
        return "left";
    case Qt::Key_Right:
        return "right";
    case Qt::Key_Down:
        return "down";
    case Qt::Key_Up:
        return "up";
    default:
        return nullptr;
    }
}

bool druckbar(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_NotAssigned) return false;
    return true;
}

} // namespace

ModifierFlags aufgenommeneModifier(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    ModifierFlags flags;
    if (m & Qt::ControlModifier) flags.insert(M::command);
    if (m & Qt::ShiftModifier) flags.insert(M::shift);
    if (m & Qt::AltModifier) flags.insert(M::option);
    if (m & Qt::MetaModifier) flags.insert(M::control);
    return flags;
}

std::optional<KeyboardShortcut> aufgenommenesKuerzel(const QKeyEvent& event) {
    const int key = event.key();
    const ModifierFlags modifiers = aufgenommeneModifier(event);
    if (const char* name = benannteTaste(key)) return KeyboardShortcut(name, modifiers);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return KeyboardShortcut("f" + std::to_string(key - Qt::Key_F1 + 1), modifiers);
    // Below Qt's special-key range the key code is the character (upper case for letters), which
    // Ctrl does not turn into a control character as it does the text.
    QString text;
    if (key > 0 && key < Qt::Key_Escape) {
        const char32_t zeichen = static_cast<char32_t>(key);
        text = QString::fromUcs4(&zeichen, 1);
    } else if (key == 0 || key == Qt::Key_unknown)
        text = event.text();
    if (!druckbar(text)) return std::nullopt;
    const std::string klein = text.toLower().toStdString();
    if (klein.empty()) return std::nullopt;
    return KeyboardShortcut(klein, modifiers);
}

} // namespace kelvo::ui
