// The CAD application's File menu content for one window, with the Settings and Quit items: New, Open,
// Import, the recent documents, Save, Save As, one item per application command, the insert-body
// submenu. Every item acts on the window's own state (commands through its dispatch). Keys go
// through the keymap layer; the actions are added to the window so their keys work while the menu is
// closed. Main thread only.
#pragma once

#include "KelvoCAD/model/CADKoerper.hpp"

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kelvo::ui {
class KeymapManager;
}
namespace kelvo::preferences {
class RecentDocumentsMenu;
}

namespace kelvo::app {

class CADAppState;

class CADDateiCommands : public QObject {
    Q_OBJECT
public:
    // `keymap` null: the active manager. `beenden` runs for Quit.
    CADDateiCommands(CADAppState& ablage, ui::KeymapManager* keymap, QWidget* fenster,
                     std::function<void()> beenden, QObject* parent = nullptr);
    ~CADDateiCommands() override;

    // Save is disabled exactly for an unchanged document that has a file.
    static bool sichernMoeglich(const CADAppState& ablage);

    // New, Open, Import, the recent documents, a separator, `schliessen` (if any), Save, Save As,
    // a separator, the application commands, the insert-body submenu, a separator, Quit.
    void fuelleDateiMenue(QMenu& menue, QAction* schliessen = nullptr);

    QAction* neu() const { return neu_; }
    QAction* oeffnen() const { return oeffnen_; }
    QAction* importieren() const { return importieren_; }
    // Null while the window state has no preferences.
    preferences::RecentDocumentsMenu* zuletzt() const { return zuletzt_; }
    QAction* sichern() const { return sichern_; }
    QAction* sichernUnter() const { return sichernUnter_; }
    // In the order of the menu commands (export … roof designer).
    const std::vector<QAction*>& befehle() const { return befehle_; }
    QMenu* koerperMenue() const { return koerper_; }
    QAction* einstellungen() const { return einstellungen_; }
    QAction* beenden() const { return beenden_; }

    // Enabled states as they are now.
    void aktualisieren();

private:
    void spaeterAktualisieren();

    QPointer<CADAppState> ablage_;
    QAction* neu_;
    QAction* oeffnen_;
    QAction* importieren_;
    preferences::RecentDocumentsMenu* zuletzt_ = nullptr;
    QAction* sichern_;
    QAction* sichernUnter_;
    std::vector<QAction*> befehle_;
    QMenu* koerper_;
    QAction* einstellungen_;
    QAction* beenden_;
    bool anstehend_ = false;
};

} // namespace kelvo::app
