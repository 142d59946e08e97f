// Which window furniture is shown (sidebar, inspector, tool and measurement palette), the widths of
// the two columns and the last view mode. Each change is stored at once under
// "kelvo." + app id + ".panel." + name; workspaces are applied through here.
#pragma once

#include <optional>
#include <string>

#include <QObject>

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

class KelvoPanelDetachState;
class PanelLayoutStore;
struct Workspace;

// Main thread only. Nothing is stored or read while the app id is empty.
class KelvoPanelState : public QObject {
    Q_OBJECT
public:
    // `layout` is the store configure() points at the app id; the shared store when absent.
    explicit KelvoPanelState(platform::UserDefaults& defaults, PanelLayoutStore* layout = nullptr,
                             QObject* parent = nullptr);
    // Over the standard user defaults and the shared layout store.
    static KelvoPanelState& shared();

    bool isSidebarVisible() const { return sidebarVisible_; }
    bool isInspectorVisible() const { return inspectorVisible_; }
    bool hatMassPalette() const { return hatMassPalette_; }
    bool isMeasurementPaletteVisible() const { return measurementPaletteVisible_; }
    bool hatToolPalette() const { return hatToolPalette_; }
    bool isToolPaletteVisible() const { return toolPaletteVisible_; }
    double sidebarWidth() const { return sidebarWidth_; }
    double inspectorWidth() const { return inspectorWidth_; }
    const std::optional<std::string>& viewMode() const { return viewMode_; }
    const std::string& appID() const { return appID_; }
    // The store the flags and widths are written to.
    platform::UserDefaults& defaults() const { return defaults_; }

    // Published, then stored as given (no clamp).
    void setSidebarVisible(bool sichtbar);
    void setInspectorVisible(bool sichtbar);
    void setMeasurementPaletteVisible(bool sichtbar);
    void setToolPaletteVisible(bool sichtbar);
    void setSidebarWidth(double breite);
    void setInspectorWidth(double breite);
    void setViewMode(std::optional<std::string> modus);
    // Describe the window; published, never stored.
    void setHatMassPalette(bool hat);
    void setHatToolPalette(bool hat);

    // Sets the app id (also on the layout store), reads every stored field and writes it back.
    void configure(const std::string& appID);
    // Makes a workspace the current arrangement, widths and dock included. Absent stores mean the
    // shared ones. A width below 120 (or not finite) is ignored.
    void apply(const Workspace& workspace, PanelLayoutStore* layout, KelvoPanelDetachState* dock);
    // As apply, but widths, tool palette and dock stay, and panel entries are replaced only when the
    // workspace has some (start-up).
    void applyPreservingStoredWidths(const Workspace& workspace, PanelLayoutStore* layout);
    void revealInspector();

    std::string schluessel(const char* name) const { return "kelvo." + appID_ + ".panel." + name; }

signals:
    void sidebarVisibleChanged(bool);
    void inspectorVisibleChanged(bool);
    void hatMassPaletteChanged(bool);
    void measurementPaletteVisibleChanged(bool);
    void hatToolPaletteChanged(bool);
    void toolPaletteVisibleChanged(bool);
    void sidebarWidthChanged(double);
    void inspectorWidthChanged(double);
    void viewModeChanged();

private:
    void schreibe(const char* name, bool wert);
    void schreibe(const char* name, double wert);
    void schreibeViewMode();
    bool gespeicherterWahrheitswert(const char* name, bool vorgabe) const;
    double gespeicherteBreite(const char* name, double vorgabe) const;
    void panelEintraege(const Workspace& workspace, PanelLayoutStore* layout, bool zuruecksetzen);
    PanelLayoutStore& layoutStore() const;

    platform::UserDefaults& defaults_;
    PanelLayoutStore* layout_;
    bool sidebarVisible_ = true;
    bool inspectorVisible_ = true;
    bool hatMassPalette_ = false;
    bool measurementPaletteVisible_ = true;
    bool hatToolPalette_ = false;
    bool toolPaletteVisible_ = true;
    double sidebarWidth_ = 240.0;
    double inspectorWidth_ = 260.0;
    std::optional<std::string> viewMode_;
    std::string appID_;
};

} // namespace kelvo::ui
