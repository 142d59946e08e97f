// The View menu's Panels submenu: toggles for sidebar, inspector, tool and measurement palette, one
// toggle per registered dock panel and the panel layout reset. The window's key presses are watched
// for the four panel keys; a match toggles its panel and goes no further.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace kelvo::ui {

class KelvoPanelDetachState;
class KelvoPanelState;
class KeymapManager;
class PanelLayoutStore;

// The tail of the Panels submenu: a toggle per registered panel, titled as registered, and the reset.
// Nothing at all while no panel is registered.
class KelvoBedienfeldEintraege {
public:
    KelvoBedienfeldEintraege(PanelLayoutStore& layout, KelvoPanelDetachState& dock)
        : layout_(layout)
        , dock_(dock) {}
    // Appends the entries to the menu; the actions belong to `besitzer`.
    std::vector<QAction*> anhaengen(QMenu& menu, QObject& besitzer) const;
    // Forgets all panel entries of the app and docks every floating panel; visibilities, widths,
    // the registry and the frames per screen set stay.
    void zuruecksetzen() const;

private:
    PanelLayoutStore& layout_;
    KelvoPanelDetachState& dock_;
};

// Main thread only. The menu holds no state: it shows and changes the panel state, the layout store
// and the detach state.
class KelvoViewCommands : public QObject {
    Q_OBJECT
public:
    struct Optionen {
        // Source of the shortcuts; absent means the active keymap manager, else the built-in defaults.
        KeymapManager* keymap = nullptr;
        // When set, the measurement palette item runs it instead of toggling.
        std::function<void()> massPaletteAktion;
        // The window whose key presses (its floating docks' included) are watched for the panel
        // keys, also while an item is not in the menu. Absent: no panel keys.
        QWidget* fenster = nullptr;
        // Absent: the shared store and detach state.
        PanelLayoutStore* layout = nullptr;
        KelvoPanelDetachState* dock = nullptr;
        // Offers the command palette's menu item (keys from `keymap`, added to `fenster`).
        bool befehlspalette = false;
    };

    KelvoViewCommands(KelvoPanelState& state, Optionen optionen, QObject* parent = nullptr);
    ~KelvoViewCommands() override;

    // Titled "shell.menu.panels"; owned by this object.
    QMenu* panelsMenu() const { return menu_; }
    // The action of "view.toggleSidebar", "view.toggleInspector", "view.toggleToolPalette" or
    // "view.toggleMeasurementPalette"; null for any other id.
    QAction* aktion(const std::string& aktionId) const;
    // The command palette's menu item for the View menu; null while the switch is off.
    QAction* befehlspalette() const { return befehlspalette_; }
    // Evaluates the menu again: texts, check marks, shortcuts, which items show, the panel entries.
    void aktualisieren();

protected:
    bool eventFilter(QObject* ziel, QEvent* event) override;

private:
    bool imFenster(QObject* ziel) const;
    KeymapManager* keymap() const;
    void setzeText(size_t i);

    KelvoPanelState& state_;
    Optionen optionen_;
    QMenu* menu_;
    std::array<QAction*, 4> aktionen_{}; // sidebar, inspector, tool palette, measurement palette
    std::array<QAction*, 4> halter_{};   // the same order: hold the sequences, never fire
    QAction* befehlspalette_ = nullptr;
    std::vector<QPointer<QAction>> eintraege_;
    bool aktualisiert_ = false;
};

} // namespace kelvo::ui
