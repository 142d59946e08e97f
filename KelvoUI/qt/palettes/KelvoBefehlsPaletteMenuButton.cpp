#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteMenuButton.hpp"

#include <QAction>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteSteuerung.hpp"

namespace kelvo::ui::KelvoBefehlsPaletteMenuButton {

QAction* erstelle(QObject* besitzer, KeymapManager* keymap) {
    return erstelle(besitzer, keymap, KelvoBefehlsPaletteSteuerung::shared());
}

QAction* erstelle(QObject* besitzer, KeymapManager* keymap, KelvoBefehlsPaletteSteuerung& steuerung) {
    assertMainThread();
    auto* aktion = new QAction(QString::fromStdString(L10n::resolve("palette.menu")), besitzer);
    const std::string id = Keymap::CommonActions::commandPalette().id();
    aktion->setObjectName(QString::fromStdString(id));
    KelvoBefehlsPaletteSteuerung* ziel = &steuerung;
    QObject::connect(aktion, &QAction::triggered, aktion, [ziel] { ziel->umschalten(); });
    // An unbound action, or a binding without a key sequence, falls back to Ctrl+K.
    KelvoKuerzelVergabe::shared().registriere(*aktion, id, keymap, {},
                                              KeyboardShortcut("k", {ModifierFlags::command}));
    return aktion;
}

} // namespace kelvo::ui::KelvoBefehlsPaletteMenuButton
