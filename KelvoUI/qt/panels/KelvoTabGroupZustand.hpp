// The remembered tab of every named tab group, one string under "kelvo.tabgroup." + main bundle id +
// "." + group, and the in-process notice that switches a group's tab in every window.
#pragma once

#include <optional>
#include <string>

#include <QObject>

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

// The one object that carries the selection notice; every tab group on screen listens to it.
class KelvoTabGroupMelder : public QObject {
    Q_OBJECT
public:
    static KelvoTabGroupMelder& shared();

signals:
    void wahl(const QString& gruppe, const QString& reiter);
};

namespace KelvoTabGroupZustand {

// The standard user defaults unless another store was assigned.
platform::UserDefaults& defaults();
void setDefaults(platform::UserDefaults& store);

std::string key(const std::string& gruppe);
// None without a stored string.
std::optional<std::string> gewaehlt(const std::string& gruppe);
void merke(const std::string& gruppe, const std::string& reiter);
// Stores the tab, then tells every group of that name to show it.
void waehle(const std::string& gruppe, const std::string& reiter);

} // namespace KelvoTabGroupZustand

} // namespace kelvo::ui
