// Which of the suite's programs are published.
#pragma once

#include "KelvoUI/suite/AppIdentity.hpp"

#include <string_view>
#include <vector>

namespace kelvo::ui::KelvoVeroeffentlichung {

inline constexpr bool cadFreigegeben = true;
// Every identity of AppIdentity::all(), in its order.
const std::vector<AppIdentity>& sichtbareApps();
bool istSichtbar(std::string_view id);

} // namespace kelvo::ui::KelvoVeroeffentlichung
