/*
 * Holds one guide line's values and converts them to and from a JSON object. Writing and reading
 * use the same eight keys, and reading requires each of them, so a renamed or added key must be
 * changed in both functions. Reading reports an unusable value by throwing a GuidesError that
 * names the path of the key.
 */
#include "KelvoUI/qt/canvas/Guide.hpp"

#include "KelvoUI/colour/HexColor.hpp"
#include "KelvoUI/qt/canvas/GuideCoding.hpp"
#include "KelvoUI/qt/canvas/GuidesError.hpp"

#include <utility>

namespace kelvo::ui {

using json::JSONObject;
using json::JSONValue;
using namespace guidecoding;

Guide::Guide(kelvo::UUID id, std::string name, GuideOrientation orientation, double position,
             std::string colorHex, GuideLineStyle lineStyle, bool isVisible, bool isLocked)
    : id(id)
    , name(std::move(name))
    , orientation(orientation)
    , position(position)
    , colorHex(std::move(colorHex))
    , lineStyle(lineStyle)
    , isVisible(isVisible)
    , isLocked(isLocked) {}

// The guide stores the hex text and derives the colour at each call, so a changed colorHex takes
// effect without further steps.
DesignTokens::KelvoColor Guide::color() const {
    return HexColor::color(colorHex);
}

JSONValue toJSON(const Guide& guide) {
    JSONObject o;
    o.set("id", JSONValue(guide.id.uuidString()));
    o.set("name", JSONValue(guide.name));
    o.set("orientation", JSONValue(rawValue(guide.orientation)));
    // The position is the one member that goes through endlich, which is also given the key's
    // name.
    o.set("position", endlich(guide.position, "position"));
    o.set("colorHex", JSONValue(guide.colorHex));
    o.set("lineStyle", JSONValue(rawValue(guide.lineStyle)));
    o.set("isVisible", JSONValue(guide.isVisible));
    o.set("isLocked", JSONValue(guide.isLocked));
    return JSONValue(std::move(o));
}

Guide guideFromJSON(const JSONValue& value) {
    const JSONObject& o = objekt(value);
    // In field order, so the first key that fails is the first in the record.
    const auto id = kelvo::UUID::parse(text(o, "id"));
    if (!id) throw GuidesError(GuidesError::Kind::typeMismatch, "expected a UUID", "$.id");
    std::string name = text(o, "name");
    const auto orientation = guideOrientation(text(o, "orientation"));
    // A string that names no orientation is an unknownCase, whereas an ID that does not parse is a
    // typeMismatch; callers can tell them apart by kind.
    if (!orientation)
        throw GuidesError(GuidesError::Kind::unknownCase, "unknown orientation", "$.orientation");
    const double position = zahl(o, "position");
    std::string colorHex = text(o, "colorHex");
    const auto style = guideLineStyle(text(o, "lineStyle"));
    if (!style) throw GuidesError(GuidesError::Kind::unknownCase, "unknown line style", "$.lineStyle");
    const bool isVisible = wahrheit(o, "isVisible");
    const bool isLocked = wahrheit(o, "isLocked");
    // Built only after every key has been read, so a failure never yields a partly filled guide.
    return Guide(*id, std::move(name), *orientation, position, std::move(colorHex), *style, isVisible,
                 isLocked);
}

} // namespace kelvo::ui
