// What the swatch grids remember between runs, per user in the user defaults: the recent colours
// (newest first, as "#RRGGBB" texts) and the user's application colours (named colours as JSON data).
// Nothing is cached: every read goes to the store, every write is seen by the next read of any grid.
// Main thread only: remembering is a read-modify-write without a lock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "KelvoUI/colour/KelvoColor.hpp"
#include "KelvoUI/colour/NamedColor.hpp"

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui::KelvoFarbfeldSpeicher {

inline constexpr std::string_view zuletztKey = "kelvo.farbfelder.zuletzt";
inline constexpr std::string_view anwendungKey = "kelvo.farbfelder.anwendung";

// The standard user defaults unless another store was assigned.
platform::UserDefaults& defaults();
void setDefaults(platform::UserDefaults& store);

// The stored list as it is; empty when missing or not an array of texts.
std::vector<std::string> zuletzt();
// Puts the colour's hexString first, drops an equal text further down (exact comparison) and keeps
// the first KelvoSwatchMass::zuletztPlaetze entries. Alpha plays no part.
void merke(const DesignTokens::KelvoColor& color);

// The stored application colours in the user's order; empty when missing or unreadable (one bad
// entry spoils the list). Nothing is repaired when reading.
std::vector<NamedColor> anwendung();
// Replaces them; an empty list is stored as [], not removed.
void setzeAnwendung(const std::vector<NamedColor>& colors);

} // namespace kelvo::ui::KelvoFarbfeldSpeicher
