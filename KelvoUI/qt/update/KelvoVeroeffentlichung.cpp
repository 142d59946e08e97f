#include "KelvoUI/qt/update/KelvoVeroeffentlichung.hpp"

#include <algorithm>

namespace kelvo::ui::KelvoVeroeffentlichung {

const std::vector<AppIdentity>& sichtbareApps() {
    return AppIdentity::all();
}

bool istSichtbar(std::string_view id) {
    const auto& apps = sichtbareApps();
    return std::any_of(apps.begin(), apps.end(), [id](const AppIdentity& a) { return a.id == id; });
}

} // namespace kelvo::ui::KelvoVeroeffentlichung
