#include "KelvoUI/qt/canvas/Guide.hpp"

#include "KelvoUI/colour/HexColor.hpp"
#include "KelvoUI/qt/canvas/GuideCoding.hpp"
#include "KelvoUI/qt/canvas/GuidesError.hpp"

namespace kelvo::ui {

using json::JSONObject;
using json::JSONValue;
using namespace guidecoding;

DesignTokens::KelvoColor Guide::color() const {
    return HexColor::color(colorHex);
}

JSONValue toJSON(const Guide& guide) {
    JSONObject o;
    o.set("id", JSONValue(guide.id.uuidString()));
    o.set("name", JSONValue(guide.name));
    o.set("orientation", JSONValue(rawValue(guide.orientation)));
    o.set("position", endlich(guide.position, "position"));
    o.set("colorHex", JSONValue(guide.colorHex));
    o.set("lineStyle", JSONValue(rawValue(guide.lineStyle)));
    o.set("isVisible", JSONValue(guide.isVisible));
    o.set("isLocked", JSONValue(guide.isLocked));
    return JSONValue(std::move(o));
}

Guide guideFromJSON(const JSONValue& value) {
    const JSONObject& o = objekt(value);
    Guide g;
    const auto id = kelvo::UUID::parse(text(o, "id"));
    if (!id) throw GuidesError(GuidesError::Kind::typeMismatch, "expected a UUID", "$.id");
    g.id = *id;
    g.name = text(o, "name");
    const auto orientation = guideOrientation(text(o, "orientation"));
    if (!orientation)
        throw GuidesError(GuidesError::Kind::unknownCase, "unknown orientation", "$.orientation");
    g.orientation = *orientation;
    g.position = zahl(o, "position");
    g.colorHex = text(o, "colorHex");
    const auto style = guideLineStyle(text(o, "lineStyle"));
    if (!style) throw GuidesError(GuidesError::Kind::unknownCase, "unknown line style", "$.lineStyle");
    g.lineStyle = *style;
    g.isVisible = wahrheit(o, "isVisible");
    g.isLocked = wahrheit(o, "isLocked");
    return g;
}

} // namespace kelvo::ui
