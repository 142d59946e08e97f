/*
 * Converts between the two edit targets and their texts; reading compares against rawValue, so
 * both directions share one spelling.
 */
#include "KelvoUI/colour/KelvoFarbZiel.hpp"

namespace kelvo::ui {

std::string_view KelvoFarbZiele::rawValue(KelvoFarbZiel ziel) {
    return ziel == KelvoFarbZiel::kontur ? "kontur" : "fuellung";
}

std::optional<KelvoFarbZiel> KelvoFarbZiele::fromRawValue(std::string_view raw) {
    for (const auto ziel : allCases)
        if (rawValue(ziel) == raw) return ziel;
    return std::nullopt;
}

} // namespace kelvo::ui
