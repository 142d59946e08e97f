// Undo, Redo and Close of the menus for one window state: they act on the session active when chosen, and the
// menus hear when anything of the window state changed or the active document's undo or redo
// availability flipped, not on every edit. Main thread only.
#pragma once

#include "KelvoPlatform/UUID.hpp"
#include "KelvoReactiveKit/Published.hpp"
#include "KelvoUI/qt/keymaps/KelvoWindowActions.hpp"

#include <QPointer>

#include <optional>
#include <string>
#include <vector>

namespace kelvo::app {

class CADAppState;

class CADFensterAktionen : public ui::KelvoBeobachtbareWindowActions {
    Q_OBJECT
public:
    explicit CADFensterAktionen(CADAppState& ablage, QObject* parent = nullptr);

    std::function<void()> undo() override;
    std::function<void()> redo() override;
    std::optional<bool> canUndo() override;
    std::optional<bool> canRedo() override;
    std::optional<std::string> undoName() override;
    std::optional<std::string> redoName() override;
    // Closes the active document (asking about unsaved changes); the last one gives way to the start
    // screen, so only Quit ends the program. On the start screen a window that is not the last goes.
    std::function<void()> close() override;

private:
    struct Zustand {
        bool rueckgaengig = false;
        bool wiederholen = false;
        // Text keys of the steps, so the items' names follow every new step.
        std::optional<std::string> undoName;
        std::optional<std::string> redoName;
        bool operator==(const Zustand&) const = default;
    };
    // What of the window state the menus show: the tab list, the active tab, its change flag.
    struct Fensterbild {
        std::vector<UUID> tabs;
        std::optional<UUID> aktiv;
        bool geaendert = false;
        bool startbildschirm = false;
        bool operator==(const Fensterbild&) const = default;
    };
    std::optional<Zustand> zustand() const;
    Fensterbild fensterbild() const;
    void folgeController();
    void pruefe();
    void pruefeFenster();

    QPointer<CADAppState> ablage_;
    reactive::Subscription controllerBeobachter_;
    std::optional<Zustand> letzter_;
    bool ersterController_ = true;
    bool pruefungAnstehend_ = false;
    Fensterbild letztesBild_;
    bool bildPruefungAnstehend_ = false;
};

} // namespace kelvo::app
