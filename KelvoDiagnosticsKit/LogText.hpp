// Text rules shared by the loggers: timestamps, message cuts and the detail filter.
#pragma once

#include <cstddef>
#include <ctime>
#include <map>
#include <string>
#include <string_view>

namespace kelvo::diagnostics {

// Detail maps keep their keys in ascending byte order, which is code-point order for UTF-8.
using LogDetails = std::map<std::string, std::string>;

namespace LogText {

inline constexpr std::size_t timestampLength = 20; // YYYY-MM-DDTHH:MM:SSZ

// Writes the UTC time as YYYY-MM-DDTHH:MM:SSZ into `out` (no terminator). Pure arithmetic, so the crash
// handler may call it; years outside 0..9999 are clamped.
void formatTimestamp(std::time_t seconds, char (&out)[timestampLength]) noexcept;
std::string timestampNow();

// Repairs invalid UTF-8 and keeps the first `maxCharacters` grapheme clusters.
std::string cut(std::string_view text, std::size_t maxCharacters);

// The privacy words a detail key must not equal (compared lower-cased).
bool isBlockedKey(std::string_view key);

// The detail filter: keys in ascending order, privacy words, keys over 64 characters and keys outside
// [A-Za-z0-9_.]+ dropped, values cut to `maxValueLength` characters, at most `maxCount` pairs kept.
LogDetails sanitized(const LogDetails& details, std::size_t maxCount, std::size_t maxValueLength);

// " {a=1 b=2}" for the system-log mirror, empty without details.
std::string mirrorSuffix(const LogDetails& details);

} // namespace LogText

} // namespace kelvo::diagnostics
