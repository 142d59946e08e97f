#include "KelvoUI/text/CharacterStyle.hpp"

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

namespace {

void setzeZahl(json::JSONObject& o, const char* key, const std::optional<double>& wert) {
    if (wert) o.set(key, json::JSONValue::number(*wert));
}

void setzeText(json::JSONObject& o, const char* key, const std::optional<std::string>& wert) {
    if (wert) o.set(key, json::JSONValue(*wert));
}

bool flagOderFalsch(const TextJSONLeser& l, const char* key) {
    return l.optFlag(key).value_or(false);
}

} // namespace

json::JSONValue CharacterStyle::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("name", json::JSONValue(name));
    setzeText(o, "fontFamily", fontFamily);
    setzeZahl(o, "fontSize", fontSize);
    setzeZahl(o, "fontWeight", fontWeight);
    setzeZahl(o, "fontWidth", fontWidth);
    if (italic) o.set("italic", json::JSONValue(*italic));
    setzeText(o, "textColorHex", textColorHex);
    setzeText(o, "backgroundColorHex", backgroundColorHex);
    o.set("isSuperscript", json::JSONValue(isSuperscript));
    o.set("isSubscript", json::JSONValue(isSubscript));
    o.set("smallCaps", json::JSONValue(smallCaps));
    o.set("underline", json::JSONValue(underline));
    o.set("strikethrough", json::JSONValue(strikethrough));
    setzeZahl(o, "letterSpacing", letterSpacing);
    setzeZahl(o, "wordSpacing", wordSpacing);
    if (variableAxes) o.set("variableAxes", TextJSON::achsen(*variableAxes));
    if (openTypeFeatures) o.set("openTypeFeatures", TextJSON::faelle(*openTypeFeatures));
    if (dropShadow) o.set("dropShadow", dropShadow->toJSON());
    return json::JSONValue(std::move(o));
}

CharacterStyle CharacterStyle::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    CharacterStyle s;
    s.id = l.uuid("id");
    s.name = l.text("name");
    s.fontFamily = l.optText("fontFamily");
    s.fontSize = l.optZahl("fontSize");
    s.fontWeight = l.optZahl("fontWeight");
    s.fontWidth = l.optZahl("fontWidth");
    s.italic = l.optFlag("italic");
    s.textColorHex = l.optText("textColorHex");
    s.backgroundColorHex = l.optText("backgroundColorHex");
    s.isSuperscript = flagOderFalsch(l, "isSuperscript");
    s.isSubscript = flagOderFalsch(l, "isSubscript");
    s.smallCaps = flagOderFalsch(l, "smallCaps");
    s.underline = flagOderFalsch(l, "underline");
    s.strikethrough = flagOderFalsch(l, "strikethrough");
    s.letterSpacing = l.optZahl("letterSpacing");
    s.wordSpacing = l.optZahl("wordSpacing");
    s.variableAxes = l.optAchsen("variableAxes");
    s.openTypeFeatures = l.optFaelle<OpenTypeFeature>("openTypeFeatures");
    if (const json::JSONValue* schatten = l.optional("dropShadow"))
        s.dropShadow = DropShadow::fromJSON(*schatten, l.pfad("dropShadow"));
    return s;
}

bool CharacterStyle::operator==(const CharacterStyle& o) const {
    return id == o.id && TextJSON::gleich(name, o.name) && TextJSON::gleichOpt(fontFamily, o.fontFamily) &&
           fontSize == o.fontSize && fontWeight == o.fontWeight && fontWidth == o.fontWidth &&
           italic == o.italic && TextJSON::gleichOpt(textColorHex, o.textColorHex) &&
           TextJSON::gleichOpt(backgroundColorHex, o.backgroundColorHex) &&
           isSuperscript == o.isSuperscript && isSubscript == o.isSubscript && smallCaps == o.smallCaps &&
           underline == o.underline && strikethrough == o.strikethrough && letterSpacing == o.letterSpacing &&
           wordSpacing == o.wordSpacing && variableAxes == o.variableAxes &&
           openTypeFeatures == o.openTypeFeatures && dropShadow == o.dropShadow;
}

} // namespace kelvo::ui
