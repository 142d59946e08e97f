#include "KelvoUI/text/ParagraphStyle.hpp"

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

TextStyle ParagraphStyle::textStyle(const CharacterStyle* c) const {
    TextStyle t;
    t.fontFamily = c && c->fontFamily ? *c->fontFamily : fontFamily;
    t.fontSize = c && c->fontSize ? *c->fontSize : fontSize;
    t.fontWeight = c && c->fontWeight ? *c->fontWeight : fontWeight;
    t.fontWidth = c && c->fontWidth ? c->fontWidth : fontWidth;
    t.italic = c && c->italic ? *c->italic : italic;
    t.lineHeight = lineHeight;
    t.alignment = alignment;
    t.variableAxes = c && c->variableAxes ? *c->variableAxes : variableAxes;
    t.openTypeFeatures = c && c->openTypeFeatures ? *c->openTypeFeatures : openTypeFeatures;
    return t;
}

json::JSONValue ParagraphStyle::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("name", json::JSONValue(name));
    o.set("fontFamily", json::JSONValue(fontFamily));
    o.set("fontSize", json::JSONValue::number(fontSize));
    o.set("fontWeight", json::JSONValue::number(fontWeight));
    if (fontWidth) o.set("fontWidth", json::JSONValue::number(*fontWidth));
    o.set("italic", json::JSONValue(italic));
    if (lineHeight) o.set("lineHeight", json::JSONValue::number(*lineHeight));
    o.set("alignment", json::JSONValue(rawValue(alignment)));
    o.set("spaceBefore", json::JSONValue::number(spaceBefore));
    o.set("spaceAfter", json::JSONValue::number(spaceAfter));
    o.set("leftIndent", json::JSONValue::number(leftIndent));
    o.set("rightIndent", json::JSONValue::number(rightIndent));
    o.set("firstLineIndent", json::JSONValue::number(firstLineIndent));
    o.set("variableAxes", TextJSON::achsen(variableAxes));
    o.set("openTypeFeatures", TextJSON::faelle(openTypeFeatures));
    if (dropCapLines) o.set("dropCapLines", json::JSONValue::integer(*dropCapLines));
    if (dropCapCharacters) o.set("dropCapCharacters", json::JSONValue::integer(*dropCapCharacters));
    json::JSONArray regeln;
    for (const auto& r : rules)
        regeln.push_back(r.toJSON());
    o.set("rules", json::JSONValue(std::move(regeln)));
    json::JSONArray tabs;
    for (const auto& t : tabStops)
        tabs.push_back(t.toJSON());
    o.set("tabStops", json::JSONValue(std::move(tabs)));
    return json::JSONValue(std::move(o));
}

ParagraphStyle ParagraphStyle::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    ParagraphStyle s;
    s.id = l.uuid("id");
    s.name = l.text("name");
    s.fontFamily = l.text("fontFamily");
    s.fontSize = l.zahl("fontSize");
    s.fontWeight = l.zahl("fontWeight");
    s.italic = l.flag("italic");
    s.alignment = l.fall<TextAlignment>("alignment");
    s.spaceBefore = l.zahl("spaceBefore");
    s.spaceAfter = l.zahl("spaceAfter");
    s.leftIndent = l.zahl("leftIndent");
    s.rightIndent = l.zahl("rightIndent");
    s.firstLineIndent = l.zahl("firstLineIndent");
    s.variableAxes = l.achsen("variableAxes");
    s.openTypeFeatures = l.faelle<OpenTypeFeature>("openTypeFeatures");
    s.fontWidth = l.optZahl("fontWidth");
    s.lineHeight = l.optZahl("lineHeight");
    s.dropCapLines = l.optGanz("dropCapLines");
    s.dropCapCharacters = l.optGanz("dropCapCharacters");
    if (const json::JSONArray* regeln = l.optArray("rules"))
        for (std::size_t i = 0; i < regeln->size(); ++i)
            s.rules.push_back(
                ParagraphRule::fromJSON((*regeln)[i], TextJSONLeser::elementPfad(l.pfad("rules"), i)));
    if (const json::JSONArray* tabs = l.optArray("tabStops"))
        for (std::size_t i = 0; i < tabs->size(); ++i)
            s.tabStops.push_back(
                TabStop::fromJSON((*tabs)[i], TextJSONLeser::elementPfad(l.pfad("tabStops"), i)));
    return s;
}

bool ParagraphStyle::operator==(const ParagraphStyle& o) const {
    return id == o.id && TextJSON::gleich(name, o.name) && TextJSON::gleich(fontFamily, o.fontFamily) &&
           fontSize == o.fontSize && fontWeight == o.fontWeight && fontWidth == o.fontWidth &&
           italic == o.italic && lineHeight == o.lineHeight && alignment == o.alignment &&
           spaceBefore == o.spaceBefore && spaceAfter == o.spaceAfter && leftIndent == o.leftIndent &&
           rightIndent == o.rightIndent && firstLineIndent == o.firstLineIndent &&
           variableAxes == o.variableAxes && openTypeFeatures == o.openTypeFeatures &&
           dropCapLines == o.dropCapLines && dropCapCharacters == o.dropCapCharacters && rules == o.rules &&
           tabStops == o.tabStops;
}

} // namespace kelvo::ui
