// Undo, Redo and Close with the keymap's shortcuts. The application makes one group per main window
// with its keymap manager and its window actions, and puts the items into its Edit and File menus.
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace kelvo::ui {

class KelvoAktionenAuffrischer;
class KelvoSchliessenEintrag;
class KelvoWindowActions;
class KeymapManager;

// Main thread only. Titles, shortcuts and enabled states follow the manager and the window actions.
class KelvoKeymapCommands : public QObject {
    Q_OBJECT
public:
    // Without window actions Undo and Redo are shown disabled and do nothing. Observable window
    // actions (KelvoBeobachtbareWindowActions) that are destroyed count as absent.
    KelvoKeymapCommands(KeymapManager& keymap, KelvoWindowActions* actions, bool includesUndoRedo,
                        bool includesClose, QObject* parent = nullptr);
    ~KelvoKeymapCommands() override;

    // Null for a group left out.
    QAction* undo() const { return undo_; }
    QAction* redo() const { return redo_; }
    QAction* close() const;

    // Undo and Redo at the top of the Edit menu, followed by a separator; they are refreshed each time
    // the menu is about to show. Nothing without Undo and Redo.
    void fuelleBearbeitenMenue(QMenu& menue);
    // Close before `vorSichern` (the save item), or at the end when it is null.
    void fuelleDateiMenue(QMenu& menue, QAction* vorSichern = nullptr);

    // Titles and enabled states as they are now.
    void aktualisieren();

private:
    KelvoWindowActions* actions() const;

    KeymapManager& keymap_;
    KelvoWindowActions* actions_;
    QPointer<QObject> beobachtbar_;
    bool beobachtet_ = false;
    KelvoAktionenAuffrischer* auffrischer_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    KelvoSchliessenEintrag* schliessen_ = nullptr;
};

} // namespace kelvo::ui
