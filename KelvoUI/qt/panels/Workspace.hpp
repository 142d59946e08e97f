// A workspace: a named preset of one app's window layout (panel visibility and widths, view mode,
// sidebar panel entries, dock arrangement and floating frames per screen set), with its JSON form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoDockZustand.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"

namespace kelvo::ui {

class KelvoPanelState;

// A stored workspace that cannot be read; nothing partial is produced.
class WorkspaceFehler : public KelvoError {
public:
    enum class Kind { missingKey, typeMismatch, invalidValue };
    WorkspaceFehler(Kind kind, const std::string& message, std::string pfad = {})
        : KelvoError("workspace", kind, message, std::move(pfad))
        , kind(kind) {}
    Kind kind;
};

struct Workspace {
    // Dates are seconds since 2001-01-01 00:00:00 UTC, fractions kept, so they survive JSON exactly.
    static constexpr double unixVersatz = 978307200;

    UUID id;
    std::string name;
    std::string app;
    bool sidebarVisible;
    bool inspectorVisible;
    double sidebarWidth;
    double inspectorWidth;
    // Carried only: capture keeps it and applying ignores it.
    bool toolbarVisible;
    bool measurementPaletteVisible;
    std::optional<std::string> viewMode;
    // Absent in workspaces of the old form, which therefore count as built in.
    std::optional<PanelLayoutEntries> panels;
    std::optional<std::string> vorgabe;
    std::optional<KelvoDockZustand> dock;
    std::optional<RahmenJeKonstellation> dockRahmenJeKonstellation;
    double createdAt;
    double modifiedAt;

    // Every field but the two dates, in field order; both dates become the current time. There is no
    // workspace without its fields.
    Workspace(UUID id, std::string name, std::string app, bool sidebarVisible, bool inspectorVisible,
              double sidebarWidth, double inspectorWidth, bool toolbarVisible, bool measurementPaletteVisible,
              std::optional<std::string> viewMode, std::optional<PanelLayoutEntries> panels,
              std::optional<std::string> vorgabe, std::optional<KelvoDockZustand> dock,
              std::optional<RahmenJeKonstellation> dockRahmenJeKonstellation);

    // The current time in the workspace's date form.
    static double jetzt();

    // Essentials, Focus and Full UI without panel entries or preset id; new ids on every call.
    static std::vector<Workspace> defaults(const std::string& app);
    // A task preset: `offen` shown expanded, then `eingeklappt` shown collapsed (orders 0, 1, …), then
    // `versteckt` hidden with order = entries so far + 1. The name is resolved now.
    static Workspace aufgabe(const std::string& app, const std::string& kennung,
                             const std::string& nameSchluessel, const UUID& id,
                             const std::vector<std::string>& offen,
                             const std::vector<std::string>& eingeklappt,
                             const std::vector<std::string>& versteckt, bool sidebarVisible,
                             bool inspectorVisible, double sidebarWidth, double inspectorWidth);

    // Main thread. Takes the layout the window shows now; absent stores mean the shared ones. id, name,
    // app, toolbarVisible, vorgabe and createdAt stay.
    void capture(const KelvoPanelState& state, PanelLayoutStore* layout, KelvoPanelDetachState* dock);

    // The localised name of the built-in trio's exact stored names, otherwise the stored name.
    std::string anzeigeName() const;
    bool istMitgeliefert() const { return vorgabe.has_value() || !panels.has_value(); }
    // Entries shown; none without panel entries.
    std::optional<int> sichtbarePaneele() const;

    bool operator==(const Workspace&) const = default;
};

// Keys in field order; absent optional fields are left out. Throws json::JSONError for a non-finite
// number.
json::JSONValue toJSON(const Workspace& workspace);
// Throws WorkspaceFehler for a missing, null or mistyped required key, a non-finite number or an
// unreadable nested record. A missing or null "measurementPaletteVisible" reads as shown.
Workspace workspaceAusJSON(const json::JSONValue& wert);

} // namespace kelvo::ui
