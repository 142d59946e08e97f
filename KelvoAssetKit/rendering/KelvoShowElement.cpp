/*
 * Builds the element tree from JSON and reads typed values back out of it. The parser recurses
 * through "children" and keeps the other members as raw JSON, so a wrong type shows up when a
 * drawing routine asks for the member, not while parsing. The accessors turn a missing or mistyped
 * member into an empty result. Numbers take two routes: JSON numbers go through kelvoShowZahl,
 * while coordinates inside strings go through the stricter text check of kelvoShowDezimalZahl.
 */
#include "KelvoAssetKit/rendering/KelvoShowElement.hpp"

#include <charconv>
#include <cmath>

namespace kelvo::assets {

std::optional<double> kelvoShowDezimalZahl(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    // Moves the shared index past a run of digits and returns how many there were.
    const auto ziffern = [&] {
        const size_t von = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - von;
    };
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    size_t stellen = ziffern();
    if (i < text.size() && text[i] == '.') {
        ++i;
        stellen += ziffern();
    }
    if (stellen == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (ziffern() == 0) return std::nullopt;
    }
    // Anything left over, such as a blank or a unit, refuses the whole text.
    if (i != text.size()) return std::nullopt;
    // from_chars takes no plus sign, in the mantissa or the exponent.
    std::string ohnePlus;
    // The check above lets a plus stand just at the start and after the exponent mark, so dropping
    // them all keeps the value: "+1.5e+3" becomes "1.5e3", which is 1500.
    for (char c : text)
        if (c != '+') ohnePlus += c;
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(ohnePlus.data(), ohnePlus.data() + ohnePlus.size(), wert);
    // Catches what the grammar allows but a double can't hold, such as "1e999".
    if (fehler != std::errc() || ende != ohnePlus.data() + ohnePlus.size() || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

std::optional<double> kelvoShowZahl(const json::JSONValue* wert) {
    if (wert == nullptr) return std::nullopt;
    const json::JSONNumber* zahl = wert->asNumber();
    if (zahl == nullptr) return std::nullopt;
    const std::optional<double> d = zahl->parsedDouble();
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
}

std::optional<KelvoShowElement> KelvoShowElement::parse(const json::JSONValue* json) {
    if (json == nullptr) return std::nullopt;
    const json::JSONObject* objekt = json->asObject();
    if (objekt == nullptr) return std::nullopt;
    const json::JSONValue* typ = objekt->get("type");
    if (typ == nullptr || typ->asString() == nullptr) return std::nullopt;
    // Starts with empty properties, which are then filled in place.
    KelvoShowElement element(std::string(*typ->asString()), json::JSONObject(), {});
    // Member by member: copying the object whole would copy every subtree once per level above it.
    element.properties.reserve(objekt->count());
    objekt->forEach([&](const json::JSONText& name, const json::JSONValue& wert) {
        if (std::string_view(name) != "children") element.properties.set(name, wert);
    });
    if (const json::JSONValue* kinder = objekt->get("children")) {
        if (const json::JSONArray* liste = kinder->asArray()) {
            // Children that fail to parse leave no gap, so positions here can differ from those in
            // the JSON array.
            for (const json::JSONValue& kind : *liste)
                if (std::optional<KelvoShowElement> k = parse(&kind))
                    element.children.push_back(std::move(*k));
        }
    }
    return element;
}

std::optional<std::string> KelvoShowElement::string(std::string_view name) const {
    const json::JSONValue* wert = properties.get(name);
    if (wert == nullptr || wert->asString() == nullptr) return std::nullopt;
    return std::string(*wert->asString());
}

std::optional<double> KelvoShowElement::number(std::string_view name) const {
    return kelvoShowZahl(properties.get(name));
}

std::optional<bool> KelvoShowElement::boolean(std::string_view name) const {
    const json::JSONValue* wert = properties.get(name);
    if (wert == nullptr) return std::nullopt;
    // Numbers and strings aren't converted: 1 or "true" gives none.
    return wert->kind() == json::JSONValue::Kind::boolean ? wert->boolValue() : std::nullopt;
}

const json::JSONObject* KelvoShowElement::object(std::string_view name) const {
    const json::JSONValue* wert = properties.get(name);
    return wert == nullptr ? nullptr : wert->asObject();
}

std::vector<KelvoShowPunkt> KelvoShowElement::points(std::string_view name) const {
    std::vector<KelvoShowPunkt> punkte;
    const std::optional<std::string> text = string(name);
    if (!text) return punkte;
    // Empty pieces are dropped, so repeated separators act as one: "1,,2" still gives the point
    // (1, 2).
    const auto teile = [](std::string_view s, char trenner) {
        std::vector<std::string_view> t;
        size_t von = 0;
        while (von <= s.size()) {
            const size_t bis = std::min(s.find(trenner, von), s.size());
            if (bis > von) t.push_back(s.substr(von, bis - von));
            // Steps past the separator; after the last piece this exceeds the size and ends the
            // loop.
            von = bis + 1;
        }
        return t;
    };
    for (std::string_view stueck : teile(*text, ' ')) {
        const std::vector<std::string_view> paar = teile(stueck, ',');
        // "10,20 30 1,2,3" yields the single point (10, 20).
        if (paar.size() != 2) continue;
        const std::optional<double> x = kelvoShowDezimalZahl(paar[0]);
        const std::optional<double> y = kelvoShowDezimalZahl(paar[1]);
        if (x && y) punkte.push_back({*x, *y});
    }
    return punkte;
}

} // namespace kelvo::assets
