/*
 * Turns colour texts, gradients and backgrounds into plain values and carries them to and from
 * JSON. Two ways lead in: the constructors repair their input through hexZeichen, normalize and
 * brandkitClamp01, while fromJSON writes the repaired kind of field directly, so loading and
 * saving again does not alter stored values. Drawing takes a third path, brandkitRGB, which gives
 * a colour even for text it cannot read. Nested values follow the same pattern: a background reads
 * its gradient and a gradient its stops, each handing down the member path for error messages.
 */
#include "KelvoAssetKit/brandkits/BrandkitColor.hpp"

#include "KelvoFoundation/HexZiffer.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include "KelvoUI/localisation/GraphemeText.hpp"
#include "KelvoUI/text/TextJSONLeser.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvo::assets {

using ui::TextJSONLeser;

std::string_view label(BrandkitColorRole role) {
    switch (role) {
    case BrandkitColorRole::primary:
        return "Primär";
    case BrandkitColorRole::secondary:
        return "Sekundär";
    case BrandkitColorRole::accent:
        return "Akzent";
    case BrandkitColorRole::neutral:
        return "Neutral";
    case BrandkitColorRole::custom:
        return "Benutzerdefiniert";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer; the text is
    // then empty.
    return {};
}

double brandkitClamp01(double value) {
    const double unten = value >= 0 ? value : 0; // NaN fails the comparison and becomes 0
    return std::min(unten, 1.0);
}

namespace {

// Trimmed, every "#" removed from both ends, three characters doubled: what both hex readers share.
std::vector<std::string> hexZeichen(std::string_view hex) {
    // Trimming has to come first, since a leading space would shield the "#" behind it. Nothing is
    // trimmed after the "#" is gone, so "# abc" yields four characters, the space among them.
    std::string rest = ui::GraphemeText::trimmingWhitespaceAndNewlines(hex);
    const auto anfang = rest.find_first_not_of('#');
    // Empty text or nothing but "#": substr would throw on npos. Past this line at least one other
    // character exists, so find_last_not_of finds one too.
    if (anfang == std::string::npos) return {};
    rest = rest.substr(anfang, rest.find_last_not_of('#') - anfang + 1);
    // Counted in graphemes rather than bytes, so an accented letter is one character both for the
    // test on three here and for the test on six in normalize.
    std::vector<std::string> zeichen = ui::GraphemeText::graphemes(rest);
    // Short form: "4F8" becomes "44FF88".
    if (zeichen.size() == 3) {
        std::vector<std::string> doppelt;
        for (const auto& z : zeichen) {
            doppelt.push_back(z);
            doppelt.push_back(z);
        }
        zeichen = std::move(doppelt);
    }
    return zeichen;
}

} // namespace

// Reads one number from the leading hexadecimal digits and takes the components from its low 24
// bits. "#4F46E5" gives 79, 70 and 229, each divided by 255. Fewer digits fill from the blue end,
// so "12" is blue 18 with red and green 0; with eight digits the first two drop out.
BrandkitRGB brandkitRGB(std::string_view hex) {
    std::string text;
    for (const auto& z : hexZeichen(hex))
        text += z;
    std::uint64_t zahl = 0;
    for (char c : text) {
        const int w = hexZiffer(c);
        if (w < 0) break;
        // Saturates instead of wrapping: a 17th significant digit sets all bits, and every further
        // digit keeps them set, so such a text reads as white.
        zahl = zahl > (UINT64_MAX >> 4) ? UINT64_MAX : (zahl << 4) | static_cast<std::uint64_t>(w);
    }
    return {static_cast<double>((zahl >> 16) & 0xFF) / 255.0, static_cast<double>((zahl >> 8) & 0xFF) / 255.0,
            static_cast<double>(zahl & 0xFF) / 255.0};
}

// Tests the number of characters, not whether they are hexadecimal digits; that is left to the
// readers. KelvoHSL::fromHex gives no value for other characters, brandkitRGB stops at the first
// one.
std::string BrandkitColor::normalize(std::string_view hex) {
    const auto zeichen = hexZeichen(hex);
    if (zeichen.size() != 6) return "#000000";
    std::string text;
    for (const auto& z : zeichen)
        text += z;
    return "#" + kelvo::platform::UnicodeText::uppercased(text);
}

BrandkitColor::BrandkitColor(UUID id, std::string name, std::string_view hex, BrandkitColorRole role,
                             std::optional<double> alpha)
    : id(id)
    , name(std::move(name))
    , hex(normalize(hex))
    , role(role) {
    // A bare alpha here is the parameter, hence this->alpha. A missing alpha stays missing and is
    // not turned into 1.
    if (alpha) this->alpha = brandkitClamp01(*alpha);
}

// A missing alpha leaves the member out altogether, which fromJSON reads back as missing.
json::JSONValue BrandkitColor::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("name", json::JSONValue(name));
    o.set("hex", json::JSONValue(hex));
    o.set("role", json::JSONValue(ui::rawValue(role)));
    if (alpha) o.set("alpha", json::JSONValue::number(*alpha));
    return json::JSONValue(std::move(o));
}

