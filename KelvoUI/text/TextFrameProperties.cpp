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
    if (nextFrameID) o.set("nextFrameID", json::JSONValue(nextFrameID->uuidString()));
    if (previousFrameID) o.set("previousFrameID", json::JSONValue(previousFrameID->uuidString()));
    return json::JSONValue(std::move(o));
}

TextFrameProperties TextFrameProperties::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    TextFrameProperties f;
    f.paddingTop = l.zahl("paddingTop");
    f.paddingRight = l.zahl("paddingRight");
    f.paddingBottom = l.zahl("paddingBottom");
    f.paddingLeft = l.zahl("paddingLeft");
    f.setColumns(l.ganz("columns"));
    f.columnGutter = l.zahl("columnGutter");
    f.verticalAlignment = l.fall<TextFrameVerticalAlignment>("verticalAlignment");
    f.textWrapMode = l.fall<TextWrapMode>("textWrapMode");
    f.anchorMode = l.fall<TextFrameAnchor>("anchorMode");
    f.nextFrameID = l.optUUID("nextFrameID");
    f.previousFrameID = l.optUUID("previousFrameID");
    return f;
}

} // namespace kelvo::ui
