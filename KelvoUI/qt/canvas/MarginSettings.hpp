// The margins and text columns of a page, in page points. The overlay draws top, bottom, left, right,
// columns and columnGutter; header, footer and gutter are kept and edited only.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

struct MarginSettings {
    double top;
    double bottom;
    double left;
    double right;
    double header;
    double footer;
    // Apart from the gap between columns.
    double gutter;
    // Decoded values keep what was stored, so this may be below 1; readers treat that as one column.
    int columns;
    double columnGutter;

    // Stores `columns` as 1 when it is below 1; every other value as given.
    MarginSettings(double top, double bottom, double left, double right, double header, double footer,
                   double gutter, int columns, double columnGutter);

    // 36, 36, 36, 36, 24, 24, 0, 1, 12.
    static MarginSettings defaults();

    bool operator==(const MarginSettings&) const = default;
};

// Keys as the field names in field order; "columns" an integer. Throws GuidesError for a non-finite
// length.
json::JSONValue toJSON(const MarginSettings& margins);
// Strict: all nine keys with finite numbers and an integer "columns", taken as stored (no raise to 1);
// anything else throws GuidesError.
MarginSettings marginSettingsFromJSON(const json::JSONValue& value);

} // namespace kelvo::ui
