#include "KelvoUI/text/DropShadow.hpp"

#include <cmath>

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

DropShadow::Versatz DropShadow::offset() const {
    // Multiplied before dividing, so 90° gives exactly the double nearest π/2.
    const double theta = angle * 3.141592653589793 / 180;
    return {distance * std::cos(theta), distance * std::sin(theta)};
}

json::JSONValue DropShadow::toJSON() const {
    json::JSONObject o;
    o.set("angle", json::JSONValue::number(angle));
    o.set("distance", json::JSONValue::number(distance));
    o.set("blur", json::JSONValue::number(blur));
    o.set("scale", json::JSONValue::number(scale));
    o.set("colorHex", json::JSONValue(colorHex));
    o.set("opacity", json::JSONValue::number(opacity));
    o.set("blendMode", json::JSONValue(rawValue(blendMode)));
    return json::JSONValue(std::move(o));
}

DropShadow DropShadow::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    // Read one by one, in field order, so that the first failing member is the one reported.
    const double angle = l.zahl("angle");
    const double distance = l.zahl("distance");
    const double blur = l.zahl("blur");
    const double scale = l.zahl("scale");
    std::string colorHex = l.text("colorHex");
    const double opacity = l.zahl("opacity");
    const BlendMode blendMode = l.fall<BlendMode>("blendMode");
    return DropShadow(angle, distance, blur, scale, std::move(colorHex), opacity, blendMode);
}

bool DropShadow::operator==(const DropShadow& o) const {
    return angle == o.angle && distance == o.distance && blur == o.blur && scale == o.scale &&
           TextJSON::gleich(colorHex, o.colorHex) && opacity == o.opacity && blendMode == o.blendMode;
}

} // namespace kelvo::ui
