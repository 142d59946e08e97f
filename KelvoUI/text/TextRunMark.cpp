#include "KelvoUI/text/TextRunMark.hpp"

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

json::JSONValue TextRunMark::toJSON() const {
    json::JSONObject o;
    o.set("art", json::JSONValue(art));
    o.set("wert", json::JSONValue(wert));
    return json::JSONValue(std::move(o));
}

TextRunMark TextRunMark::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    return {l.text("art"), l.text("wert")};
}

} // namespace kelvo::ui

std::size_t std::hash<kelvo::ui::TextRunMark>::operator()(const kelvo::ui::TextRunMark& m) const noexcept {
    // art first, then wert, mixed so that swapping the two gives another hash.
    std::size_t h = std::hash<std::string>{}(m.art);
    h ^= std::hash<std::string>{}(m.wert) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}
