#include "KeyboardShortcut.hpp"

#include <map>
#include <string_view>

#include <QList>
#include <QString>

namespace kelvo::ui {

namespace {

// Key names a keymap may use beside single characters.
const std::map<std::string_view, Qt::Key>& tastenNamen() {
    static const std::map<std::string_view, Qt::Key> namen{
        {"space", Qt::Key_Space},   {"tab", Qt::Key_Tab},          {"return", Qt::Key_Return},
        {"escape", Qt::Key_Escape}, {"delete", Qt::Key_Delete},    {"backspace", Qt::Key_Backspace},
        {"up", Qt::Key_Up},         {"down", Qt::Key_Down},        {"left", Qt::Key_Left},
        {"right", Qt::Key_Right},   {"home", Qt::Key_Home},        {"end", Qt::Key_End},
        {"pageup", Qt::Key_PageUp}, {"pagedown", Qt::Key_PageDown}};
    return namen;
}

std::optional<int> qtTaste(const std::string& key) {
    const QString text = QString::fromStdString(key);
    const auto codepunkte = text.toUcs4();
    if (codepunkte.size() == 1) {
        const QString gross = text.toUpper();
        const auto g = gross.toUcs4();
        return static_cast<int>(g.size() == 1 ? g[0] : codepunkte[0]);
    }
    if (const auto it = tastenNamen().find(key); it != tastenNamen().end()) return it->second;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f' &&
        key.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::stoi(key.substr(1));
        if (n >= 1 && n <= 20) return Qt::Key_F1 + (n - 1);
    }
    return std::nullopt;
}

} // namespace

Qt::KeyboardModifiers ModifierFlags::qtModifiers() const {
    Qt::KeyboardModifiers m;
    if (contains(command)) m |= Qt::ControlModifier;
    if (contains(shift)) m |= Qt::ShiftModifier;
    if (contains(option)) m |= Qt::AltModifier;
    if (contains(control)) m |= Qt::MetaModifier;
    return m;
}

std::optional<QKeySequence> KeyboardShortcut::menuShortcut() const {
    const auto taste = qtTaste(key);
    if (!taste) return std::nullopt;
    return QKeySequence(QKeyCombination(modifiers.qtModifiers(), static_cast<Qt::Key>(*taste)));
}

} // namespace kelvo::ui
