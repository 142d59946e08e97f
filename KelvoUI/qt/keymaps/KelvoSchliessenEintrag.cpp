#include "KelvoUI/qt/keymaps/KelvoSchliessenEintrag.hpp"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"

namespace kelvo::ui {

KelvoSchliessenEintrag::KelvoSchliessenEintrag(KeymapManager& keymap, std::function<void()> aktion,
                                               QObject* parent)
    : QObject(parent)
    , aktion_(new QAction(this)) {
    aktion_->setObjectName("file.close");
    if (!aktion)
        aktion = [] {
            if (QWidget* fenster = QApplication::activeWindow()) fenster->close();
        };
    connect(aktion_, &QAction::triggered, this, std::move(aktion));
    connect(&keymap, &KeymapManager::keymapGeaendert, this, &KelvoSchliessenEintrag::aktualisieren);
    KelvoKuerzelVergabe::shared().registriere(*aktion_, Keymap::CommonActions::closeDocument().id, &keymap,
                                              {}, KeyboardShortcut("w", {ModifierFlags::command}));
    aktualisieren();
}

void KelvoSchliessenEintrag::aktualisieren() {
    aktion_->setText(QString::fromStdString(L10n::resolve("common.close")));
}

} // namespace kelvo::ui
