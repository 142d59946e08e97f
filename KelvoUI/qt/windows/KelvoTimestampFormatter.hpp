// The display text of a stored timestamp ("2024-01-05T15:04:00Z"): a medium date and a short time in
// the interface language's locale and the current time zone.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui::KelvoTimestampFormatter {

// "—" for empty text; text that is not an internet date-time comes back unchanged.
std::string display(std::string_view iso);

// Strict: "YYYY-MM-DDTHH:MM:SS" then "Z" or "+hh:mm"/"-hh:mm"; no fractions, nothing else.
std::optional<std::chrono::sys_seconds> lies(std::string_view iso);

} // namespace kelvo::ui::KelvoTimestampFormatter
