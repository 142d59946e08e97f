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
    const UUID pathID = l.uuid("pathID");
    const double startOffset = l.zahl("startOffset");
    const auto alignment = l.fall<TextOnPathAlignment>("alignment");
    const auto side = l.fall<TextOnPathSide>("side");
    TextOnPath t(pathID, startOffset, alignment, side);
    // Decoding keeps the offset as read; only creation limits it.
    t.startOffset = startOffset;
    return t;
}

} // namespace kelvo::ui
