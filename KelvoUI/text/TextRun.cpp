#include "KelvoUI/text/TextRun.hpp"

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

json::JSONValue TextRun::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("text", json::JSONValue(text));
    o.set("paragraphStyleID", json::JSONValue(paragraphStyleID.uuidString()));
    if (characterStyleID) o.set("characterStyleID", json::JSONValue(characterStyleID->uuidString()));
    if (marks) {
        json::JSONArray a;
        a.reserve(marks->size());
        for (const TextRunMark& m : *marks)
            a.push_back(m.toJSON());
        o.set("marks", json::JSONValue(std::move(a)));
    }
    return json::JSONValue(std::move(o));
}

TextRun TextRun::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    const UUID id = l.uuid("id");
    std::string text = l.text("text");
    const UUID paragraphStyleID = l.uuid("paragraphStyleID");
    const std::optional<UUID> characterStyleID = l.optUUID("characterStyleID");
    std::optional<std::vector<TextRunMark>> marks;
    if (const json::JSONArray* liste = l.optArray("marks")) {
        const std::string markPfad = l.pfad("marks");
        marks.emplace();
        marks->reserve(liste->size());
        for (std::size_t i = 0; i < liste->size(); ++i)
            marks->push_back(TextRunMark::fromJSON((*liste)[i], TextJSONLeser::elementPfad(markPfad, i)));
    }
    return TextRun(id, std::move(text), paragraphStyleID, characterStyleID, std::move(marks));
}

} // namespace kelvo::ui
