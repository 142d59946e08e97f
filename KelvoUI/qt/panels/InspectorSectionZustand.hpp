// The remembered expansion of inspector sections: one boolean per app, panel and title under
// "kelvo.inspector." + main bundle id + "." + panel id + "." + title, parts used verbatim.
// Process-wide and main thread only; assign the store and the switch before any section is shown.
#pragma once

#include <optional>
#include <string>

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui::InspectorSectionZustand {

// The standard user defaults unless another store was assigned.
platform::UserDefaults& defaults();
void setDefaults(platform::UserDefaults& store);
// While false nothing is written; reading goes on.
bool speichernAktiv();
void setSpeichernAktiv(bool aktiv);

std::string key(const std::string& title, const std::string& panelID);
// None without a stored object; otherwise the store's boolean, so a stored value of another type counts
// as present and reads as false.
std::optional<bool> gelesen(const std::string& key);
void speichern(const std::string& key, bool wert);
// Returns !aktuell, stored first while writing is on.
bool umschalten(const std::string& key, bool aktuell);

} // namespace kelvo::ui::InspectorSectionZustand
