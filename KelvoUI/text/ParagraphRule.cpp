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
    ParagraphRule r;
    r.id = l.uuid("id");
    r.position = l.fall<Position>("position");
    r.strokeStyle = l.fall<StrokeStyle>("strokeStyle");
    r.width = l.zahl("width");
    r.colorHex = l.text("colorHex");
    r.opacity = l.zahl("opacity");
    r.leftIndent = l.zahl("leftIndent");
    r.rightIndent = l.zahl("rightIndent");
    r.offset = l.zahl("offset");
    return r;
}

bool ParagraphRule::operator==(const ParagraphRule& o) const {
    return id == o.id && position == o.position && strokeStyle == o.strokeStyle && width == o.width &&
           TextJSON::gleich(colorHex, o.colorHex) && opacity == o.opacity && leftIndent == o.leftIndent &&
           rightIndent == o.rightIndent && offset == o.offset;
}

} // namespace kelvo::ui