BrandkitColor BrandkitColor::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    const auto id = l.uuid("id");
    auto name = l.text("name");
    auto hex = l.text("hex");
    const auto role = l.fall<BrandkitColorRole>("role");
    // Stored values are kept as they stand: no normalising, no clamping.
    BrandkitColor c(id, std::move(name), {}, role, std::nullopt);
    // Assigned after construction because the constructor would rewrite the text: a stored "#4f8"
    // stays "#4f8", and a stored alpha of 1.5 stays 1.5.
    c.hex = std::move(hex);
    c.alpha = l.optZahl("alpha");
    return c;
}

BrandkitGradientStop::BrandkitGradientStop(double position, std::string_view colorHex,
                                           std::optional<double> midpoint)
    : position(brandkitClamp01(position))
    , colorHex(BrandkitColor::normalize(colorHex)) {
    // A midpoint of -0.5 becomes 0; a missing one stays missing.
    if (midpoint) this->midpoint = brandkitClamp01(*midpoint);
}

json::JSONValue BrandkitGradientStop::toJSON() const {
    json::JSONObject o;
    o.set("position", json::JSONValue::number(position));
    o.set("colorHex", json::JSONValue(colorHex));
    if (midpoint) o.set("midpoint", json::JSONValue::number(*midpoint));
    return json::JSONValue(std::move(o));
}

BrandkitGradientStop BrandkitGradientStop::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    const double position = l.zahl("position");
    auto colorHex = l.text("colorHex");
    BrandkitGradientStop s(0, {}, std::nullopt);
    s.position = position;
    s.colorHex = std::move(colorHex);
    s.midpoint = l.optZahl("midpoint");
    return s;
}

BrandkitGradient::BrandkitGradient(UUID id, std::string name, BrandkitGradientKind kind, double angleDegrees,
                                   std::vector<BrandkitGradientStop> stops)
    : id(id)
    , name(std::move(name))
    , kind(kind)
    , angleDegrees(angleDegrees)
    , stops(std::move(stops)) {
    // this->stops is needed: a bare stops names the parameter, which has already been moved from.
    // The comparison relies on positions that are not NaN, which the stop's constructor ensures by
    // turning NaN into 0. Stability matters for hard edges, where two stops share a position: at
    // 0, 0.5 and 0.5 the latter two must not swap colours.
    std::stable_sort(this->stops.begin(), this->stops.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
}

BrandkitBackground::BrandkitBackground(UUID id, std::string name, BrandkitBackgroundKind kind,
                                       std::optional<BrandkitGradient> gradient,
                                       std::optional<std::string> svgData)
    : id(id)
    , name(std::move(name))
    , kind(kind)
    , gradient(std::move(gradient))
    , svgData(std::move(svgData)) {}

std::vector<BrandkitDrawStop> BrandkitGradient::gradientStops() const {
    std::vector<BrandkitDrawStop> ergebnis;
    ergebnis.reserve(stops.size());
    // A stop with unreadable colour text still gets its entry, so indexes match those of stops.
    for (const auto& s : stops)
        ergebnis.push_back({brandkitRGB(s.colorHex), s.position});
    return ergebnis;
}

json::JSONValue BrandkitGradient::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("name", json::JSONValue(name));
    o.set("kind", json::JSONValue(ui::rawValue(kind)));
    o.set("angleDegrees", json::JSONValue::number(angleDegrees));
    json::JSONArray a;
    for (const auto& s : stops)
        a.push_back(s.toJSON());
    o.set("stops", json::JSONValue(std::move(a)));
    return json::JSONValue(std::move(o));
}

