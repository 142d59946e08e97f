// Per-app visibility, expansion and order of panels, stored as one JSON object per app id under
// "kelvo.panels." + app id, and the in-process registry of the panels the docks have announced.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

struct PanelLayoutEntry {
    PanelLayoutEntry(bool isExpanded, bool isVisible, std::int64_t order)
        : isExpanded(isExpanded)
        , isVisible(isVisible)
        , order(order) {}

    bool isExpanded;
    bool isVisible;
    std::int64_t order;

    bool operator==(const PanelLayoutEntry&) const = default;
};

using PanelLayoutEntries = std::map<std::string, PanelLayoutEntry>;

json::JSONValue toJSON(const PanelLayoutEntries& eintraege);
// All three keys of every entry are required (booleans and an integer); anything else gives no value.
std::optional<PanelLayoutEntries> panelLayoutEntriesAusJSON(const json::JSONValue& wert);

struct RegistrierterPanel {
    std::string id;
    std::string titel;
    bool operator==(const RegistrierterPanel&) const = default;
};

// Main thread only. Every operation addresses the entries of the current app id.
class PanelLayoutStore : public QObject {
    Q_OBJECT
public:
    PanelLayoutStore(platform::UserDefaults& defaults, std::string appID, QObject* parent = nullptr);
    // Over the standard user defaults with app id "Kelvo"; asserts the main thread.
    static PanelLayoutStore& shared();

    const std::string& appID() const { return appID_; }
    // Announces a change only when the id differs.
    void setAppID(std::string appID);

    // True for a panel without an entry.
    bool istSichtbar(const std::string& id);
    std::optional<PanelLayoutEntry> eintrag(const std::string& id);
    // A panel without an entry starts expanded with order 0.
    void setzeSichtbar(const std::string& id, bool sichtbar);
    // A panel without an entry starts from `vorgabe` (its visibility and order).
    void setzeAufgeklappt(const std::string& id, bool aufgeklappt, const PanelLayoutEntry& vorgabe);
    // A panel without an entry starts expanded and visible.
    void setzeReihenfolge(const std::string& id, std::int64_t order);

    // A known id keeps its place and takes the new title without announcing a change.
    void registriere(const std::string& id, const std::string& titel);
    // In display order: panels with entries by order, then by registration; untouched panels after them.
    std::vector<RegistrierterPanel> registrierte();
    std::vector<std::string> sortiert(const std::vector<std::string>& ids);
    // Moves a registered panel, clamped to the list; afterwards every registered panel has an entry.
    void verschiebe(const std::string& id, int um);

    PanelLayoutEntries alleEintraege();
    void ersetzeAlle(PanelLayoutEntries eintraege);
    std::vector<std::string> bekanntePanels();
    // Forgets the entries and removes the stored key; the registry stays.
    void zuruecksetzen();

    std::string schluessel() const { return "kelvo.panels." + appID_; }

signals:
    void geaendert();

private:
    PanelLayoutEntries& geladen();
    void sichern();
    void aendere(const std::string& id, const PanelLayoutEntry& start,
                 const std::function<void(PanelLayoutEntry&)>& aenderung);

    platform::UserDefaults& defaults_;
    std::string appID_;
    std::map<std::string, PanelLayoutEntries> eintraege_;
    std::vector<RegistrierterPanel> angemeldet_;
};

} // namespace kelvo::ui
