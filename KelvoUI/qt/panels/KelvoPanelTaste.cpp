/*
 * Maps a key press to the id of a panel toggle. The event form turns the key code into lower-case
 * text and hands it to the text form, which compares it with the binding of each action in turn.
 */
#include "KelvoUI/qt/panels/KelvoPanelTaste.hpp"

#include <QKeyEvent>
#include <QString>

#include "KelvoUI/qt/keymaps/KeymapManager.hpp"

namespace kelvo::ui {

namespace KelvoPanelTaste {

std::optional<std::string> aktion(const QKeyEvent& event, const KeymapManager* keymap) {
    const int taste = event.key();
    // Qt's special keys lie above the Unicode range; they have no character.
    if (taste <= 0 || taste > 0x10FFFF || taste == Qt::Key_unknown) return std::nullopt;
    // Qt reports letter keys by their upper-case code: 0x42 becomes "B" and then "b", the form
    // compared with the binding's key.
    const char32_t zeichen = static_cast<char32_t>(taste);
    const std::string text = QString::fromUcs4(&zeichen, 1).toLower().toStdString();
    return aktion(text, event.modifiers(), keymap);
}

std::optional<std::string> aktion(const std::string& zeichen, Qt::KeyboardModifiers flags,
                                  const KeymapManager* keymap) {
    // Drops flags such as the keypad modifier, which would otherwise defeat the exact comparison
    // below. Ctrl+Shift+B still does not match a binding of Ctrl+B.
    const Qt::KeyboardModifiers reduziert =
        flags & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const auto& id : aktionen) {
        std::optional<KeyboardShortcut> bindung;
        if (keymap) {
            const auto& bindings = keymap->keymap().bindings;
            if (const auto it = bindings.find(id); it != bindings.end()) bindung = it->second;
        } else {
            bindung = standardKuerzel(id);
        }
        if (bindung && bindung->key == zeichen && bindung->modifiers.qtModifiers() == reduziert) return id;
    }
    return std::nullopt;
}

} // namespace KelvoPanelTaste

} // namespace kelvo::ui
