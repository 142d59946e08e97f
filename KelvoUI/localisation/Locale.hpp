// A locale by identifier ("de", "de_DE"), with the number symbols the formatter needs.
#pragma once

#include <string>

namespace kelvo::ui {

struct Locale {
    std::string identifier; // ICU form, for example "de" or "en_US"

    // The user's locale from LC_ALL, LC_NUMERIC or LANG; "en_US_POSIX" for C, POSIX or nothing.
    static Locale current();

    // "de" for "de_DE"; empty when the identifier is empty.
    std::string languageCode() const;
    // Decimal and grouping separators of the locale (ICU data; never the process locale).
    std::string decimalSeparator() const;
    std::string groupingSeparator() const;

    bool operator==(const Locale&) const = default;
};

} // namespace kelvo::ui
