#include "KelvoDiagnosticsKit/LogText.hpp"

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <array>
#include <chrono>

namespace kelvo::diagnostics {

namespace {

constexpr std::array<std::string_view, 26> blockedKeys = {
    "email",     "e_mail",     "mail",        "path",      "filepath",   "file_path", "filename",
    "file_name", "user",       "username",    "user_name", "ip",         "ipaddress", "ip_address",
    "address",   "licensekey", "license_key", "password",  "secret",     "token",     "contact",
    "message",   "text",       "comment",     "note",      "description"};

constexpr std::size_t maxKeyLength = 64;

bool isKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

void putDigits(char* out, long value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

} // namespace

void LogText::formatTimestamp(std::time_t seconds, char (&out)[timestampLength]) noexcept {
    // Days to civil date (proleptic Gregorian), after H. Hinnant's public-domain algorithm.
    long long t = static_cast<long long>(seconds);
    long long days = t / 86400;
    long long rem = t % 86400;
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long year = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2) ++year;
    year = std::clamp(year, 0LL, 9999LL);

    putDigits(out, static_cast<long>(year), 4);
    out[4] = '-';
    putDigits(out + 5, static_cast<long>(month), 2);
    out[7] = '-';
    putDigits(out + 8, static_cast<long>(day), 2);
    out[10] = 'T';
    putDigits(out + 11, static_cast<long>(rem / 3600), 2);
    out[13] = ':';
    putDigits(out + 14, static_cast<long>(rem / 60 % 60), 2);
    out[16] = ':';
    putDigits(out + 17, static_cast<long>(rem % 60), 2);
    out[19] = 'Z';
}

std::string LogText::timestampNow() {
    char buffer[timestampLength];
    formatTimestamp(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()), buffer);
    return std::string(buffer, timestampLength);
}

std::string LogText::cut(std::string_view text, std::size_t maxCharacters) {
    return platform::UnicodeText::prefixGraphemes(text, maxCharacters);
}

bool LogText::isBlockedKey(std::string_view key) {
    if (key.size() > 11) return false; // longer than every privacy word
    std::string lower(key);
    lower = asciiKlein(lower);
    return std::find(blockedKeys.begin(), blockedKeys.end(), lower) != blockedKeys.end();
}

LogDetails LogText::sanitized(const LogDetails& details, std::size_t maxCount, std::size_t maxValueLength) {
    LogDetails kept;
    for (const auto& [key, value] : details) {
        if (kept.size() >= maxCount) break;
        if (key.empty() || key.size() > maxKeyLength) continue;
        if (!std::all_of(key.begin(), key.end(), isKeyCharacter)) continue;
        if (isBlockedKey(key)) continue;
        kept.emplace(key, cut(value, maxValueLength));
    }
    return kept;
}

std::string LogText::mirrorSuffix(const LogDetails& details) {
    if (details.empty()) return {};
    std::string suffix = " {";
    bool first = true;
    for (const auto& [key, value] : details) {
        if (!first) suffix += ' ';
        first = false;
        suffix += key;
        suffix += '=';
        suffix += value;
    }
    suffix += '}';
    return suffix;
}

} // namespace kelvo::diagnostics
