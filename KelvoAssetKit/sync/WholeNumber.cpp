#include "KelvoAssetKit/sync/WholeNumber.hpp"

#include <cmath>

namespace kelvo::assets {

std::optional<int64_t> wholeInt64(const json::JSONNumber& number) {
    // Plain digits first: exact beyond the 53 bits a double holds.
    if (auto exact = number.intValue()) return exact;
    const auto value = number.parsedDouble();
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value) return std::nullopt;
    // 2^63 itself is out of range; every double below it converts exactly.
    if (*value < -9223372036854775808.0 || *value >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(*value);
}

std::optional<int64_t> wholeInt64(const json::JSONValue& value) {
    const auto* number = value.asNumber();
    return number ? wholeInt64(*number) : std::nullopt;
}

} // namespace kelvo::assets
