// The windowed program: wires the process-wide services in a fixed order, owns the objects that live as
// long as the process (main window state, preferences, keymap, workspaces, Undo/Redo actions) and its
// main window, and opens the windows documents are detached into. Main thread only.
#pragma once

#include "KelvoReactiveKit/Published.hpp"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::preferences {
class PreferencesStore;
}
namespace kelvo::ui {
class KeymapManager;
class ThemeManager;
class WorkspaceManager;
struct KelvoFensterAnsicht;
} // namespace kelvo::ui

namespace kelvo::app {

class CADAppState;
class CADFensterAktionen;
class CADHauptfenster;

class KelvoCADApp : public QObject {
    Q_OBJECT
public:
    // What the command line asks for; `fehler` names a refused argument.
    struct Aufruf {
        std::vector<std::filesystem::path> dateien;
        std::optional<std::string> fehler;
        // The process that installed this copy and started it; it must end first.
        std::optional<int> vorgaenger;
    };
    // Every argument is a file; "--" ends options. The one option is the installer's
    // "--nach-installation <pid>"; any other argument beginning with "-" is refused, and so is that
    // option without a valid process id.
    static Aufruf liesAufruf(const std::vector<std::string>& argumente);

    // Start-up in the fixed order; needs a QApplication.
    KelvoCADApp();
    ~KelvoCADApp() override;

    CADAppState& ablage() { return *ablage_; }
    preferences::PreferencesStore& preferences() { return *preferences_; }
    ui::KeymapManager& keymap() { return *keymap_; }
    ui::WorkspaceManager& workspaces() { return *workspaces_; }
    CADFensterAktionen& aktionen() { return *aktionen_; }
    CADHauptfenster& hauptfenster();

    // Shows the main window (again), in front.
    void zeigeHauptfenster();
    void oeffneFenster(const ui::KelvoFensterAnsicht& ansicht);

    // The whole program: one instance per user and data folder, start-up, the event loop and the
    // clean end.
    static int ausfuehren(int argc, char** argv);
    // So, and `gestartet` runs once the main window is shown (the probe of the window tests).
    static int ausfuehren(int argc, char** argv, std::function<void(KelvoCADApp&)> gestartet);

private:
    std::unique_ptr<ui::WorkspaceManager> workspaces_;
    std::unique_ptr<preferences::PreferencesStore> preferences_;
    std::unique_ptr<ui::KeymapManager> keymap_;
    std::unique_ptr<CADAppState> ablage_;
    std::unique_ptr<CADFensterAktionen> aktionen_;
    std::unique_ptr<CADHauptfenster> hauptfenster_;
    reactive::Subscription einstellungsBeobachter_;
    std::unique_ptr<ui::ThemeManager> themen_;
    size_t themenAbo_ = 0;

    // Every top-level window gets the resolved theme; widgets that draw from the kit's theme read it
    // from their window (without one they would take the dark default).
    void themaAnwenden();
};

} // namespace kelvo::app
