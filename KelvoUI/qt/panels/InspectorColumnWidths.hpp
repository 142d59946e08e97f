// The remembered widths of inspector columns by column id, one dictionary for the whole app under
// "kelvo.inspector.columnWidths", rewritten whole on every change. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

class InspectorColumnWidths {
public:
    static constexpr const char* schluessel = "kelvo.inspector.columnWidths";

    // A stored dictionary counts only when every value is a finite number; otherwise it is ignored
    // whole and the next stored width replaces it.
    explicit InspectorColumnWidths(platform::UserDefaults& defaults);
    // Over the standard user defaults, made on first use.
    static InspectorColumnWidths& shared();

    std::optional<double> breite(const std::string& id) const;
    // Unclamped; a width that is not finite cannot be stored and is refused.
    void setzeBreite(const std::string& id, double breite);
    // Forgets every width and removes the key.
    void zuruecksetzen();
    const std::map<std::string, double>& werte() const { return werte_; }

private:
    platform::UserDefaults& defaults_;
    std::map<std::string, double> werte_;
};

} // namespace kelvo::ui
