/*
 * Writes and strictly parses the manifest's date text, compares texts by canonical form and
 * produces slash-escaped compact JSON. The coding functions at the end choose the date form:
 * seconds go to the general asset coders, the other case goes through manifestDateText and
 * manifestDate. Parsing reports failure as nullopt, which coding::time turns into a decoding error
 * carrying the key.
 */
#include "KelvoAssetKit/versions/VersionCoding.hpp"

#include "KelvoAssetKit/customers/CustomerRecord.hpp"

#include <charconv>
#include <chrono>

namespace kelvo::assets::versions {

using namespace std::chrono;

namespace {

// Exactly `count` decimal digits at `pos`.
std::optional<int> manifestDigits(std::string_view text, size_t pos, size_t count) {
    // Checked before reading, so a text too short for the position gives nullopt.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool manifestCharAt(std::string_view text, size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

} // namespace

std::string manifestDateText(AssetTime time) {
    return iso8601Text(time);
}

std::optional<AssetTime> manifestDate(std::string_view text) {
    const auto y = manifestDigits(text, 0, 4), mo = manifestDigits(text, 5, 2),
               d = manifestDigits(text, 8, 2);
    const auto h = manifestDigits(text, 11, 2), mi = manifestDigits(text, 14, 2),
               s = manifestDigits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || !manifestCharAt(text, 4, '-') ||
        !manifestCharAt(text, 7, '-') || !manifestCharAt(text, 10, 'T') || !manifestCharAt(text, 13, ':') ||
        !manifestCharAt(text, 16, ':'))
        return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // ok() refuses days the calendar lacks, such as 2023-02-29. Second 60 is refused too, so a
    // leap second does not parse.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    minutes offset{0};
    // The seconds were read at positions 17 and 18, so the text has at least 19 characters and
    // substr cannot throw. A text ending there leaves an empty zone, which is refused below.
    const std::string_view zone = text.substr(19);
    if (zone == "Z") {
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        const auto oh = manifestDigits(zone, 1, 2), om = manifestDigits(zone, 4, 2);
        if (!oh || !om || *oh > 23 || *om > 59) return std::nullopt;
        offset = hours{*oh} + minutes{*om};
        if (zone[0] == '-') offset = -offset;
    } else {
        return std::nullopt;
    }
    // The offset says how far local time is ahead of UTC, so it is subtracted:
    // 2024-03-01T01:30:00+02:00 becomes 2024-02-29T23:30:00 UTC.
    const auto local = sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
    return AssetTime{duration_cast<microseconds>((local - offset).time_since_epoch())};
}

bool sameText(std::string_view a, std::string_view b) {
    return kanonischGleich(a, b);
}

bool sameOptionalText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Two absent texts are equal; an absent text differs from a present empty one.
    if (!a || !b) return !a && !b;
    return sameText(*a, *b);
}

std::string compactJSON(const json::JSONValue& value) {
    const std::string text = value.serialized();
    // "/" occurs in JSON text only inside strings.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // JSON readers turn the escaped slash back into a plain one, so the value itself does not
        // change.
        if (c == '/') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

namespace coding {

AssetTime time(const json::JSONValue& value, std::string_view key, DateCoding dates) {
    if (dates == DateCoding::secondsSince1970) return assets::coding::time(value, key, dates);
    auto parsed = manifestDate(assets::coding::text(value, key));
    if (!parsed) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return *parsed;
}

json::JSONValue timeValue(AssetTime time, DateCoding dates) {
    if (dates == DateCoding::secondsSince1970) return assets::coding::timeValue(time, dates);
    return json::JSONValue(manifestDateText(time));
}

} // namespace coding

} // namespace kelvo::assets::versions
