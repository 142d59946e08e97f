#include "KelvoAssetKit/AssetTime.hpp"

#include <charconv>
#include <cmath>

namespace kelvo::assets {

using namespace std::chrono;

AssetTime assetNow() {
    return time_point_cast<microseconds>(system_clock::now());
}

double secondsSince1970(AssetTime time) {
    return static_cast<double>(time.time_since_epoch().count()) / 1e6;
}

AssetTime timeFromSeconds(double seconds) {
    if (!std::isfinite(seconds)) return AssetTime{};
    // Microseconds in 64 bits end near ±9.22e12 s; 9e12 s (some 285,000 years) stays clear of the
    // overflow that would wrap a far date to a negative one.
    constexpr double limit = 9e12;
    if (seconds > limit) seconds = limit;
    if (seconds < -limit) seconds = -limit;
    return AssetTime{microseconds{std::llround(seconds * 1e6)}};
}

namespace {

void appendPadded(std::string& out, long long value, int width) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value);
    (void)ec;
    if (value < 0) out.push_back('-');
    for (int i = static_cast<int>(end - buffer); i < width; ++i)
        out.push_back('0');
    out.append(buffer, end);
}

bool readInt(std::string_view text, size_t& pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    for (size_t i = 0; i < digits; ++i)
        if (text[pos + i] < '0' || text[pos + i] > '9') return false;
    std::from_chars(text.data() + pos, text.data() + pos + digits, out);
    pos += digits;
    return true;
}

bool expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

AssetTimeError::AssetTimeError(Kind kind, AssetTime time)
    : KelvoError("assetTime", kind,
                 "Zeitpunkt außerhalb der Jahre 0000 bis 9999: " +
                     std::to_string(time.time_since_epoch().count() / 1'000'000) + " s seit 1970")
    , kind(kind)
    , time(time) {}

bool hasISO8601Text(AssetTime time) {
    constexpr auto first = sys_days{year{0} / January / 1};
    constexpr auto afterLast = sys_days{year{10000} / January / 1};
    return time >= first && time < afterLast;
}

std::string iso8601Text(AssetTime time) {
    if (!hasISO8601Text(time)) throw AssetTimeError(AssetTimeError::Kind::yearOutOfRange, time);
    auto secondsPoint = floor<seconds>(time);
    auto days = floor<std::chrono::days>(secondsPoint);
    year_month_day date{days};
    hh_mm_ss clock{secondsPoint - days};
    std::string out;
    appendPadded(out, static_cast<int>(date.year()), 4);
    out.push_back('-');
    appendPadded(out, static_cast<unsigned>(date.month()), 2);
    out.push_back('-');
    appendPadded(out, static_cast<unsigned>(date.day()), 2);
    out.push_back('T');
    appendPadded(out, clock.hours().count(), 2);
    out.push_back(':');
    appendPadded(out, clock.minutes().count(), 2);
    out.push_back(':');
    appendPadded(out, clock.seconds().count(), 2);
    out.push_back('Z');
    return out;
}

std::optional<AssetTime> timeFromISO8601(std::string_view text) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!readInt(text, pos, 4, y) || !expect(text, pos, '-') || !readInt(text, pos, 2, mo) ||
        !expect(text, pos, '-') || !readInt(text, pos, 2, d) || !expect(text, pos, 'T') ||
        !readInt(text, pos, 2, h) || !expect(text, pos, ':') || !readInt(text, pos, 2, mi) ||
        !expect(text, pos, ':') || !readInt(text, pos, 2, s))
        return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    long long micros = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        size_t start = pos;
        long long scale = 100000;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            micros += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start) return std::nullopt;
    }
    int offsetMinutes = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int oh = 0, om = 0;
        if (!readInt(text, pos, 2, oh)) return std::nullopt;
        expect(text, pos, ':');
        if (!readInt(text, pos, 2, om)) return std::nullopt;
        offsetMinutes = sign * (oh * 60 + om);
    } else {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    auto point = sys_days{date} + hours{h} + minutes{mi} + seconds{s} - minutes{offsetMinutes};
    return time_point_cast<microseconds>(point) + microseconds{micros};
}

} // namespace kelvo::assets
