// The menu bar of one window, main or detached: File, Edit, View, Draw (ending with Modify), Window
// and Help. Each window carries its own, acting on its own window state, the controller active there
// and its own view switches: the desktop has no menu bar shared by all windows, and a key must never
// reach a document hidden in another window. Main thread only.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QEvent;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace kelvo::ui {
class KelvoFensterBefehle;
class KelvoKeymapCommands;
class KelvoViewCommands;
class KelvoWindowActions;
class KelvoZoomCommands;
class KeymapManager;
} // namespace kelvo::ui

namespace kelvo::app {

class CADAnsichtCommands;
class CADAppState;
class CADBearbeitenMenueInhalt;
class CADBedienfelderState;
class CADDateiCommands;
class CADFensterAktionen;
class CADZeichnenCommands;

class CADMenueLeiste : public QObject {
    Q_OBJECT
public:
    struct Dienste {
        // Null: the active keymap manager (without one, Undo, Redo and Close are left out).
        ui::KeymapManager* keymap = nullptr;
        // Null: window actions of the window state, made for this menu bar.
        ui::KelvoWindowActions* aktionen = nullptr;
        // Fills the Help menu; empty: About and Help (and the update entries once offered), shared by
        // all windows.
        std::function<void(QMenu& hilfe)> hilfe;
        // Quit; empty: every window's changed documents are asked about, then the program ends.
        std::function<void()> beenden;
    };

    // Gives the window its menu bar (replacing any earlier one of this kind). The window state must
    // outlive the window; the menu bar belongs to the window.
    static CADMenueLeiste& installieren(QMainWindow& fenster, CADAppState& ablage, Dienste dienste);
    static CADMenueLeiste& installieren(QMainWindow& fenster, CADAppState& ablage);
    // The menu bar installed in the window, if any.
    static CADMenueLeiste* von(const QMainWindow& fenster);

    // From now on the Help menus of all windows offer the update entries too; the first menu bar built
    // afterwards starts the launch check. The program calls it once at start-up (tests do not).
    static void updatesAnbieten();

    // The quit of the program: asks about every changed document of every window, then ends the event
    // loop; nothing when a question was cancelled.
    static void standardBeenden();

    ~CADMenueLeiste() override;

    QMenuBar* leiste() const { return leiste_; }
    QMenu* dateiMenue() const { return datei_; }
    QMenu* bearbeitenMenue() const { return bearbeiten_; }
    QMenu* ansichtMenue() const { return ansicht_; }
    CADZeichnenCommands* zeichnenMenue() const { return zeichnen_; }
    QMenu* fensterMenue() const { return fenster_; }
    QMenu* hilfeMenue() const { return hilfe_; }

    CADDateiCommands& dateiBefehle() const { return *dateiBefehle_; }
    CADBearbeitenMenueInhalt& bearbeitenBefehle() const { return *bearbeitenBefehle_; }
    CADAnsichtCommands& ansichtBefehle() const { return *ansichtBefehle_; }
    CADBedienfelderState& bedienfelder() const { return *bedienfelder_; }
    // Null without a keymap manager.
    ui::KelvoKeymapCommands* keymapBefehle() const { return keymapBefehle_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    CADMenueLeiste(QMainWindow& fenster, CADAppState& ablage, Dienste dienste);
    // The titles of the menus built here, in the interface language of the moment.
    void betiteln();

    std::unique_ptr<CADFensterAktionen> eigeneAktionen_;
    CADBedienfelderState* bedienfelder_;
    QMenuBar* leiste_;
    QMenu* datei_;
    QMenu* bearbeiten_;
    QMenu* ansicht_;
    CADZeichnenCommands* zeichnen_;
    QMenu* fenster_;
    ui::KelvoFensterBefehle* fensterBefehle_;
    QMenu* hilfe_;
    CADDateiCommands* dateiBefehle_;
    CADBearbeitenMenueInhalt* bearbeitenBefehle_;
    CADAnsichtCommands* ansichtBefehle_;
    ui::KelvoKeymapCommands* keymapBefehle_ = nullptr;
    ui::KelvoZoomCommands* zoom_;
    ui::KelvoViewCommands* panels_;
};

} // namespace kelvo::app
