#include "KelvoUI/qt/keymaps/KelvoSchliessenEintrag.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>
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
        aktion = [this] {
            if (QWidget* fenster = zielFenster()) fenster->close();
        };
    connect(aktion_, &QAction::triggered, this, std::move(aktion));
    connect(&keymap, &KeymapManager::keymapGeaendert, this, &KelvoSchliessenEintrag::aktualisieren);
    KelvoKuerzelVergabe::shared().registriere(*aktion_, Keymap::CommonActions::closeDocument().id(), &keymap,
                                              {}, KeyboardShortcut("w", {ModifierFlags::command}));
    aktualisieren();
}

QWidget* KelvoSchliessenEintrag::zielFenster() const {
    if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
    // A menu is a window of its own: the window the item was added to counts, not its menus.
    for (QObject* objekt : aktion_->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(objekt);
            w && !qobject_cast<QMenu*>(w) && w->window()->isVisible())
            return w->window();
    return nullptr;
}

void KelvoSchliessenEintrag::aktualisieren() {
    aktion_->setText(QString::fromStdString(L10n::resolve("common.close")));
}

} // namespace kelvo::ui
