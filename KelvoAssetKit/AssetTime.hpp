// Points in time of the asset library: microsecond precision so that REAL seconds round-trip exactly.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets {

using AssetTime = std::chrono::sys_time<std::chrono::microseconds>;

AssetTime assetNow();
double secondsSince1970(AssetTime time);
// Non-finite values give the epoch; values beyond ±9e12 s are clamped.
AssetTime timeFromSeconds(double seconds);
class AssetTimeError : public KelvoError {
public:
    enum class Kind { yearOutOfRange };
    AssetTimeError(Kind kind, AssetTime time);
    Kind kind;
    AssetTime time;
};

// Whether the point falls in the years 0000 to 9999, the only ones four year digits hold.
bool hasISO8601Text(AssetTime time);
// "yyyy-MM-ddTHH:mm:ssZ" in UTC, whole seconds (fractions are cut). A point outside the years 0000 to
// 9999 throws AssetTimeError(yearOutOfRange): its text would not read back.
std::string iso8601Text(AssetTime time);
// Accepts fractions and a "Z" or ±HH:MM offset.
std::optional<AssetTime> timeFromISO8601(std::string_view text);

} // namespace kelvo::assets