BrandkitGradient BrandkitGradient::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    const auto id = l.uuid("id");
    auto name = l.text("name");
    const auto kind = l.fall<BrandkitGradientKind>("kind");
    const double angleDegrees = l.zahl("angleDegrees");
    // The stops are kept in their stored order, not sorted.
    BrandkitGradient g(id, std::move(name), kind, angleDegrees, {});
    const auto& liste = l.array("stops");
    // Filling the finished gradient avoids the sort in its constructor. The index goes into the
    // path, so an error names the stop it came from.
    for (std::size_t i = 0; i < liste.size(); ++i)
        g.stops.push_back(
            BrandkitGradientStop::fromJSON(liste[i], TextJSONLeser::elementPfad(l.pfad("stops"), i)));
    return g;
}

json::JSONValue BrandkitBackground::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("name", json::JSONValue(name));
    o.set("kind", json::JSONValue(ui::rawValue(kind)));
    // Both payloads are written whenever they are present, whatever kind says.
    if (gradient) o.set("gradient", gradient->toJSON());
    if (svgData) o.set("svgData", json::JSONValue(*svgData));
    return json::JSONValue(std::move(o));
}

BrandkitBackground BrandkitBackground::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    const auto id = l.uuid("id");
    auto name = l.text("name");
    const auto kind = l.fall<BrandkitBackgroundKind>("kind");
    std::optional<BrandkitGradient> gradient;
    if (const auto* g = l.optional("gradient")) gradient = BrandkitGradient::fromJSON(*g, l.pfad("gradient"));
    // Going through the constructor alters nothing here, since it just moves its arguments into
    // place. Kind and payload are read independently and not checked against each other.
    return BrandkitBackground(id, std::move(name), kind, std::move(gradient), l.optText("svgData"));
}

} // namespace kelvo::assets

namespace kelvo::assets {

using ui::TextJSON::gleich;
using ui::TextJSON::gleichOpt;

// "é" as one code point equals "e" with a combining accent. Case still counts, so a loaded
// "#4f46e5" differs from "#4F46E5" although both draw the same colour.
bool BrandkitColor::operator==(const BrandkitColor& o) const {
    return id == o.id && gleich(name, o.name) && gleich(hex, o.hex) && role == o.role && alpha == o.alpha;
}

// Numbers are compared exactly, without a tolerance, and a missing midpoint differs from one of 0.
bool BrandkitGradientStop::operator==(const BrandkitGradientStop& o) const {
    return position == o.position && gleich(colorHex, o.colorHex) && midpoint == o.midpoint;
}

// Stops are compared pairwise in order, so the same stops in another order make a different
// gradient.
bool BrandkitGradient::operator==(const BrandkitGradient& o) const {
    return id == o.id && gleich(name, o.name) && kind == o.kind && angleDegrees == o.angleDegrees &&
           stops == o.stops;
}

bool BrandkitBackground::operator==(const BrandkitBackground& o) const {
    return id == o.id && gleich(name, o.name) && kind == o.kind && gradient == o.gradient &&
           gleichOpt(svgData, o.svgData);
}

} // namespace kelvo::assets
