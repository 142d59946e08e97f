/*
 * Parses a strict internet date-time into UTC seconds and formats it with ICU for the interface
 * language. Parsing checks length, separators, digits and ranges in that order, and whatever fails
 * is shown as it came.
 */
#include "KelvoUI/qt/windows/KelvoTimestampFormatter.hpp"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui::KelvoTimestampFormatter {

namespace {

// Reads `anzahl` decimal digits from `pos`; the caller guarantees that they lie inside `s`. On
// false, `wert` may hold a partial number.
bool ziffern(std::string_view s, size_t pos, size_t anzahl, int& wert) {
    wert = 0;
    for (size_t i = pos; i < pos + anzahl; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        wert = wert * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

std::optional<std::chrono::sys_seconds> lies(std::string_view s) {
    using namespace std::chrono;
    // 20 characters is the form with "Z", 25 the one with an offset. This check comes first
    // because the fixed positions below are read without further bounds checks.
    if (s.size() != 20 && s.size() != 25) return std::nullopt;
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return std::nullopt;
    int y, mo, d, h, mi, se;
    if (!ziffern(s, 0, 4, y) || !ziffern(s, 5, 2, mo) || !ziffern(s, 8, 2, d) || !ziffern(s, 11, 2, h) ||
        !ziffern(s, 14, 2, mi) || !ziffern(s, 17, 2, se))
        return std::nullopt;
    int versatz = 0; // minutes east of UTC
    if (s.size() == 20) {
        if (s[19] != 'Z') return std::nullopt;
    } else {
        int oh, om;
        if ((s[19] != '+' && s[19] != '-') || s[22] != ':' || !ziffern(s, 20, 2, oh) ||
            !ziffern(s, 23, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        // "-05:30" gives (5 * 60 + 30) * -1 = -330.
        versatz = (oh * 60 + om) * (s[19] == '-' ? -1 : 1);
    }
    const year_month_day tag{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // `ok()` refuses days the calendar lacks, such as 2023-02-29. A leap second written as 60 is
    // refused too.
    if (!tag.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    // The offset is subtracted to reach UTC: 15:04:00+02:00 becomes 13:04:00.
    return sys_days(tag) + hours(h) + minutes(mi) + seconds(se) - minutes(versatz);
}

std::string display(std::string_view iso) {
    if (iso.empty()) return "—";
    const auto zeit = lies(iso);
    if (!zeit) return std::string(iso);
    const icu::Locale locale(L10n::locale().identifier.c_str());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
    if (!format) return std::string(iso);
    // The zone in force now, not the one ICU saw first.
    format->adoptTimeZone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString text;
    // ICU counts milliseconds since 1970, the parsed value seconds, hence the factor 1000.
    format->format(static_cast<UDate>(zeit->time_since_epoch().count()) * 1000.0, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

} // namespace kelvo::ui::KelvoTimestampFormatter
