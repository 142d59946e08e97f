// The once-a-day rule, the app-to-feed identifier mapping and the fallback decision of the updater.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::update::KelvoUpdater {

enum class Trigger { launch, manual };

// The least time between two automatic checks.
inline constexpr std::chrono::seconds interval{86'400};

using Zeitpunkt = std::chrono::system_clock::time_point;

// Due when manual, when there was no check, or when at least a day has passed (a last check in the
// future is not).
bool shouldCheck(std::optional<Zeitpunkt> last, Trigger trigger, Zeitpunkt now);

// "KelvoOfficeLight" is fed as "kelvoofficelight"; every other identifier is its own.
std::string feedKennung(std::string_view appKennung);

enum class Fallback { hub, downloadPage };

// None when the hub is installed; hub when its archive can be had; else the download page.
std::optional<Fallback> fallback(bool hubInstalled, bool hubArchiveAvailable);

} // namespace kelvo::update::KelvoUpdater
