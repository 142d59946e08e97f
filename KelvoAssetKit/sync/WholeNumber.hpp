// Reading a JSON number as a 64-bit integer the way the sync service's answers are read: any literal
// whose value is whole and within range counts, also "3.0" or "2e3".
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <optional>

namespace kelvo::assets {

std::optional<int64_t> wholeInt64(const json::JSONNumber& number);
// No value unless the JSON value is such a number.
std::optional<int64_t> wholeInt64(const json::JSONValue& value);

} // namespace kelvo::assets
