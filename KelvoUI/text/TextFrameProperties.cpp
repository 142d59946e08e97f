/*
 * Builds the frame settings and maps them to and from a JSON object. Both the constructor and
 * fromJSON end in setColumns, so the column count is at least 1 whichever way a value arises.
 * Enumerations travel as their case names through TextEnumFaelle, and the two frame links are left
 * out when unset.
 */
#include "KelvoUI/text/TextFrameProperties.hpp"

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

TextFrameProperties::TextFrameProperties(double paddingTop, double paddingRight, double paddingBottom,
                                         double paddingLeft, std::int64_t columns, double columnGutter,
                                         TextFrameVerticalAlignment verticalAlignment,
                                         TextWrapMode textWrapMode, TextFrameAnchor anchorMode,
                                         std::optional<UUID> nextFrameID, std::optional<UUID> previousFrameID)
    : paddingTop(paddingTop)
    , paddingRight(paddingRight)
    , paddingBottom(paddingBottom)
    , paddingLeft(paddingLeft)
    , columnGutter(columnGutter)
    , verticalAlignment(verticalAlignment)
    , textWrapMode(textWrapMode)
    , anchorMode(anchorMode)
    , nextFrameID(nextFrameID)
    , previousFrameID(previousFrameID) {
    // Goes through the setter instead of the initialiser list so that the lower limit is kept in
    // one place: 0 or -3 is stored as 1.
    setColumns(columns);
}

json::JSONValue TextFrameProperties::toJSON() const {
    json::JSONObject o;
    o.set("paddingTop", json::JSONValue::number(paddingTop));
    o.set("paddingRight", json::JSONValue::number(paddingRight));
    o.set("paddingBottom", json::JSONValue::number(paddingBottom));
    o.set("paddingLeft", json::JSONValue::number(paddingLeft));
    o.set("columns", json::JSONValue::integer(columns_));
    o.set("columnGutter", json::JSONValue::number(columnGutter));
    o.set("verticalAlignment", json::JSONValue(rawValue(verticalAlignment)));
    o.set("textWrapMode", json::JSONValue(rawValue(textWrapMode)));
    o.set("anchorMode", json::JSONValue(rawValue(anchorMode)));
    // An unset link writes no key at all rather than null; optUUID reads either form back as none.
    if (nextFrameID) o.set("nextFrameID", json::JSONValue(nextFrameID->uuidString()));
    if (previousFrameID) o.set("previousFrameID", json::JSONValue(previousFrameID->uuidString()));
    return json::JSONValue(std::move(o));
}

// Each member is read into a local of its own because C++ leaves the evaluation order of call
// arguments open. This way the first failing member in the order below is the one reported, for
// example "paddingTop" before "columns".
TextFrameProperties TextFrameProperties::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    const double paddingTop = l.zahl("paddingTop");
    const double paddingRight = l.zahl("paddingRight");
    const double paddingBottom = l.zahl("paddingBottom");
    const double paddingLeft = l.zahl("paddingLeft");
    // A fraction such as 2.5 throws, whereas 0 passes here and is raised to 1 by the constructor.
    const std::int64_t columns = l.ganz("columns");
    const double columnGutter = l.zahl("columnGutter");
    const auto verticalAlignment = l.fall<TextFrameVerticalAlignment>("verticalAlignment");
    const auto textWrapMode = l.fall<TextWrapMode>("textWrapMode");
    const auto anchorMode = l.fall<TextFrameAnchor>("anchorMode");
    const auto nextFrameID = l.optUUID("nextFrameID");
    const auto previousFrameID = l.optUUID("previousFrameID");
    return TextFrameProperties(paddingTop, paddingRight, paddingBottom, paddingLeft, columns, columnGutter,
                               verticalAlignment, textWrapMode, anchorMode, nextFrameID, previousFrameID);
}

} // namespace kelvo::ui
