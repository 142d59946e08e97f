#include "KelvoUI/text/TextOnPath.hpp"

#include <cmath>

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

double begrenzterStartOffset(double s) {
    if (std::isnan(s) || s > 1) return 1;
    if (s < 0) return 0;
    return s;
}

json::JSONValue TextOnPath::toJSON() const {
    json::JSONObject o;
    o.set("pathID", json::JSONValue(pathID.uuidString()));
    o.set("startOffset", json::JSONValue::number(startOffset));
    o.set("alignment", json::JSONValue(rawValue(alignment)));
    o.set("side", json::JSONValue(rawValue(side)));
    return json::JSONValue(std::move(o));
}

TextOnPath TextOnPath::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    TextOnPath t;
    t.pathID = l.uuid("pathID");
    t.startOffset = l.zahl("startOffset");
    t.alignment = l.fall<TextOnPathAlignment>("alignment");
    t.side = l.fall<TextOnPathSide>("side");
    return t;
}

} // namespace kelvo::ui
