#include "KelvoUI/qt/keymaps/KeyboardShortcut.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include <QList>
#include <QString>

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/UnicodeNormalization.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/qt/keymaps/KeymapError.hpp"

namespace kelvo::ui {

namespace {

// Key names with a key equivalent; "delete" is the backspace key, there is no forward delete.
const std::map<std::string_view, Qt::Key>& tastenNamen() {
    static const std::map<std::string_view, Qt::Key> namen{{"return", Qt::Key_Return},
                                                           {"enter", Qt::Key_Return},
                                                           {"space", Qt::Key_Space},
                                                           {"tab", Qt::Key_Tab},
                                                           {"escape", Qt::Key_Escape},
                                                           {"backspace", Qt::Key_Backspace},
                                                           {"delete", Qt::Key_Backspace},
                                                           {"up", Qt::Key_Up},
                                                           {"down", Qt::Key_Down},
                                                           {"left", Qt::Key_Left},
                                                           {"right", Qt::Key_Right},
                                                           {"pageup", Qt::Key_PageUp},
                                                           {"pagedown", Qt::Key_PageDown},
                                                           {"home", Qt::Key_Home},
                                                           {"end", Qt::Key_End},
                                                           {"plus", Qt::Key_Plus},
                                                           {"+", Qt::Key_Plus},
                                                           {"minus", Qt::Key_Minus},
                                                           {"-", Qt::Key_Minus},
                                                           {"f1", Qt::Key_F1},
                                                           {"f2", Qt::Key_F2},
                                                           {"f3", Qt::Key_F3},
                                                           {"f4", Qt::Key_F4},
                                                           {"f5", Qt::Key_F5},
                                                           {"f6", Qt::Key_F6},
                                                           {"f7", Qt::Key_F7},
                                                           {"f8", Qt::Key_F8},
                                                           {"f9", Qt::Key_F9},
                                                           {"f10", Qt::Key_F10},
                                                           {"f11", Qt::Key_F11},
                                                           {"f12", Qt::Key_F12}};
    return namen;
}

// The full case mapping; nearly every key is ASCII, for which that is the ASCII one.
std::string klein(const std::string& text) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return platform::UnicodeText::lowercased(text);
    return asciiKlein(text);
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

QString ModifierFlags::displayString() const {
    // Each modifier by Qt's native name, but always in the keymap's own order, not Qt's.
    const auto name = [](Qt::KeyboardModifier m) {
        QString text = QKeySequence(QKeyCombination(m, Qt::Key_A)).toString(QKeySequence::NativeText);
        text.chop(1);
        return text;
    };
    QString text;
    if (contains(command)) text += name(Qt::ControlModifier);
    if (contains(shift)) text += name(Qt::ShiftModifier);
    if (contains(option)) text += name(Qt::AltModifier);
    if (contains(control)) text += name(Qt::MetaModifier);
    return text;
}

KeyboardShortcut::KeyboardShortcut(std::string key, ModifierFlags modifiers)
    : key(klein(key))
    , modifiers(modifiers) {}

std::optional<Qt::Key> kelvoQtTaste(const std::string& key) {
    const std::string k = klein(key);
    if (const auto it = tastenNamen().find(k); it != tastenNamen().end()) return it->second;
    if (k.empty() || platform::UnicodeText::graphemeCount(k) != 1) return std::nullopt;
    // Qt names a character key by its upper-case code point; a cluster that composes to no single
    // code point has no Qt key.
    const auto zeichen = QString::fromStdString(platform::UnicodeNormalization::nfc(k)).toUcs4();
    if (zeichen.size() != 1) return std::nullopt;
    return static_cast<Qt::Key>(QChar::toUpper(static_cast<char32_t>(zeichen[0])));
}

std::optional<QKeySequence> KeyboardShortcut::menuShortcut() const {
    const auto taste = kelvoQtTaste(key);
    if (!taste) return std::nullopt;
    return QKeySequence(QKeyCombination(modifiers.qtModifiers(), *taste));
}

QString KeyboardShortcut::displayString() const {
    return modifiers.displayString() + QString::fromStdString(key).toUpper();
}

json::JSONValue KeyboardShortcut::json() const {
    return json::JSONObject{{"key", key}, {"modifiers", json::JSONValue::integer(modifiers.rawValue)}};
}

KeyboardShortcut KeyboardShortcut::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const auto* objekt = value.asObject();
    if (!objekt) throw KeymapError(KeymapError::Kind::invalidFormat, "a shortcut must be an object", pfad);
    const auto* k = objekt->get("key");
    if (!k || !k->asString())
        throw KeymapError(KeymapError::Kind::invalidFormat, "\"key\" must be a string", pfad + ".key");
    const auto* m = objekt->get("modifiers");
    const auto zahl = m && m->asNumber() ? m->asNumber()->intValue() : std::nullopt;
    if (!zahl || *zahl < 0 || *zahl > 255)
        throw KeymapError(KeymapError::Kind::invalidFormat, "\"modifiers\" must be an integer from 0 to 255",
                          pfad + ".modifiers");
    // The stored key is kept as it stands, not lower-cased.
    KeyboardShortcut s(std::string(), ModifierFlags{static_cast<std::uint8_t>(*zahl)});
    s.key = *k->asString();
    return s;
}

bool KeyboardShortcut::operator==(const KeyboardShortcut& other) const {
    return modifiers == other.modifiers &&
           (key == other.key || platform::UnicodeNormalization::canonicallyEqual(key, other.key));
}

bool KeyboardShortcut::belegtGleich(const KeyboardShortcut& other) const {
    return (modifiers - ModifierFlags{ModifierFlags::function}) ==
               (other.modifiers - ModifierFlags{ModifierFlags::function}) &&
           (key == other.key || platform::UnicodeNormalization::canonicallyEqual(key, other.key));
}

std::size_t KeyboardShortcutHash::operator()(const KeyboardShortcut& s) const {
    const std::size_t h = std::hash<std::string>{}(platform::UnicodeNormalization::nfc(s.key));
    return h ^ (std::hash<unsigned>{}(s.modifiers.rawValue) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

} // namespace kelvo::ui
