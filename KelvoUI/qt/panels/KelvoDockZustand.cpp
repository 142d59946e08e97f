// JSON of the dock values: keys as the field names, frames x, y, width, height, bildschirm.
#include "KelvoUI/qt/panels/KelvoDockZustand.hpp"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace kelvo::ui {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// The path travels with each read so that an error can name the exact spot; the top level is "$".
const JSONObject& objekt(const JSONValue& wert, const std::string& pfad) {
    const JSONObject* o = wert.asObject();
    if (!o) throw KelvoDockFehler(KelvoDockFehler::Kind::typeMismatch, "expected an object", pfad);
    return *o;
}

// The result refers into o and lives only as long as o does. A key that holds null counts as
// present here, so rejecting it falls to the caller's type check.
const JSONValue& pflicht(const JSONObject& o, std::string_view key, const std::string& pfad) {
    const JSONValue* wert = o.get(key);
    if (!wert)
        throw KelvoDockFehler(KelvoDockFehler::Kind::missingKey, "missing key",
                              pfad + "." + std::string(key));
    return *wert;
}

// 1e999 parses as infinity; a stored frame must be usable geometry.
double zahl(const JSONObject& o, std::string_view key, const std::string& pfad) {
    const JSONValue& wert = pflicht(o, key, pfad);
    const auto* n = wert.asNumber();
    // A value that is no number and a number that does not parse both end as nullopt, and so in
    // the same error.
    const auto d = n ? n->parsedDouble() : std::nullopt;
    if (!d || !std::isfinite(*d))
        throw KelvoDockFehler(KelvoDockFehler::Kind::typeMismatch, "expected a finite number",
                              pfad + "." + std::string(key));
    return *d;
}

// Order and duplicates are kept as stored. One element that is not a string rejects the whole
// list.
std::vector<std::string> texte(const JSONObject& o, std::string_view key, const std::string& pfad) {
    const JSONArray* a = pflicht(o, key, pfad).asArray();
    if (!a)
        throw KelvoDockFehler(KelvoDockFehler::Kind::typeMismatch, "expected an array",
                              pfad + "." + std::string(key));
    std::vector<std::string> ergebnis;
    ergebnis.reserve(a->size());
    for (const auto& element : *a) {
        const auto* s = element.asString();
        if (!s)
            throw KelvoDockFehler(KelvoDockFehler::Kind::typeMismatch, "expected a string",
                                  pfad + "." + std::string(key));
        ergebnis.push_back(*s);
    }
    return ergebnis;
}

JSONValue textListe(const std::vector<std::string>& liste) {
    JSONArray a;
    a.reserve(liste.size());
    for (const auto& s : liste)
        a.emplace_back(s);
    return JSONValue(std::move(a));
}

KelvoDockRahmen rahmenAus(const JSONValue& wert, const std::string& pfad) {
    const JSONObject& o = objekt(wert, pfad);
    const double x = zahl(o, "x", pfad);
    const double y = zahl(o, "y", pfad);
    const double width = zahl(o, "width", pfad);
    const double height = zahl(o, "height", pfad);
    std::optional<std::string> bildschirm;
    // The screen is the one optional part: a missing key and null both read as no screen, while a
    // value of another kind throws.
    if (const JSONValue* b = o.get("bildschirm"); b && !b->isNull()) {
        const auto* s = b->asString();
        if (!s)
            throw KelvoDockFehler(KelvoDockFehler::Kind::typeMismatch, "expected a string",
                                  pfad + ".bildschirm");
        bildschirm = *s;
    }
    return KelvoDockRahmen(x, y, width, height, std::move(bildschirm));
}

} // namespace

std::string_view rawValue(KelvoDockSeite seite) {
    return seite == KelvoDockSeite::links ? "links" : "rechts";
}

std::optional<KelvoDockSeite> dockSeite(std::string_view rawValue) {
    if (rawValue == "links") return KelvoDockSeite::links;
    if (rawValue == "rechts") return KelvoDockSeite::rechts;
    return std::nullopt;
}

KelvoDockRahmen KelvoDockRahmen::aus(const QRectF& rect, std::optional<std::string> bildschirm) {
    // For example, x 10 with width -30 is kept as x 10 with width 30; the origin is not moved to
    // the rectangle's former left edge at -20.
    return {rect.x(), rect.y(), std::abs(rect.width()), std::abs(rect.height()), std::move(bildschirm)};
}

