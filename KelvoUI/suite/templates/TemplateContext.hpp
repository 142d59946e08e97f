// The values a template's variables are filled from: typed values, brand-kit entries, a moment and
// the locale its date and time are written in.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <utility>

#include "KelvoUI/localisation/Locale.hpp"

namespace kelvo::ui {

struct TemplateContext {
    using Zeitpunkt = std::chrono::system_clock::time_point;

    TemplateContext(std::map<std::string, std::string> values, std::map<std::string, std::string> brand,
                    Zeitpunkt date, Locale locale)
        : values(std::move(values))
        , brand(std::move(brand))
        , date(date)
        , locale(std::move(locale)) {}

    std::map<std::string, std::string> values;
    // By role name without the "brand." prefix.
    std::map<std::string, std::string> brand;
    Zeitpunkt date;
    Locale locale;

    // No values, no brand entries, the moment and the user's locale of its first use; the same
    // value for the rest of the run.
    static const TemplateContext& empty();

    // The year of date in locale ("yyyy").
    std::string yearString() const;

    bool operator==(const TemplateContext&) const = default;
};

// What becomes of a variable that has no value: kept as written, or removed.
// Always said at the call: neither choice is the obvious one.
struct TemplateRenderOptions {
    explicit TemplateRenderOptions(bool keep)
        : keepUnresolved(keep) {}
    bool keepUnresolved;
    bool operator==(const TemplateRenderOptions&) const = default;
};

} // namespace kelvo::ui
