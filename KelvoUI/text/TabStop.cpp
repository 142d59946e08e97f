#include "KelvoUI/text/TabStop.hpp"

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

TabStop::PlattformTab TabStop::plattformTab() const {
    switch (alignment) {
    case Alignment::right:
        return {TextAusrichtung::right, position, std::nullopt};
    case Alignment::center:
        return {TextAusrichtung::center, position, std::nullopt};
    case Alignment::decimal:
        return {TextAusrichtung::right, position, '.'};
    case Alignment::comma:
        return {TextAusrichtung::right, position, ','};
    case Alignment::left:
    case Alignment::custom:
        break;
    }
    return {TextAusrichtung::left, position, std::nullopt};
}

json::JSONValue TabStop::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("position", json::JSONValue::number(position));
    o.set("alignment", json::JSONValue(rawValue(alignment)));
    if (leader) o.set("leader", json::JSONValue(*leader));
    if (alignTo) o.set("alignTo", json::JSONValue::number(*alignTo));
    return json::JSONValue(std::move(o));
}

TabStop TabStop::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    const UUID id = l.uuid("id");
    const double position = l.zahl("position");
    const Alignment alignment = l.fall<Alignment>("alignment");
    std::optional<std::string> leader = l.optText("leader");
    const std::optional<double> alignTo = l.optZahl("alignTo");
    return TabStop(id, position, alignment, std::move(leader), alignTo);
}

bool TabStop::operator==(const TabStop& o) const {
    return id == o.id && position == o.position && alignment == o.alignment &&
           TextJSON::gleichOpt(leader, o.leader) && alignTo == o.alignTo;
}

} // namespace kelvo::ui
