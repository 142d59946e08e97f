/*
 * Builds margin records and converts them to and from JSON objects. Writing and reading each spell
 * out the key names, so a renamed or added field must change in both functions, or written records
 * no longer read back.
 */
#include "KelvoUI/qt/canvas/MarginSettings.hpp"

#include "KelvoUI/qt/canvas/GuideCoding.hpp"

namespace kelvo::ui {

using json::JSONObject;
using json::JSONValue;
using namespace guidecoding;

// Only the column count is adjusted: 0 or -3 becomes 1, while 4 stays 4. A non-finite length is
// accepted here and rejected only by toJSON().
MarginSettings::MarginSettings(double top, double bottom, double left, double right, double header,
                               double footer, double gutter, int columns, double columnGutter)
    : top(top)
    , bottom(bottom)
    , left(left)
    , right(right)
    , header(header)
    , footer(footer)
    , gutter(gutter)
    , columns(columns < 1 ? 1 : columns)
    , columnGutter(columnGutter) {}

MarginSettings MarginSettings::defaults() {
    // Positional, in constructor order: the 0 is gutter, the 1 columns and the 12 columnGutter.
    return {36, 36, 36, 36, 24, 24, 0, 1, 12};
}

JSONValue toJSON(const MarginSettings& m) {
    JSONObject o;
    o.set("top", endlich(m.top, "top"));
    o.set("bottom", endlich(m.bottom, "bottom"));
    o.set("left", endlich(m.left, "left"));
    o.set("right", endlich(m.right, "right"));
    o.set("header", endlich(m.header, "header"));
    o.set("footer", endlich(m.footer, "footer"));
    o.set("gutter", endlich(m.gutter, "gutter"));
    o.set("columns", JSONValue::integer(m.columns));
    o.set("columnGutter", endlich(m.columnGutter, "columnGutter"));
    return JSONValue(std::move(o));
}

MarginSettings marginSettingsFromJSON(const JSONValue& value) {
    const JSONObject& o = objekt(value);
    MarginSettings m(zahl(o, "top"), zahl(o, "bottom"), zahl(o, "left"), zahl(o, "right"), zahl(o, "header"),
                     zahl(o, "footer"), zahl(o, "gutter"), 1, zahl(o, "columnGutter"));
    // As stored: the raise to one column belongs to the initialiser only.
    m.columns = ganzzahl(o, "columns");
    return m;
}

} // namespace kelvo::ui
