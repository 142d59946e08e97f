// Size constants of the text panels, in points.
#pragma once

namespace kelvo::ui::KelvoPanelMass {

inline constexpr int maxBreite = 380;
inline constexpr int minBreite = 240;
inline constexpr int maxZeilenhoehe = 22;
inline constexpr int zeilenHoehe = 20;

} // namespace kelvo::ui::KelvoPanelMass
