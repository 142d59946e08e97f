// The workspaces of one application: the ordered list, the active one, the presets it was given and
// the built-in presets the user deleted, kept in the user defaults under "kelvo.workspaces." + app id
// (the list as a JSON array), + ".active" and + ".deletedPresets".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

#include "KelvoUI/qt/panels/Workspace.hpp"
#include "KelvoUI/qt/shell/KelvoPanelBelegung.hpp"

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

class KelvoPanelState;

// Main thread only. Operations that take a panel state use the shared one when given none.
class WorkspaceManager : public QObject {
    Q_OBJECT
public:
    // Builds the list from the stored one merged with the presets (or the defaults when nothing
    // usable is stored) and chooses the active workspace. Writes nothing.
    WorkspaceManager(std::string app, platform::UserDefaults& defaults, std::vector<Workspace> vorgaben,
                     PanelLayoutStore* layoutStore, std::optional<KelvoPanelBelegung> belegung,
                     KelvoPanelDetachState* dock, QObject* parent = nullptr);
    ~WorkspaceManager() override;

    // The manager created last while it lives; none once it is destroyed.
    static WorkspaceManager* laufend();

    const std::vector<Workspace>& workspaces() const { return workspaces_; }
    // Publishes only; call save() to keep the change.
    void setWorkspaces(std::vector<Workspace> workspaces);
    const Workspace& activeWorkspace() const { return *activeWorkspace_; }
    const std::string& app() const { return app_; }
    const std::string& storageKey() const { return storageKey_; }
    const std::string& activeKey() const { return activeKey_; }
    const std::string& deletedKey() const { return deletedKey_; }
    // The task presets of the assignment, then the extra presets.
    const std::vector<Workspace>& vorgaben() const { return vorgaben_; }
    // The general presets of the assignment, or the default trio without one.
    const std::vector<Workspace>& grundstock() const { return grundstock_; }
    bool verwaltungSichtbar() const { return verwaltungSichtbar_; }
    void setVerwaltungSichtbar(bool sichtbar);

    // The active workspace, keeping the widths and dock arrangement the panel state has (start-up).
    void applyActive(KelvoPanelState* state = nullptr);
    // Makes the list's entry of that id active, stores its id and applies it fully; an unknown id
    // changes nothing.
    void activate(const Workspace& workspace, KelvoPanelState* state = nullptr);
    // Appends a workspace of the current layout under the name as given and makes it active.
    Workspace create(const std::string& name, KelvoPanelState* state = nullptr);
    // Puts the active entry back to its preset (keeping its id) when one matches, then applies it fully.
    void zuruecksetzenAktiven(KelvoPanelState* state = nullptr);
    // Trims the name; an empty result or an unknown id changes nothing.
    void rename(const Workspace& workspace, const std::string& name);
    // A copy with a new id and no preset id, named `name` or the original's name + " Copy"; not active.
    Workspace duplicate(const Workspace& workspace, const std::optional<std::string>& name = std::nullopt);
    // Records a preset id as deleted (also for an unknown id), removes the entries of that id; when the
    // active one goes, the first entry becomes active without applying anything.
    void remove(const Workspace& workspace);
    // Stores the current layout into the active entry, or into an appended customised copy when the
    // entry is built in.
    void captureActive(KelvoPanelState* state = nullptr);
    // The basic stock and the presets as built at creation; the first becomes active and is applied.
    void resetToDefaults(KelvoPanelState* state = nullptr);
    // Changes the given fields of the active entry without applying them. A width that is not a finite
    // number is ignored.
    void updateActive(std::optional<bool> sidebarVisible, std::optional<bool> inspectorVisible,
                      std::optional<double> sidebarWidth, std::optional<double> inspectorWidth,
                      std::optional<bool> toolbarVisible);
    // The whole list under storageKey(); nothing is written when it cannot be encoded.
    void save();

    // The exchange file of a workspace. Throws json::JSONError for a non-finite number.
    std::string exportiere(const Workspace& workspace) const;
    // Checks an exchange file (readable, format, version, the workspace's app), then appends its
    // workspace with a new id when the id is taken, a " 2", " 3" … name when the name is taken and no
    // preset id, and saves. Not activated. Throws KelvoWorkspaceDateiFehler; nothing changes then.
    Workspace importiere(std::string_view bytes);

signals:
    void workspacesGeaendert();
    void activeWorkspaceGeaendert();
    void verwaltungSichtbarGeaendert(bool);

private:
    Workspace* eintrag(const UUID& id);
    void setActive(const Workspace& workspace);
    void schreibeAktiv();
    std::vector<std::string> geloeschteVorgaben() const;
    KelvoPanelState& panelState(KelvoPanelState* state) const;

    std::vector<Workspace> workspaces_;
    // Set by the constructor from the list, which is never empty then.
    std::optional<Workspace> activeWorkspace_;
    std::string app_;
    std::string storageKey_;
    std::string activeKey_;
    std::string deletedKey_;
    platform::UserDefaults& defaults_;
    std::vector<Workspace> vorgaben_;
    PanelLayoutStore* layoutStore_;
    KelvoPanelDetachState* dockZustand_;
    std::vector<Workspace> grundstock_;
    bool verwaltungSichtbar_ = false;
};

} // namespace kelvo::ui
