// Which of the two colours of a fill-and-stroke control receives colour edits.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kelvo::ui {

enum class KelvoFarbZiel { fuellung, kontur };

namespace KelvoFarbZiele {
inline constexpr std::array<KelvoFarbZiel, 2> allCases{KelvoFarbZiel::fuellung, KelvoFarbZiel::kontur};
std::string_view rawValue(KelvoFarbZiel ziel);
// Case-sensitive: "Kontur" is no target.
std::optional<KelvoFarbZiel> fromRawValue(std::string_view raw);
} // namespace KelvoFarbZiele

} // namespace kelvo::ui
