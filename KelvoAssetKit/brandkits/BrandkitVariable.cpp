/*
 * Supplies the built-in role variables, turns variables into JSON and back, and compares them.
 * Writing visits the alternative held and stores its name under "type"; reading takes that name
 * first and lets it decide which other keys are read. The built-ins live in one list created on
 * first use, and the accessors return references into it.
 */
#include "KelvoAssetKit/brandkits/BrandkitVariable.hpp"

#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::assets {

using ui::TextJSONLeser;

// The label is German text for display; the stored names are the separate texts in TextEnumFaelle.
// A value outside the enumerators gives an empty view.
std::string_view label(BrandkitVariableKind kind) {
    switch (kind) {
    case BrandkitVariableKind::color:
        return "Farbe";
    case BrandkitVariableKind::font:
        return "Schrift";
    case BrandkitVariableKind::measurement:
        return "Maß";
    case BrandkitVariableKind::spacing:
        return "Abstand";
    }
    return {};
}

namespace {

// The accessors below pick by position, so the order primary, secondary, accent, neutral must
// stay. The list is const and lives until the process ends, which keeps the returned references
// valid. The ids differ from one process to the next, so they must not be used to recognise a
// built-in in stored data; the token is the stable part.
const std::vector<BrandkitVariable>& eingebaute() {
    static const std::vector<BrandkitVariable> liste = [] {
        auto v = [](const char* name, BrandkitColorRole role, const char* token) {
            return BrandkitVariable{UUID::generate(), name, BrandkitVariable::Color{"", role},
                                    std::string(token)};
        };
        return std::vector<BrandkitVariable>{v("Primär", BrandkitColorRole::primary, "brand.primary"),
                                             v("Sekundär", BrandkitColorRole::secondary, "brand.secondary"),
                                             v("Akzent", BrandkitColorRole::accent, "brand.accent"),
                                             v("Neutral", BrandkitColorRole::neutral, "brand.neutral")};
    }();
    return liste;
}

} // namespace

const BrandkitVariable& BrandkitVariable::primary() {
    return eingebaute()[0];
}
const BrandkitVariable& BrandkitVariable::secondary() {
    return eingebaute()[1];
}
const BrandkitVariable& BrandkitVariable::accent() {
    return eingebaute()[2];
}
const BrandkitVariable& BrandkitVariable::neutral() {
    return eingebaute()[3];
}
const std::vector<BrandkitVariable>& BrandkitVariable::allLegacy() {
    return eingebaute();
}

json::JSONValue BrandkitVariable::toJSON() const {
    json::JSONObject k;
    k.set("type", json::JSONValue(ui::rawValue(type())));
    // The optional parts are left out when empty instead of being written as null.
    std::visit(
        [&k](const auto& fall) {
            using T = std::decay_t<decltype(fall)>;
            if constexpr (std::is_same_v<T, Color>) {
                k.set("hex", json::JSONValue(fall.hex));
                if (fall.role) k.set("role", json::JSONValue(ui::rawValue(*fall.role)));
            } else if constexpr (std::is_same_v<T, Font>) {
                k.set("family", json::JSONValue(fall.family));
                if (fall.size) k.set("size", json::JSONValue::number(*fall.size));
                if (fall.weight) k.set("weight", json::JSONValue(ui::rawValue(*fall.weight)));
            } else {
                // Measurement and spacing share this branch because both have a value and a unit;
                // only "type" tells them apart later. A spacing of 8 pt becomes type "spacing",
                // value 8, unit "pt".
                k.set("value", json::JSONValue::number(fall.value));
                k.set("unit", json::JSONValue(fall.unit));
            }
        },
        kind);
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("name", json::JSONValue(name));
    o.set("kind", json::JSONValue(std::move(k)));
    if (legacyToken) o.set("legacyToken", json::JSONValue(*legacyToken));
    return json::JSONValue(std::move(o));
}

namespace {

// A missing key gives an empty optional; a value that is there goes to the enum reader with its
// full path.
template <typename E> std::optional<E> optFall(const TextJSONLeser& l, std::string_view key) {
    const json::JSONValue* w = l.optional(key);
    if (w == nullptr) return std::nullopt;
    return TextJSONLeser::fallAus<E>(*w, l.pfad(key));
}

// The path grows with each nested key, so an error can name the exact place. For example, type
// "measurement" with value 12 and no unit gives 12 "pt", and writing it back then stores the unit
// explicitly.
BrandkitVariable::Kind artAus(const json::JSONValue& wert, const std::string& pfad) {
    const TextJSONLeser l(wert, pfad);
    switch (l.fall<BrandkitVariableKind>("type")) {
    case BrandkitVariableKind::color:
        return BrandkitVariable::Color{l.text("hex"), optFall<BrandkitColorRole>(l, "role")};
    case BrandkitVariableKind::font:
        return BrandkitVariable::Font{l.text("family"), l.optZahl("size"),
                                      optFall<BrandkitFontWeight>(l, "weight")};
    case BrandkitVariableKind::measurement:
        return BrandkitVariable::Measurement{l.zahl("value"), l.optText("unit").value_or("pt")};
    case BrandkitVariableKind::spacing:
        return BrandkitVariable::Spacing{l.zahl("value"), l.optText("unit").value_or("pt")};
    }
    // The kind reader refuses every other text, so the four cases above are all there are.
    __builtin_unreachable();
}

} // namespace

BrandkitVariable BrandkitVariable::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    // The fields are read one after another, so with several bad ones the first in this order is
    // reported.
    auto id = l.uuid("id");
    auto name = l.text("name");
    auto kind = artAus(l.pflicht("kind"), l.pfad("kind"));
    return BrandkitVariable(id, std::move(name), std::move(kind), l.optText("legacyToken"));
}

} // namespace kelvo::assets

namespace kelvo::assets {

using ui::TextJSON::gleich;
using ui::TextJSON::gleichOpt;

// Texts are compared through the TextJSON helpers throughout these operators, so a new text field
// should use them as well instead of plain ==.
bool BrandkitVariable::Color::operator==(const Color& o) const {
    return gleich(hex, o.hex) && role == o.role;
}
bool BrandkitVariable::Font::operator==(const Font& o) const {
    return gleich(family, o.family) && size == o.size && weight == o.weight;
}
// Nothing is converted between units: 72 "pt" and 1 "in" are different. The numbers are compared
// exactly, without tolerance.
bool BrandkitVariable::Measurement::operator==(const Measurement& o) const {
    return value == o.value && gleich(unit, o.unit);
}
bool BrandkitVariable::Spacing::operator==(const Spacing& o) const {
    return value == o.value && gleich(unit, o.unit);
}

// The variant compares the alternative first, so a measurement and a spacing of 8 "pt" are
// unequal. As the id counts too, two variables with the same content but separately generated ids
// differ.
bool BrandkitVariable::operator==(const BrandkitVariable& o) const {
    return id == o.id && gleich(name, o.name) && kind == o.kind && gleichOpt(legacyToken, o.legacyToken);
}

} // namespace kelvo::assets
