#include "KelvoUI/text/ParagraphRule.hpp"

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

json::JSONValue ParagraphRule::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("position", json::JSONValue(rawValue(position)));
    o.set("strokeStyle", json::JSONValue(rawValue(strokeStyle)));
    o.set("width", json::JSONValue::number(width));
    o.set("colorHex", json::JSONValue(colorHex));
    o.set("opacity", json::JSONValue::number(opacity));
    o.set("leftIndent", json::JSONValue::number(leftIndent));
    o.set("rightIndent", json::JSONValue::number(rightIndent));
    o.set("offset", json::JSONValue::number(offset));
    return json::JSONValue(std::move(o));
}

ParagraphRule ParagraphRule::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    // Read one by one, in field order, so that the first failing member is the one reported.
    const UUID id = l.uuid("id");
    const Position position = l.fall<Position>("position");
    const StrokeStyle strokeStyle = l.fall<StrokeStyle>("strokeStyle");
    const double width = l.zahl("width");
    std::string colorHex = l.text("colorHex");
    const double opacity = l.zahl("opacity");
    const double leftIndent = l.zahl("leftIndent");
    const double rightIndent = l.zahl("rightIndent");
    const double offset = l.zahl("offset");
    return ParagraphRule(id, position, strokeStyle, width, std::move(colorHex), opacity, leftIndent,
                         rightIndent, offset);
}

bool ParagraphRule::operator==(const ParagraphRule& o) const {
    return id == o.id && position == o.position && strokeStyle == o.strokeStyle && width == o.width &&
           TextJSON::gleich(colorHex, o.colorHex) && opacity == o.opacity && leftIndent == o.leftIndent &&
           rightIndent == o.rightIndent && offset == o.offset;
}

} // namespace kelvo::ui