JSONValue toJSON(KelvoDockSeite seite) {
    return JSONValue(std::string(rawValue(seite)));
}

// The two failures differ in kind: a value that is no string is a typeMismatch, a string such as
// "Links" is dataCorrupted because the match is case-sensitive.
KelvoDockSeite dockSeiteAusJSON(const JSONValue& wert) {
    const auto* text = wert.asString();
    if (!text) throw KelvoDockFehler(KelvoDockFehler::Kind::typeMismatch, "expected a string", "$");
    const std::string roh = text->str();
    if (const auto seite = dockSeite(roh)) return *seite;
    throw KelvoDockFehler(KelvoDockFehler::Kind::dataCorrupted, "not a dock side: " + roh, "$");
}

JSONValue toJSON(const KelvoDockRahmen& rahmen) {
    JSONObject o;
    o.set("x", JSONValue::number(rahmen.x));
    o.set("y", JSONValue::number(rahmen.y));
    o.set("width", JSONValue::number(rahmen.width));
    o.set("height", JSONValue::number(rahmen.height));
    // Without a screen the key is left out rather than written as null; rahmenAus reads both the
    // same way.
    if (rahmen.bildschirm) o.set("bildschirm", JSONValue(*rahmen.bildschirm));
    return JSONValue(std::move(o));
}

// The frames become an object keyed by panel id, beside the three id lists. All four keys are
// written even when empty, because dockZustandAusJSON requires each of them.
JSONValue toJSON(const KelvoDockZustand& zustand) {
    JSONObject rahmen;
    for (const auto& [id, r] : zustand.rahmen)
        rahmen.set(id, toJSON(r));
    JSONObject o;
    o.set("links", textListe(zustand.links));
    o.set("rechts", textListe(zustand.rechts));
    o.set("schwebend", textListe(zustand.schwebend));
    o.set("rahmen", JSONValue(std::move(rahmen)));
    return JSONValue(std::move(o));
}

KelvoDockRahmen dockRahmenAusJSON(const JSONValue& wert) {
    return rahmenAus(wert, "$");
}

KelvoDockZustand dockZustandAusJSON(const JSONValue& wert) {
    const std::string pfad = "$";
    const JSONObject& o = objekt(wert, pfad);
    // Filled locally, so a throw at any later key leaves the caller without a half-read
    // arrangement.
    KelvoDockZustand z;
    z.links = texte(o, "links", pfad);
    z.rechts = texte(o, "rechts", pfad);
    z.schwebend = texte(o, "schwebend", pfad);
    const JSONObject& rahmen = objekt(pflicht(o, "rahmen", pfad), pfad + ".rahmen");
    // The id becomes part of the path, so a bad width of panel "a" is reported at
    // "$.rahmen.a.width". insert_or_assign is needed because KelvoDockRahmen has no default
    // constructor, which operator[] would call.
    rahmen.forEach([&](const std::string& id, const JSONValue& r) {
        z.rahmen.insert_or_assign(id, rahmenAus(r, pfad + ".rahmen." + id));
    });
    return z;
}

} // namespace kelvo::ui

namespace kelvo::ui {

namespace {
constexpr const char* seitenEigenschaft = "kelvoDockSeite";
}

// A null widget gives no side. The widget's own mark is looked at first, then its parents' up to
// and including its window; the search stops there, so a window does not take the side of the
// widget that owns it.
std::optional<KelvoDockSeite> kelvoDockSeite(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant wert = w->property(seitenEigenschaft);
        // The nearest mark decides even when its text is no side: the result is then none, and
        // marks further up are not asked.
        if (wert.isValid()) return dockSeite(wert.toString().toStdString());
        if (w->isWindow()) break;
    }
    return std::nullopt;
}

// The side is stored as its raw value, the text kelvoDockSeite turns back with dockSeite. Length
// and data are passed together because a string_view promises no terminating zero. The widget must
// not be null.
void setzeKelvoDockSeite(QWidget* widget, KelvoDockSeite seite) {
    widget->setProperty(seitenEigenschaft, QString::fromUtf8(rawValue(seite).data(), rawValue(seite).size()));
}

} // namespace kelvo::ui
