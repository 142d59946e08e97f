// JSON details shared by the version records: the manifest's date form, canonical text equality and
// the compact writer the shared index expects.
#pragma once

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets::versions {

// "yyyy-MM-ddTHH:mm:ssZ", the fraction rounded down (also before 1970).
std::string manifestDateText(AssetTime time);
// The same form with "Z" or a ±hh:mm offset; fractions and anything else are refused.
std::optional<AssetTime> manifestDate(std::string_view text);

// Texts are equal when their NFC forms are.
bool sameText(std::string_view a, std::string_view b);
bool sameOptionalText(const std::optional<std::string>& a, const std::optional<std::string>& b);

// Compact JSON with "/" written as "\/", as the other programs sharing the index write it.
std::string compactJSON(const json::JSONValue& value);

namespace coding {
// Dates of the version records: in DateCoding::iso8601 the manifest's strict form.
AssetTime time(const json::JSONValue& value, std::string_view key, DateCoding dates);
json::JSONValue timeValue(AssetTime time, DateCoding dates);
} // namespace coding

} // namespace kelvo::assets::versions
