/*
 * Decides whether an update check is due, which feed name an app has and what to offer without a
 * hub, purely from the arguments.
 */
#include "KelvoUpdaterKit/KelvoUpdater.hpp"

namespace kelvo::update::KelvoUpdater {

bool shouldCheck(std::optional<Zeitpunkt> last, Trigger trigger, Zeitpunkt now) {
    if (trigger == Trigger::manual || !last) return true;
    // The bound is inclusive: 86,400 seconds after the last check is due, 86,399 is not.
    return now - *last >= interval;
}

std::string feedKennung(std::string_view appKennung) {
    if (appKennung == "KelvoOfficeLight") return "kelvoofficelight";
    return std::string(appKennung);
}

std::optional<Fallback> fallback(bool hubInstalled, bool hubArchiveAvailable) {
    if (hubInstalled) return std::nullopt;
    return hubArchiveAvailable ? Fallback::hub : Fallback::downloadPage;
}

} // namespace kelvo::update::KelvoUpdater
