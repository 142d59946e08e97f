/*
 * Builds the Undo, Redo and Close items for one window and keeps them in step with its actions.
 * The constructor creates the requested items, registers the Undo and Redo shortcuts with the
 * shared allocator and connects both sources of change, the keymap and the window actions, to
 * aktualisieren. Opening a menu that was filled here refreshes its items as well. Every access to
 * the window actions goes through actions(), which hides observable ones that have been destroyed.
 */
#include "KelvoUI/qt/keymaps/KelvoKeymapCommands.hpp"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/keymaps/KelvoAktionenAuffrischer.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/KelvoSchliessenEintrag.hpp"
#include "KelvoUI/qt/keymaps/KelvoWindowActions.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"

namespace kelvo::ui {

KelvoKeymapCommands::KelvoKeymapCommands(KeymapManager& keymap, KelvoWindowActions* actions,
                                         bool includesUndoRedo, bool includesClose, QObject* parent)
    : QObject(parent)
    , keymap_(keymap)
    , actions_(actions)
    , auffrischer_(new KelvoAktionenAuffrischer(actions, this)) {
    assertMainThread();
    // Only observable actions are tracked for their destruction. Others are kept as a plain
    // pointer and must outlive this object.
    if (auto* b = dynamic_cast<KelvoBeobachtbareWindowActions*>(actions)) {
        beobachtbar_ = b;
        beobachtet_ = true;
    }
    if (includesUndoRedo) {
        undo_ = new QAction(this);
        redo_ = new QAction(this);
        undo_->setObjectName("edit.undo");
        redo_->setObjectName("edit.redo");
        // The operation is fetched at the moment of the click, not when the item was last
        // refreshed, and an empty one is skipped.
        connect(undo_, &QAction::triggered, this, [this] {
            if (auto* a = this->actions())
                if (const auto f = a->undo()) f();
        });
        connect(redo_, &QAction::triggered, this, [this] {
            if (auto* a = this->actions())
                if (const auto f = a->redo()) f();
        });
        KelvoKuerzelVergabe::shared().registriere(*undo_, Keymap::CommonActions::undo().id(), &keymap);
        KelvoKuerzelVergabe::shared().registriere(*redo_, Keymap::CommonActions::redo().id(), &keymap);
    }
    if (includesClose) {
        // The window's own Close (a document of it) when it has one, else the window goes.
        schliessen_ = new KelvoSchliessenEintrag(
            keymap,
            [this] {
                // A close operation supplied by the window actions replaces closing the window:
                // the return keeps the fallback below from running too.
                if (auto* a = this->actions())
                    if (const auto f = a->close()) return f();
                if (QWidget* fenster = schliessen_->zielFenster()) fenster->close();
            },
            this);
    }
    connect(&keymap_, &KeymapManager::keymapGeaendert, this, &KelvoKeymapCommands::aktualisieren);
    connect(auffrischer_, &KelvoAktionenAuffrischer::aufgefrischt, this, &KelvoKeymapCommands::aktualisieren);
    // Sets titles and enabled states at once; otherwise they would be missing until the first
    // change or menu opening.
    aktualisieren();
}

KelvoKeymapCommands::~KelvoKeymapCommands() = default;

QAction* KelvoKeymapCommands::close() const {
    return schliessen_ ? schliessen_->aktion() : nullptr;
}

KelvoWindowActions* KelvoKeymapCommands::actions() const {
    // A null QPointer alone is ambiguous, since it is also null for actions that were never
    // observable; the flag tells the two cases apart.
    if (beobachtet_ && beobachtbar_.isNull()) return nullptr;
    return actions_;
}

void KelvoKeymapCommands::fuelleBearbeitenMenue(QMenu& menue) {
    if (!undo_) return;
    // A menu holding Cut and Copy becomes Undo, Redo, separator, Cut, Copy. In an empty menu the
    // null anchor appends both items and no separator is left at the end.
    QAction* vor = menue.actions().isEmpty() ? nullptr : menue.actions().front();
    menue.insertActions(vor, {undo_, redo_});
    if (vor) menue.insertSeparator(vor);
    connect(&menue, &QMenu::aboutToShow, this, &KelvoKeymapCommands::aktualisieren);
}

void KelvoKeymapCommands::fuelleDateiMenue(QMenu& menue, QAction* vorSichern) {
    if (!schliessen_) return;
    menue.insertAction(vorSichern, schliessen_->aktion());
    connect(&menue, &QMenu::aboutToShow, schliessen_, &KelvoSchliessenEintrag::aktualisieren);
}

void KelvoKeymapCommands::aktualisieren() {
    assertMainThread();
    if (schliessen_) schliessen_->aktualisieren();
    // Undo and Redo are created together, so this one check covers both.
    if (!undo_) return;
    KelvoWindowActions* a = actions();
    const auto undoName = a ? a->undoName() : std::nullopt;
    const auto redoName = a ? a->redoName() : std::nullopt;
    undo_->setText(QString::fromStdString(undoName ? L10n::string("menu.undo.benannt", *undoName)
                                                   : L10n::resolve("menu.undo")));
    redo_->setText(QString::fromStdString(redoName ? L10n::string("menu.redo.benannt", *redoName)
                                                   : L10n::resolve("menu.redo")));
    // Enabled needs living window actions and an operation to run. An absent answer from canUndo
    // counts as yes, so only an explicit false disables the item; Redo follows the same rule.
    undo_->setEnabled(a && a->undo() && a->canUndo().value_or(true));
    redo_->setEnabled(a && a->redo() && a->canRedo().value_or(true));
}

} // namespace kelvo::ui
